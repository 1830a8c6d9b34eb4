#pragma once
// Applies the lines of a chip's record to the chip profile, and tells the
// window what each line asks of it: info lines, tabs to show, port tabs.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/chip/ports.h"

namespace pinforge {

// What the window must do for the lines decoded so far. Decoding appends to
// it, so one report can collect a whole record.
struct DecodeReport {
    std::vector<std::string> infoLines;   // for memInfo, in order
    bool showAdcTab = false;
    bool showComparatorTab = false;
    bool showUsartTab = false;
    bool showUsart1Tab = false;
    bool showUsart2Tab = false;
    bool showJustification = false;       // chkJustification
    // Set by chip selection, not by a line: a chip with analog selects but
    // no converter shows the ADC page with "All Analog Ports to Digital"
    // alone ("Configure Built-In ADC" and its group hidden).
    bool adcDigitalOnly = false;
    std::vector<int> adcBitsRead;         // each "ADC_BITS:" number, in order
    std::vector<std::string> portTabs;    // tab captions to append, in order
    std::array<bool, kPortCount> portsPresent{};  // the ports the lines named
};

// Decodes one record line into the profile and appends what the window must do to `report`. Every test is a
// case-sensitive substring search on the one line, and one line may match
// many. Bit names count only after the line's first character; a bit's number
// is taken from the TABs that follow it, so a line without its closing TAB
// gives smaller numbers. Every line but the nine fact lines that has a colon
// is also kept in profile.Registers. An "ADC_PINS:" value that does not start
// with a digit leaves AdcPinCount as it was; an "ADC_BITS:" value that is no
// whole number leaves AdcBits as it was and adds nothing to adcBitsRead.
void DecodeRecordLine(const std::string& line, ChipProfile& profile, DecodeReport& report);

// The ADC resolution radio buttons after an "ADC_BITS:" value: below 12 hides
// "12 bit" (its tick moves to "10 bit"); below 10 hides "10 bit" (its tick
// moves to "8 bit"). The window applies it once per entry of adcBitsRead,
// in order, starting from the buttons as they stand.
enum class AdcResolution { None, Bits8, Bits10, Bits12 };
struct ResolutionButtons {
    bool show12 = true;
    bool show10 = true;
    AdcResolution checked = AdcResolution::Bits8;
};
ResolutionButtons ApplyAdcBitsRule(int adcBits, ResolutionButtons buttons);
// The buttons with "12 bit" hidden unless `show12` and "10 bit" unless
// `show10`; a tick on a button hidden moves down ("12 bit" to "10 bit" to
// "8 bit").
ResolutionButtons LimitResolutions(ResolutionButtons buttons, bool show12, bool show10);

}  // namespace pinforge
