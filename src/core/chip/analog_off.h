#pragma once
// Which registers make a chip's analog pins digital: the analog selects
// (ANSEL, ANSELx, ANCONx), the PCFG codes of ADCON1, the ANS bits of other
// registers. "All Analog Ports to Digital" writes these lines, and whether
// there are any decides if a chip without a converter shows the ADC page.

#include <string>
#include <vector>

#include "core/chip/chip_profile.h"

namespace pinforge {

// The lines, in header order; none for a chip without analog pins.
std::vector<std::string> AnalogOffLines(const ChipProfile& profile);

// Whether AnalogOffLines gives any line for the chip.
bool AllDigitalWritesLines(const ChipProfile& profile);

// An analog select that reads 1 for analog: ANSn, ANSxn (per port), ANSELn
// (the ANCONx bits of 18F..K22 and ..J94 chips), or ANn.
bool IsAnalogSelectBit(const std::string& bit);

}  // namespace pinforge
