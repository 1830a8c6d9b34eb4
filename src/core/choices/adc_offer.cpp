#include "core/choices/adc_offer.h"

#include <algorithm>
#include <array>

#include "core/text/ascii.h"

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

// Builds the content while keeping the check items, their items and the
// profile's AnalogSelectList (with AnalogSelectPresent) the same length.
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
        content_.analogItems.clear();
        profile_.AnalogSelectList.clear();
        profile_.AnalogSelectPresent.clear();
    }
    void Add(AnalogItem item, const std::string& bitRef, bool present) {
        content_.checkItems.push_back(AnalogItemText(item));
        content_.analogItems.push_back(std::move(item));
        profile_.AnalogSelectList.push_back(bitRef);
        profile_.AnalogSelectPresent.push_back(present);
    }
    // The select of converter channel `channel`, on the pin the pin data puts it.
    AnalogItem ChannelItem(int channel) const {
        AnalogItem item;
        item.channel = channel;
        item.name = item.formerName = "AN" + std::to_string(channel);
        if (profile_.Pins)
            if (const Pin* pin = profile_.Pins->findChannel(channel); pin && pin->isPortPin()) item.pin = pin->name;
        return item;
    }
    // The select of port bit `pin`, with the channel the pin data gives it.
    AnalogItem PinItem(const std::string& pin) const {
        AnalogItem item;
        item.pin = item.name = pin;
        if (profile_.Pins)
            if (const Pin* data = profile_.Pins->findPin(pin)) item.channel = data->analogChannel;
        return item;
    }
    // An item for every present bit n of the group: channel firstChannel + n.
    template <int W>
    void AddPresent(const BitGroup<W>& group, int firstChannel) {
        for (int n = 0; n < W; ++n)
            if (group.Present[n]) Add(ChannelItem(firstChannel + n), group.BitRef[n], true);
    }
    std::size_t Size() const { return profile_.AnalogSelectList.size(); }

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
// get their check list from a table: each item the channel and the port bit
// whose select it writes, as the data sheets' pin tables give them.
struct FixedItem {
    int channel;
    BitGroup<8> ChipProfile::*group;
    char port;  // the group's port letter
    int bit;
};

constexpr std::array<FixedItem, 17> kFixedF1 = {{
    {0, &ChipProfile::AnsaBits, 'A', 0},  {1, &ChipProfile::AnsaBits, 'A', 1},  {2, &ChipProfile::AnsaBits, 'A', 2},
    {3, &ChipProfile::AnsaBits, 'A', 3},  {4, &ChipProfile::AnsaBits, 'A', 5},  {16, &ChipProfile::AnsfBits, 'F', 0},
    {6, &ChipProfile::AnsfBits, 'F', 1},  {7, &ChipProfile::AnsfBits, 'F', 2},  {8, &ChipProfile::AnsfBits, 'F', 3},
    {9, &ChipProfile::AnsfBits, 'F', 4},  {10, &ChipProfile::AnsfBits, 'F', 5}, {11, &ChipProfile::AnsfBits, 'F', 6},
    {5, &ChipProfile::AnsfBits, 'F', 7},  {15, &ChipProfile::AnsgBits, 'G', 1}, {14, &ChipProfile::AnsgBits, 'G', 2},
    {13, &ChipProfile::AnsgBits, 'G', 3}, {12, &ChipProfile::AnsgBits, 'G', 4},
}};

// F2 is all fourteen items; F3 its first eleven (no port E).
constexpr std::array<FixedItem, 14> kFixedF2 = {{
    {0, &ChipProfile::AnsaBits, 'A', 0},  {1, &ChipProfile::AnsaBits, 'A', 1},  {2, &ChipProfile::AnsaBits, 'A', 2},
    {3, &ChipProfile::AnsaBits, 'A', 3},  {4, &ChipProfile::AnsaBits, 'A', 5},  {12, &ChipProfile::AnsbBits, 'B', 0},
    {10, &ChipProfile::AnsbBits, 'B', 1}, {8, &ChipProfile::AnsbBits, 'B', 2},  {9, &ChipProfile::AnsbBits, 'B', 3},
    {11, &ChipProfile::AnsbBits, 'B', 4}, {13, &ChipProfile::AnsbBits, 'B', 5}, {5, &ChipProfile::AnseBits, 'E', 0},
    {6, &ChipProfile::AnseBits, 'E', 1},  {7, &ChipProfile::AnseBits, 'E', 2},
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
        const FixedItem& fixed = items[i];
        const auto& group = p.*fixed.group;
        AnalogItem item;
        item.channel = fixed.channel;
        item.pin = std::string("R") + fixed.port + std::to_string(fixed.bit);
        item.name = item.formerName = "AN" + std::to_string(fixed.channel);
        area.Add(std::move(item), group.BitRef[fixed.bit], group.Present[fixed.bit]);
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

// Whether every ANSn bit sits in a per-port register beside the ANSxn bits
// (ANSELA of 16F1704): then they are pins' selects, listed with their ports'.
bool AnsBitsInPortRegisters(const ChipProfile& p) {
    for (int n = 0; n < p.AnsBits.kWidth; ++n) {
        if (!p.AnsBits.Present[n]) continue;
        const std::string& ref = p.AnsBits.BitRef[n];
        if (ref.size() < 8 || ref.rfind("ANSEL", 0) != 0 || ref[5] < 'A' || ref[5] > 'G' || ref[6] != '.') return false;
    }
    return true;
}

// Per-port select bits: each item is its port bit, in port order. Set-up
// files of format 1 numbered them in the order found, across the groups
// but for port C's (whose selects were not read then).
void AddPortSelects(AnalogArea& area, const ChipProfile& p) {
    struct Group {
        const BitGroup<8>* bits;
        char port;
    };
    const std::array<Group, 7> groups = {{{&p.AnsaBits, 'A'}, {&p.AnsbBits, 'B'}, {&p.AnscBits, 'C'},
                                          {&p.AnsdBits, 'D'}, {&p.AnseBits, 'E'}, {&p.AnsfBits, 'F'},
                                          {&p.AnsgBits, 'G'}}};
    std::size_t former = area.Size();
    // Format 1 listed only the ANSn bits of such a chip, by their numbers.
    const bool formerAnsOnly = p.AnsBits.AnyPresent;
    for (const Group& group : groups) {
        if (!group.bits->AnyPresent) continue;
        area.ShowCheckList("Configuration (ANSx)");
        // ANSA's items replace the earlier lists' (PCFGL/PCFGH).
        if (group.port == 'A') {
            area.Empty();
            former = 0;
        }
        for (int n = 0; n < 8; ++n) {
            if (!group.bits->Present[n]) continue;
            AnalogItem item = area.PinItem(std::string("R") + group.port + std::to_string(n));
            if (formerAnsOnly)
                item.formerName.clear();
            else if (group.port != 'C')
                item.formerName = "AN" + std::to_string(former++);
            area.Add(std::move(item), group.bits->BitRef[n], true);
        }
        // An ANSn bit in the port's own register is its pin's select too
        // (16F1704's ANSELA names RA5's ANS5).
        const std::string reg = std::string("ANSEL") + group.port + ".";
        for (int n = 0; n < p.AnsBits.kWidth; ++n) {
            const std::string& ref = p.AnsBits.BitRef[n];
            if (!p.AnsBits.Present[n] || ref.rfind(reg, 0) != 0) continue;
            AnalogItem item = area.PinItem(std::string("R") + group.port + ref.substr(reg.size()));
            item.formerName = "AN" + std::to_string(n);
            area.Add(std::move(item), ref, true);
        }
    }
}

}  // namespace

std::string AnalogItemShortText(const AnalogItem& item) {
    if (!item.channel) return item.pin;
    const std::string channel = "AN" + std::to_string(*item.channel);
    return item.pin.empty() ? channel : channel + " (" + item.pin + ")";
}

std::string AnalogItemText(const AnalogItem& item) { return AnalogItemShortText(item) + " is analog"; }

std::vector<std::size_t> FindAnalogItems(const AdcTabContent& adc, const std::string& name) {
    const std::string upper = ToUpperAscii(Trim(name));
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < adc.analogItems.size(); ++i) {
        const AnalogItem& item = adc.analogItems[i];
        if (upper.empty()) break;
        if (item.name == upper || item.pin == upper ||
            (item.channel && upper == "AN" + std::to_string(*item.channel)))
            found.push_back(i);
    }
    return found;
}

AnalogStyle AnalogStyleOf(const ChipProfile& p) {
    if (p.AnsBits.AnyPresent) return AnalogStyle::CheckList;
    if (p.PcfgBits.AnyPresent) return AnalogStyle::Code;
    if (p.AnsaBits.AnyPresent || p.AnsbBits.AnyPresent || p.AnscBits.AnyPresent || p.AnsdBits.AnyPresent ||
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
    if (p.AnsBits.AnyPresent && !AnsBitsInPortRegisters(p)) {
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
            if (p.AnBits.Present[n]) area.Add(area.ChannelItem(n), p.AnBits.BitRef[n], true);
    }
    return content;
}

}  // namespace pinforge
