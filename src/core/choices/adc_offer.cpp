#include "core/choices/adc_offer.h"

#include <algorithm>
#include <array>

namespace pinforge {

std::string IntToBin(unsigned v, int width) {
    std::string text;
    for (int bit = width - 1; bit >= 0; --bit)
        text.push_back(bit < 32 && ((v >> bit) & 1u) ? '1' : '0');
    return text;
}

std::string CodeEntry(unsigned v, int width) {
    return IntToBin(v, width) + " (" + std::to_string(v) + ")";
}

namespace {

// Builds the content while keeping the check items and the profile's
// AnalogSelectList (with AnalogSelectPresent) the same length.
class AnalogArea {
public:
    AnalogArea(ChipProfile& profile, AdcTabContent& content) : profile_(profile), content_(content) {}

    void ShowCheckList(const char* caption) {
        content_.showCheckList = true;
        content_.analogCaption = caption;
    }
    void ShowCodeList(const char* caption) {
        content_.showCheckList = false;
        content_.analogCaption = caption;
    }
    void Empty() {
        content_.checkItems.clear();
        profile_.AnalogSelectList.clear();
        profile_.AnalogSelectPresent.clear();
    }
    void Add(std::string item, const std::string& bitRef, bool present) {
        content_.checkItems.push_back(std::move(item));
        profile_.AnalogSelectList.push_back(bitRef);
        profile_.AnalogSelectPresent.push_back(present);
    }
    // "AN<number> is analog" for every present bit n of the group.
    template <int W>
    void AddPresent(const BitGroup<W>& group, int firstNumber) {
        for (int n = 0; n < W; ++n)
            if (group.Present[n]) Add(AnItem(firstNumber + n), group.BitRef[n], true);
    }
    std::size_t Size() const { return profile_.AnalogSelectList.size(); }

    static std::string AnItem(std::size_t number) { return "AN" + std::to_string(number) + " is analog"; }

private:
    ChipProfile& profile_;
    AdcTabContent& content_;
};

// The highest present bit among bits 7 ... 0, or -1.
template <int W>
int HighestLowBit(const BitGroup<W>& group) {
    for (int n = std::min(W, 8) - 1; n >= 0; --n)
        if (group.Present[n]) return n;
    return -1;
}

std::vector<std::string> CodeEntries(int highestBit) {
    std::vector<std::string> entries;
    if (highestBit < 0) return entries;
    const int width = highestBit + 1;
    for (unsigned v = 0; v < (1u << width); ++v) entries.push_back(CodeEntry(v, width));
    return entries;
}

std::vector<std::string> ClockSources(const ChipProfile& p) {
    if (p.AdcsBits.Present[2])
        return {"000 = FOSC/2", "001 = FOSC/8",  "010 = FOSC/32", "011 = FRC",
                "100 = FOSC/4", "101 = FOSC/16", "110 = FOSC/64", "111 = FRC"};
    if (p.AdcsBits.Present[1]) return {"00 = FOSC/2", "01 = FOSC/8", "10 = FOSC/32", "11 = FRC"};
    return {};
}

// Chips whose analog pins are not numbered in the order of their ANSELx bits
// get their check list from a table.
struct FixedItem {
    const char* text;
    BitGroup<8> ChipProfile::*group;
    int bit;
};

constexpr std::array<FixedItem, 17> kFixedF1 = {{
    {"AN0 as analog", &ChipProfile::AnsaBits, 0},  {"AN1 as analog", &ChipProfile::AnsaBits, 1},
    {"AN2 as analog", &ChipProfile::AnsaBits, 2},  {"AN3 as analog", &ChipProfile::AnsaBits, 3},
    {"AN4 as analog", &ChipProfile::AnsaBits, 5},  {"AN16 as analog", &ChipProfile::AnsfBits, 0},
    {"AN6 as analog", &ChipProfile::AnsfBits, 1},  {"AN7 as analog", &ChipProfile::AnsfBits, 2},
    {"AN8 as analog", &ChipProfile::AnsfBits, 3},  {"AN9 as analog", &ChipProfile::AnsfBits, 4},
    {"AN10 as analog", &ChipProfile::AnsfBits, 5}, {"AN11 as analog", &ChipProfile::AnsfBits, 6},
    {"AN5 as analog", &ChipProfile::AnsfBits, 7},  {"AN15 as analog", &ChipProfile::AnsgBits, 1},
    {"AN14 as analog", &ChipProfile::AnsgBits, 2}, {"AN13 as analog", &ChipProfile::AnsgBits, 3},
    {"AN12 as analog", &ChipProfile::AnsgBits, 4},
}};

// F2 is all fourteen items; F3 its first eleven (no port E).
constexpr std::array<FixedItem, 14> kFixedF2 = {{
    {"AN0 as analog", &ChipProfile::AnsaBits, 0},  {"AN1 as analog", &ChipProfile::AnsaBits, 1},
    {"AN2 as analog", &ChipProfile::AnsaBits, 2},  {"AN3 as analog", &ChipProfile::AnsaBits, 3},
    {"AN4 as analog", &ChipProfile::AnsaBits, 5},  {"AN12 as analog", &ChipProfile::AnsbBits, 0},
    {"AN10 as analog", &ChipProfile::AnsbBits, 1}, {"AN8 as analog", &ChipProfile::AnsbBits, 2},
    {"AN9 as analog", &ChipProfile::AnsbBits, 3},  {"AN11 as analog", &ChipProfile::AnsbBits, 4},
    {"AN13 as analog", &ChipProfile::AnsbBits, 5}, {"AN5 as analog", &ChipProfile::AnseBits, 0},
    {"AN6 as analog", &ChipProfile::AnseBits, 1},  {"AN7 as analog", &ChipProfile::AnseBits, 2},
}};
constexpr std::size_t kFixedF3Size = 11;

enum class FixedList { None, F1, F2, F3 };

FixedList FixedListFor(const std::string& upperName) {
    for (const char* name : {"16F1946", "16F1947"})
        if (upperName == name) return FixedList::F1;
    for (const char* name : {"16F1934", "16F1937", "16F1939", "16F724", "16F727", "16LF724", "16LF727"})
        if (upperName == name) return FixedList::F2;
    for (const char* name : {"16F722", "16F723", "16F726", "16LF722", "16LF723", "16LF726"})
        if (upperName == name) return FixedList::F3;
    return FixedList::None;
}

// The fixed lists take the BitRef texts as they stand, even for bits the
// record lacks; AnalogSelectPresent records which of them are real.
void AddFixedList(AnalogArea& area, ChipProfile& p, FixedList list) {
    area.ShowCheckList("Configuration (ANSx)");
    area.Empty();
    const FixedItem* items = list == FixedList::F1 ? kFixedF1.data() : kFixedF2.data();
    const std::size_t count = list == FixedList::F1 ? kFixedF1.size()
                              : list == FixedList::F2 ? kFixedF2.size()
                                                      : kFixedF3Size;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& group = p.*items[i].group;
        area.Add(items[i].text, group.BitRef[items[i].bit], group.Present[items[i].bit]);
    }
    // These chips' records name bits that the table deliberately leaves out;
    // the header must not write them either.
    switch (list) {
    case FixedList::F1:
        for (int n : {0, 1, 2}) p.AnseBits.Present[n] = false;
        p.AnseBits.AnyPresent = false;
        break;
    case FixedList::F2:
        p.AnsaBits.Present[4] = false;
        p.AnsbBits.Present[6] = p.AnsbBits.Present[7] = false;
        p.AnsdBits.ClearFlags();
        break;
    case FixedList::F3:
        p.AnsaBits.Present[4] = false;
        p.AnsbBits.Present[6] = p.AnsbBits.Present[7] = false;
        break;
    case FixedList::None:
        break;
    }
}

// Per-port select bits: pins are numbered in the order found, across groups.
void AddPortSelects(AnalogArea& area, const ChipProfile& p) {
    const std::array<const BitGroup<8>*, 6> groups = {&p.AnsaBits, &p.AnsbBits, &p.AnsdBits,
                                                      &p.AnseBits, &p.AnsfBits, &p.AnsgBits};
    for (const auto* group : groups) {
        if (!group->AnyPresent) continue;
        area.ShowCheckList("Configuration (ANSx)");
        if (group == &p.AnsaBits) area.Empty();
        for (int n = 0; n < 8; ++n)
            if (group->Present[n]) area.Add(AnalogArea::AnItem(area.Size()), group->BitRef[n], true);
    }
}

}  // namespace

AnalogStyle AnalogStyleOf(const ChipProfile& p) {
    if (p.AnsBits.AnyPresent) return AnalogStyle::CheckList;
    if (p.PcfgBits.AnyPresent) return AnalogStyle::Code;
    if (p.AnsaBits.AnyPresent || p.AnsbBits.AnyPresent || p.AnsdBits.AnyPresent ||
        p.AnseBits.AnyPresent || p.AnsfBits.AnyPresent || p.AnsgBits.AnyPresent)
        return AnalogStyle::CheckList;
    if (p.AnBits.AnyPresent) return AnalogStyle::CheckList;
    // ANSELn bits (the ANCONx registers of 18F..K80, 18F6x/8xK22, K90 and
    // J94 chips) fill the check list too; without this their ticks were lost.
    if (p.AnselBits.AnyPresent || p.AnselhBits.AnyPresent) return AnalogStyle::CheckList;
    return AnalogStyle::None;
}

AdcTabContent PopulateAdcTab(ChipProfile& p, const std::string& upperName) {
    AdcTabContent content;
    content.clockSources = ClockSources(p);
    content.channelCodes = CodeEntries(HighestLowBit(p.ChsBits));

    AnalogArea area(p, content);
    area.Empty();

    if (p.PcfglBits.AnyPresent && p.PcfghBits.AnyPresent) {
        area.ShowCheckList("Configuration (PCFG)");
        area.AddPresent(p.PcfglBits, 0);
        area.AddPresent(p.PcfghBits, 8);
    }

    if (const FixedList list = FixedListFor(upperName); list != FixedList::None)
        AddFixedList(area, p, list);
    else
        AddPortSelects(area, p);

    if (p.PcfgBits.AnyPresent) {
        area.ShowCodeList("Configuration (PCFG)");
        content.configCodes = CodeEntries(HighestLowBit(p.PcfgBits));
    }
    if (p.AnsBits.AnyPresent) {
        area.ShowCheckList("Configuration (ANS)");
        area.Empty();
        area.AddPresent(p.AnsBits, 0);
    }
    if (p.AnselBits.AnyPresent) {
        area.ShowCheckList("Configuration (ANSEL)");
        area.AddPresent(p.AnselBits, 0);
    }
    if (p.AnselhBits.AnyPresent) {
        area.ShowCheckList("Configuration (ANSEL)");
        area.AddPresent(p.AnselhBits, 8);
    }
    if (p.AnBits.AnyPresent) {
        area.ShowCheckList("Configuration (AN)");
        area.Empty();
        // Only as many AN bits as the chip has ADC pins.
        for (int n = 0; n < 8 && n < p.AdcPinCount; ++n)
            if (p.AnBits.Present[n]) area.Add(AnalogArea::AnItem(n), p.AnBits.BitRef[n], true);
    }
    return content;
}

}  // namespace pinforge
