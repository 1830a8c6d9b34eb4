#pragma once
// The clock that PBP times PAUSE and the serial port by: the "Oscillator
// Speed" item when that box is ticked (it writes DEFINE OSC), else PBP's own
// default of 4 MHz. Whatever source drives the chip, PBP only knows this.

#include <string>

namespace pinforge {

struct HeaderOptions;

inline constexpr long kPbpDefaultClockHz = 4000000;

struct PbpClock {
    long hz = kPbpDefaultClockHz;
    bool fromOscSpeed = false;  // "Oscillator Speed" ticked; else PBP's default
    std::string text = "4 MHz"; // as the list shows it
};

// "3.58 MHz" is the 3.579545 MHz colour-burst crystal that PBP's OSC 3
// stands for; the other items are whole MHz.
PbpClock PbpClockFor(bool oscSpeed, int oscSpeedIndex);
PbpClock PbpClockFor(const HeaderOptions& options);

}  // namespace pinforge
