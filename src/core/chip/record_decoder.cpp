#include "core/chip/record_decoder.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "core/chip/chip_database.h"
#include "core/chip/record_keys.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

using Line = std::string_view;
constexpr auto npos = std::string_view::npos;



// Where the line "holds" the key: its first occurrence after the line's first
// character. A key standing at the very start of a line does not count.
std::size_t HeldAt(Line line, std::string_view key) {
    return line.size() < 2 ? npos : line.find(key, 1);
}

// The text before the first colon; empty when the line has none.
Line RegisterName(Line line) {
    const auto colon = line.find(':');
    return colon == npos ? Line() : line.substr(0, colon);
}

// A name's bit number is the TABs from its leading TAB to the end of the line,
// minus the name's own TAB and the closing TAB. Lines that lack the closing
// TAB therefore give a smaller (possibly negative) number; that is kept as is.
void SetBitRef(Line line, std::size_t pos, std::string& bitRef) {
    int tabs = 0;
    for (std::size_t i = pos; i < line.size(); ++i)
        if (line[i] == '\t') ++tabs;
    bitRef.assign(RegisterName(line));
    bitRef += '.';
    bitRef += std::to_string(tabs - 2);
}

// Sets Present and BitRef of the bit when the line holds the key.
void MatchBit(Line line, std::string_view key, bool& present, std::string* bitRef) {
    const auto pos = HeldAt(line, key);
    if (pos == npos) return;
    present = true;
    if (bitRef) SetBitRef(line, pos, *bitRef);
}

// How the keys of one bit group are spelled.
enum class KeyEnd {
    Open,          // "\tPCFGL3": any longer name starting with it matches too
    ClosedBit1,    // bit 1 as "\tPCFG1\t", so PCFG10..PCFG15 do not match it
    ClosedAll,     // every bit as "\tANSEL3\t": the whole name only
    Latch,         // "WPUA3", plain text without TABs, and no reference
};

// The keys of one bit group, spelled once for every line. Every key begins
// with the probe, so a line that does not hold the probe holds no key of the
// group and costs one search.
struct GroupKeys {
    std::string probe;
    std::vector<std::string> keys;  // keys[n] for bit n
};

GroupKeys MakeGroup(std::string_view prefix, int width, KeyEnd end) {
    GroupKeys group;
    const std::string lead = end == KeyEnd::Latch ? "" : "\t";
    group.probe = lead + std::string(prefix);
    for (int n = 0; n < width; ++n) {
        std::string key = group.probe + std::to_string(n);
        if (end == KeyEnd::ClosedAll || (end == KeyEnd::ClosedBit1 && n == 1)) key += '\t';
        group.keys.push_back(std::move(key));
    }
    return group;
}

template <int W>
void MatchGroup(Line line, const GroupKeys& keys, BitGroup<W>& group) {
    if (HeldAt(line, keys.probe) == npos) return;
    for (int n = W - 1; n >= 0; --n) MatchBit(line, keys.keys[n], group.Present[n], &group.BitRef[n]);
}

// Latch bits are searched as plain text (no TAB) and keep no reference.
void MatchLatches(Line line, const GroupKeys& keys, BitGroup<8>& group) {
    if (HeldAt(line, keys.probe) == npos) return;
    for (int n = 7; n >= 0; --n)
        if (HeldAt(line, keys.keys[n]) != npos) group.Present[n] = true;
}

struct PortKey {
    int port;
    const char* key;
    const char* pinPrefix;
};
constexpr std::array<PortKey, kPortCount> kPortKeys = {{
    {GPIO, "GPIO:", "GP"},   {PORTA, "PORTA:", "RA"}, {PORTB, "PORTB:", "RB"},
    {PORTC, "PORTC:", "RC"}, {PORTD, "PORTD:", "RD"}, {PORTE, "PORTE:", "RE"},
    {PORTF, "PORTF:", "RF"}, {PORTG, "PORTG:", "RG"}, {PORTH, "PORTH:", "RH"},
    {PORTI, "PORTI:", "RI"}, {PORTJ, "PORTJ:", "RJ"},
}};

// Every key the decoder searches for, built once.
struct KeyTable {
    std::array<std::string, kPullupBitNames.size()> pullups;
    GroupKeys wpua, wpub, adcs, chs, pcfg, pcfgl, pcfgh, ans, an, ansa, ansb, ansc, ansd, anse, ansf, ansg,
        ansel, anselh;
    std::array<std::array<std::string, kPinsPerPort>, kPortCount> pins;  // "RB3", by kPortKeys order

    KeyTable()
        : wpua(MakeGroup("WPUA", 8, KeyEnd::Latch)),
          wpub(MakeGroup("WPUB", 8, KeyEnd::Latch)),
          adcs(MakeGroup("ADCS", 8, KeyEnd::Open)),
          chs(MakeGroup("CHS", 8, KeyEnd::Open)),
          pcfg(MakeGroup("PCFG", 16, KeyEnd::ClosedBit1)),
          pcfgl(MakeGroup("PCFGL", 8, KeyEnd::Open)),
          pcfgh(MakeGroup("PCFGH", 8, KeyEnd::Open)),
          ans(MakeGroup("ANS", 16, KeyEnd::ClosedBit1)),
          an(MakeGroup("AN", 8, KeyEnd::ClosedBit1)),
          ansa(MakeGroup("ANSA", 8, KeyEnd::Open)),
          ansb(MakeGroup("ANSB", 8, KeyEnd::Open)),
          ansc(MakeGroup("ANSC", 8, KeyEnd::Open)),
          ansd(MakeGroup("ANSD", 8, KeyEnd::Open)),
          anse(MakeGroup("ANSE", 8, KeyEnd::Open)),
          ansf(MakeGroup("ANSF", 8, KeyEnd::Open)),
          ansg(MakeGroup("ANSG", 8, KeyEnd::Open)),
          // Whole names: 18F..K22 and 18F..J94 chips have ANSEL10..ANSEL23
          // bits, which must not count as ANSEL1 or ANSEL2.
          ansel(MakeGroup("ANSEL", 8, KeyEnd::ClosedAll)),
          anselh(MakeGroup("ANSELH", 8, KeyEnd::Open)) {
        for (std::size_t i = 0; i < pullups.size(); ++i) pullups[i] = std::string("\t") + kPullupBitNames[i];
        for (std::size_t p = 0; p < kPortKeys.size(); ++p)
            for (int n = 0; n < kPinsPerPort; ++n) pins[p][n] = kPortKeys[p].pinPrefix + std::to_string(n);
    }
};

const KeyTable& Keys() {
    static const KeyTable table;
    return table;
}

std::optional<int> WholeNumber(std::string_view digits) {
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The ADC pin count is the value's first two characters, or its first alone
// when the second is no digit. A value that does not start with a digit
// gives no count.
std::optional<int> LeadingPinCount(const std::string& value) {
    if (value.empty() || !IsDigit(value[0])) return std::nullopt;
    int count = value[0] - '0';
    if (value.size() >= 2 && IsDigit(value[1])) count = count * 10 + (value[1] - '0');
    return count;
}

bool StartsWithNonZeroDigit(const std::string& value) {
    return !value.empty() && value[0] >= '1' && value[0] <= '9';
}

enum FactKey { kMaxMhz, kCodeSpace, kEepromBytes, kRamBytes, kIoPins, kAdcPins, kAdcBits, kComparators,
               kHardwarePwm, kFactKeyCount };
static_assert(kFactKeyCount == kFactCount);

// Which fact keys the line contains, one bit per key.
unsigned FactKeysIn(Line line) {
    unsigned found = 0;
    // Every fact key has a colon; most record lines have one too, but the
    // search for it is one memchr.
    if (line.find(':') == npos) return found;
    for (int k = 0; k < kFactKeyCount; ++k)
        if (Contains(line, kFactKeys[k])) found |= 1u << k;
    return found;
}

void DecodeFacts(Line line, unsigned facts, ChipProfile& profile, DecodeReport& report) {
    if (!facts) return;
    const std::string value = TextAfterFirstTab(line);
    auto has = [&](FactKey k) { return (facts & (1u << k)) != 0; };
    auto& info = report.infoLines;
    if (has(kMaxMhz)) {
        // The one-time-programmable chips no family table covers have no
        // figure; the pane says so rather than showing " MHz" alone.
        info.push_back(value.empty() ? std::string("Max Speed: not known") : "Max Speed: " + value + " MHz");
        double mhz = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), mhz);
        profile.MaxMhz = ec == std::errc() && end == value.data() + value.size() && mhz > 0 ? mhz : 0;
    }
    if (has(kCodeSpace)) info.push_back("Code Space: " + value + " bytes");
    if (has(kEepromBytes)) info.push_back("EEPROM Space: " + value + " bytes");
    if (has(kRamBytes)) info.push_back("RAM: " + value + " bytes");
    if (has(kIoPins)) info.push_back("# I/O Pins: " + value);
    if (has(kAdcPins)) {
        info.push_back("# ADC Pins: " + value);
        if (const auto count = LeadingPinCount(value)) profile.AdcPinCount = *count;
        if (StartsWithNonZeroDigit(value)) report.showAdcTab = true;
    }
    if (has(kAdcBits)) {
        info.push_back("ADC Resolution: " + value + " bits");
        if (const auto bits = WholeNumber(value)) {
            profile.AdcBits = *bits;
            report.adcBitsRead.push_back(*bits);
        }
    }
    if (has(kComparators)) {
        info.push_back("# Comparators: " + value);
        if (StartsWithNonZeroDigit(value)) report.showComparatorTab = true;
    }
    if (has(kHardwarePwm)) info.push_back("# CCP/ECCP: " + value);
}

void DecodePresenceFlags(Line line, ChipProfile& p) {
    if (Contains(line, "ADSHR")) p.HasAdshr = true;
    if (Contains(line, "PCFG15")) p.HasPcfg15 = true;
    if (Contains(line, "ANCON1")) p.HasAncon1 = true;
    if (Contains(line, "PCFG6")) p.HasPcfg6 = true;
    if (Contains(line, "PCFG3")) p.HasPcfg3 = true;
    if (Contains(line, "ADCON1:")) p.HasAdcon1 = true;
    if (Contains(line, "ADCON2:")) p.HasAdcon2 = true;
    if (Contains(line, "PCFG2")) p.HasPcfg2 = true;
    // Only the register CMCON itself: CMCON0 and CM1CON0 are other registers
    // with other comparator bits.
    if (line.find(':') != npos && RegisterName(line) == "CMCON") p.HasCmcon = true;
    if (Contains(line, "CMEN0")) p.HasCmen0 = true;
    if (Contains(line, "CM2")) p.HasCm2 = true;
}

void DecodeNamedBits(Line line, ChipProfile& p, DecodeReport& report) {
    const KeyTable& k = Keys();
    // Every pull-up name ends in "PU".
    if (HeldAt(line, "PU") != npos)
        for (std::size_t i = 0; i < k.pullups.size(); ++i)
            MatchBit(line, k.pullups[i], p.PullupBits[i].Present, &p.PullupBits[i].BitRef);

    if (HeldAt(line, "AD") != npos) {
        MatchBit(line, "ADON\t", p.AdonBit.Present, nullptr);
        MatchBit(line, "\tADON", p.AdonBit.Present, &p.AdonBit.BitRef);
        if (HeldAt(line, "\tADFM") != npos) report.showJustification = true;
        MatchBit(line, "\tADFM", p.AdfmBit.Present, &p.AdfmBit.BitRef);
    }

    MatchLatches(line, k.wpua, p.WpuaBits);
    MatchLatches(line, k.wpub, p.WpubBits);

    MatchGroup(line, k.adcs, p.AdcsBits);
    MatchGroup(line, k.chs, p.ChsBits);
    MatchGroup(line, k.pcfg, p.PcfgBits);
    MatchGroup(line, k.pcfgl, p.PcfglBits);
    MatchGroup(line, k.pcfgh, p.PcfghBits);
    // Every analog-select key begins with TAB "AN".
    if (HeldAt(line, k.an.probe) == npos) return;
    MatchGroup(line, k.ans, p.AnsBits);
    MatchGroup(line, k.an, p.AnBits);
    MatchGroup(line, k.ansa, p.AnsaBits);
    MatchGroup(line, k.ansb, p.AnsbBits);
    MatchGroup(line, k.ansc, p.AnscBits);
    MatchGroup(line, k.ansd, p.AnsdBits);
    MatchGroup(line, k.anse, p.AnseBits);
    MatchGroup(line, k.ansf, p.AnsfBits);
    MatchGroup(line, k.ansg, p.AnsgBits);
    MatchGroup(line, k.ansel, p.AnselBits);
    MatchGroup(line, k.anselh, p.AnselhBits);
}

void DecodeSerialPorts(Line line, DecodeReport& report) {
    if (!Contains(line, "TXSTA")) return;
    if (Contains(line, "TXSTA:")) report.showUsartTab = true;
    if (Contains(line, "TXSTA1:")) report.showUsart1Tab = true;
    if (Contains(line, "TXSTA2:")) report.showUsart2Tab = true;
}

void DecodePorts(Line line, ChipProfile& profile, DecodeReport& report) {
    // Every port key ends in a colon.
    if (line.find(':') == npos) return;
    const KeyTable& k = Keys();
    for (std::size_t i = 0; i < kPortKeys.size(); ++i) {
        const PortKey& pk = kPortKeys[i];
        if (!Contains(line, pk.key)) continue;
        report.portTabs.push_back(PortName(pk.port));
        report.portsPresent[pk.port] = true;
        for (int n = 0; n < kPinsPerPort; ++n)
            if (Contains(line, k.pins[i][n])) profile.PortPins[pk.port][n] = true;
    }
}

// "INPUT_ONLY:" and the pins that can only be inputs, as RE3 or GP3.
void DecodeInputOnlyPins(Line line, ChipProfile& profile) {
    if (line.rfind("INPUT_ONLY:", 0) != 0) return;
    std::size_t start = line.find('\t');
    while (start != npos) {
        const std::size_t next = line.find('\t', start + 1);
        const Line pin = line.substr(start + 1, next == npos ? npos : next - start - 1);
        start = next;
        if (pin.size() != 3 || !IsDigit(pin[2]) || pin[2] > '7') continue;
        for (const auto& pk : kPortKeys)
            if (pin.compare(0, 2, pk.pinPrefix) == 0) profile.InputOnlyPins[pk.port][pin[2] - '0'] = true;
    }
}

// Keeps the line's register name and bit names for later questions about
// the chip's registers. Lines without a colon name no register.
void KeepRegisterLine(Line line, unsigned facts, ChipProfile& profile) {
    const auto colon = line.find(':');
    if (colon == npos || facts) return;
    RegisterLine& reg = profile.Registers.emplace_back();
    reg.name = line.substr(0, colon);
    // After the colon: TAB, name, TAB, name, ..., and normally a closing TAB.
    std::size_t start = line.find('\t', colon);
    while (start != npos) {
        const std::size_t next = line.find('\t', start + 1);
        if (next == npos) {
            if (start + 1 < line.size()) reg.bits.emplace_back(line.substr(start + 1));
            break;
        }
        reg.bits.emplace_back(line.substr(start + 1, next - start - 1));
        start = next;
    }
}

}  // namespace

void DecodeRecordLine(const std::string& line, ChipProfile& profile, DecodeReport& report) {
    const unsigned facts = FactKeysIn(line);
    DecodeFacts(line, facts, profile, report);
    DecodePresenceFlags(line, profile);
    DecodeNamedBits(line, profile, report);
    DecodeSerialPorts(line, report);
    DecodePorts(line, profile, report);
    DecodeInputOnlyPins(line, profile);
    KeepRegisterLine(line, facts, profile);
}

ResolutionButtons ApplyAdcBitsRule(int adcBits, ResolutionButtons buttons) {
    return LimitResolutions(buttons, adcBits >= 12, adcBits >= 10);
}

ResolutionButtons LimitResolutions(ResolutionButtons buttons, bool show12, bool show10) {
    if (!show12) {
        buttons.show12 = false;
        if (buttons.checked == AdcResolution::Bits12) buttons.checked = AdcResolution::Bits10;
    }
    if (!show10) {
        buttons.show10 = false;
        if (buttons.checked == AdcResolution::Bits10) buttons.checked = AdcResolution::Bits8;
    }
    return buttons;
}

}  // namespace pinforge
