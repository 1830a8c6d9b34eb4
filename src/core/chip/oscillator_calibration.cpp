#include "core/chip/oscillator_calibration.h"

#include <array>

namespace pinforge {

namespace {

struct CalibrationRow {
    const char* chip;
    OscillatorCalibration calibration;
};

constexpr const char* k1KWord =
    "the calibration value is a RETLW instruction at 3FFh, the last word of the 1K program memory";
constexpr const char* k2KWord =
    "the calibration value is a RETLW instruction at 7FFh, the last word of the 2K program memory";

constexpr std::array<CalibrationRow, 9> kCalibrationRows = {{
    {"12F629", {"OSCCAL_1K", "PIC12F629/675 data sheet, OSCCAL register (Register 9-1)", k1KWord}},
    {"12F675", {"OSCCAL_1K", "PIC12F629/675 data sheet, OSCCAL register (Register 9-1)", k1KWord}},
    {"16F630", {"OSCCAL_1K", "PIC16F630/676 data sheet, OSCCAL register (Register 9-1)", k1KWord}},
    {"16F676", {"OSCCAL_1K", "PIC16F630/676 data sheet, OSCCAL register (Register 9-1)", k1KWord}},
    {"12C671", {"OSCCAL_1K", "PIC12C67X data sheet, Internal 4 MHz RC oscillator", k1KWord}},
    {"12CE673", {"OSCCAL_1K", "PIC12CE67X data sheet, Internal 4 MHz RC oscillator", k1KWord}},
    {"12C672", {"OSCCAL_2K", "PIC12C67X data sheet, Internal 4 MHz RC oscillator", k2KWord}},
    {"12CE674", {"OSCCAL_2K", "PIC12CE67X data sheet, Internal 4 MHz RC oscillator", k2KWord}},
    {"16C433", {"OSCCAL_2K", "PIC16C43X data sheet, Internal 4 MHz RC oscillator", k2KWord}},
}};

}  // namespace

std::optional<OscillatorCalibration> OscillatorCalibrationFor(const std::string& upperChipName) {
    std::string name = upperChipName;
    if (const auto lf = name.find("LF"); lf != std::string::npos) name.erase(lf, 1);
    for (const CalibrationRow& row : kCalibrationRows)
        if (name == row.chip) return row.calibration;
    return std::nullopt;
}

}  // namespace pinforge
