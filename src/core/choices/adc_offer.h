#pragma once
// The lists of the ADC tab for the selected chip: clock sources, channel
// codes, and the analog-select area (a list of configuration codes or a check
// list of analog pins tied to register bits through AnalogSelectList).

#include <optional>
#include <string>
#include <vector>

#include "core/chip/chip_profile.h"

namespace pinforge {

// The lowest `width` bits of v, most significant first: IntToBin(5, 3) == "101".
std::string IntToBin(unsigned v, int width);
// "101 (5)".
std::string CodeEntry(unsigned v, int width);

struct AdcTabContent {
    // Both clock-source lists get these items (possibly none).
    std::vector<std::string> clockSources;
    std::vector<std::string> channelCodes;   // cmbADCChannelSelect
    std::string analogCaption;               // lblADCConfigA
    std::vector<std::string> configCodes;    // cmbADCConfigA
    std::vector<std::string> checkItems;     // chklstADCConfigA, unticked
    // true: check list shown, code list and "(consult data sheet!!!)" hidden;
    // false: the reverse; nullopt: no step chose, visibility stays as it was.
    std::optional<bool> showCheckList;
};

// How "Set Registers Directly" writes the chip's analog selects: the check
// list's items bit by bit, the PCFG code's digits, or nothing.
enum class AnalogStyle { None, CheckList, Code };
AnalogStyle AnalogStyleOf(const ChipProfile& profile);

// Builds the tab's lists from the profile; fills profile.AnalogSelectList and
// profile.AnalogSelectPresent in step with checkItems and, for the named chip
// groups, clears the flags their fixed lists name. `upperName` is the chip's
// name in upper case (16F1947). When several sources of analog selects apply,
// the later one's caption and list choice win, in the order PCFGL/PCFGH,
// per-port ANSx (or the fixed list), PCFG codes, ANS, ANSEL, ANSELH, AN.
// The window selects entry 0 of both clock lists and of the channel list.
AdcTabContent PopulateAdcTab(ChipProfile& profile, const std::string& upperName);

}  // namespace pinforge
