#pragma once
// "Oscillator Speed" against the chip's "Max Speed": the items above it stay
// in the list, since a user may overclock on purpose, but are marked, and
// choosing one gives a warning.

#include <optional>
#include <string>

#include "core/chip/osc_speeds.h"

namespace pinforge {

// Whether the item is above the chip's highest clock `maxMhz` (its "Max
// Speed"); never when the record gives no clock (0).
bool OscSpeedAboveMax(double maxMhz, int index);

// The mark an item above the limit carries after its own text.
inline constexpr const char* kAboveMaxMark = " (> max)";

// "64 MHz is above the 10F200's Max Speed of 4 MHz; ..." for an item above
// the limit, nothing otherwise.
std::optional<std::string> OscSpeedWarning(double maxMhz, const std::string& chipName, int index);

}  // namespace pinforge
