#pragma once
// The converter's conversion clock: each bit takes one TAD, and a TAD
// shorter than the chip's minimum gives wrong results. The clock items
// ("010 = FOSC/32", "011 = FRC") name their divisor, so the TAD follows from
// the item and the oscillator's speed; the internal RC (FRC) is always
// within range.

#include <optional>
#include <string>

namespace pinforge {

// The shortest TAD the chip's A/D converter allows, in microseconds, from
// the family's data sheet (the A/D conversion requirements, parameter 130).
struct MinimumTad {
    double us = 1.6;
    const char* source = "";  // the data sheet and table it comes from
};
MinimumTad MinimumTadFor(const std::string& upperChipName);

// The TAD that a clock item gives at `oscMhz`, in microseconds: the item's
// divisor over the clock. None for FRC (its own clock, always valid) or an
// item that names no divisor.
std::optional<double> TadMicroseconds(const std::string& clockItem, double oscMhz);

// Whether the item is the converter's own RC clock.
bool IsFrcItem(const std::string& clockItem);

// "0.5 us": a TAD for the page and the warnings, to two significant places.
std::string TadText(double us);

// The warning for an item whose TAD is below the chip's minimum at `oscMhz`;
// none when it is within range or names no divisor.
std::optional<std::string> TadWarning(const std::string& upperChipName, const std::string& clockItem,
                                      double oscMhz);

}  // namespace pinforge
