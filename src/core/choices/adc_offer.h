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

// One item of the analog check list: the pin and converter channel whose
// select bit it writes, as far as the record and the pin data tell them.
struct AnalogItem {
    std::optional<int> channel;  // 11 for AN11; none where no source gives it
    std::string pin;             // "RB1"; empty where no source names it
    // The name a choice gives the item: the pin for a select of a port bit
    // ("RB1"), the channel for a select of a channel ("AN11").
    std::string name;
    // Its name in set-up files of format 1, which numbered the per-port
    // selects in the order found ("AN5" for 18F46K22's RB0); empty for an
    // item they did not have (ANSELC's).
    std::string formerName;
    bool operator==(const AnalogItem&) const = default;
};

// "AN11 (RB1)", "RB1", "AN11": the item as the lists of offered items say it.
std::string AnalogItemShortText(const AnalogItem& item);
// The check list's text: "AN11 (RB1) is analog".
std::string AnalogItemText(const AnalogItem& item);

struct AdcTabContent;
// The items a choice's name stands for, by the item's name, its channel
// ("AN11") or its pin ("RB1"), ignoring case, in list order; none for a
// name no item has.
std::vector<std::size_t> FindAnalogItems(const AdcTabContent& adc, const std::string& name);

struct AdcTabContent {
    // Both clock-source lists get these items (possibly none).
    std::vector<std::string> clockSources;
    std::vector<std::string> channelCodes;   // cmbADCChannelSelect
    std::string analogCaption;               // lblADCConfigA
    std::vector<std::string> configCodes;    // cmbADCConfigA
    std::vector<std::string> checkItems;     // chklstADCConfigA, unticked
    std::vector<AnalogItem> analogItems;     // what each check item stands for, in step with checkItems
    // true: check list shown, code list and "(consult data sheet!!!)" hidden;
    // false: the reverse; nullopt: no step chose, visibility stays as it was.
    std::optional<bool> showCheckList;
};

// How "Set Registers Directly" writes the chip's analog selects: the check
// list's items bit by bit, the PCFG code's digits, or nothing.
enum class AnalogStyle { None, CheckList, Code };
AnalogStyle AnalogStyleOf(const ChipProfile& profile);

// Builds the tab's lists from the profile; the check list's items name
// their pins and channels: a per-port select by its port bit, with the
// channel the pin data gives it; a select of a channel (ANSn, ANSELn, ANn,
// PCFGn, the fixed lists) by its channel, with the pin the pin data puts it
// on (profile.Pins; without it, the channel alone). Fills profile.AnalogSelectList and
// profile.AnalogSelectPresent in step with checkItems and, for the named chip
// groups, clears the flags their fixed lists name. `upperName` is the chip's
// name in upper case (16F1947). When several sources of analog selects apply,
// the later one's caption and list choice win, in the order PCFGL/PCFGH,
// per-port ANSx in port order (or the fixed list), PCFG codes, ANS, ANSEL,
// ANSELH, AN.
// The window selects entry 0 of both clock lists and of the channel list.
AdcTabContent PopulateAdcTab(ChipProfile& profile, const std::string& upperName);

}  // namespace pinforge
