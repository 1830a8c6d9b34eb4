#pragma once
// Pins whose reset state overrides what the port registers say, on chips
// where the include files name no pin functions: the chip groups are listed
// here from their datasheets' pin tables.

#include <optional>
#include <string>
#include <vector>

#include "core/chip/ports.h"

namespace pinforge {

// The pin that Timer0's clock input T0CKI shares on a 12-bit core chip, or
// none. OPTION resets to all ones there, and with T0CS = 1 the clock input
// overrides TRIS: the pin stays an input until T0CS is cleared. GP2 on the
// 6- and 8-pin chips, RC5 on the 14-pin ones; the 16C5x/16F5x chips have a
// T0CKI pin of its own. `chipName` is the upper-case name (10F200).
std::optional<PortPin> TimerClockInputPin(const std::string& chipName);

// The LCD bias pins VLCD1 .. VLCD3 of a chip whose LCDCON resets with
// VLCDEN = 1, which makes them LCD pins until VLCDEN is cleared; empty on
// every other chip.
std::vector<PortPin> LcdBiasPins(const std::string& chipName);

}  // namespace pinforge
