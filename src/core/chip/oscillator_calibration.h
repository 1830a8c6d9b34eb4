#pragma once
// The chips whose internal oscillator runs at its calibrated speed only when
// the program loads the factory calibration into OSCCAL itself. On these
// 14-bit chips the value sits as a RETLW in the last word of program memory,
// and PBP reads it there only when told the memory's size: DEFINE OSCCAL_1K 1
// or DEFINE OSCCAL_2K 1 (PBP manual, "OSCCAL"). Without it OSCCAL keeps its
// reset value and the clock can be off by several percent, enough to break
// serial timing. The 12-bit core chips get the value in W at reset and
// PBP's start-up stores it; the other families calibrate in hardware.

#include <optional>
#include <string>

namespace pinforge {

struct OscillatorCalibration {
    const char* define;  // "OSCCAL_1K" or "OSCCAL_2K"
    const char* source;  // the data sheet and section
    const char* where;   // where the value lives
};

// The row for the chip (upper case, "16LF" read as "16F"); none for a chip
// that needs no definition.
std::optional<OscillatorCalibration> OscillatorCalibrationFor(const std::string& upperChipName);

}  // namespace pinforge
