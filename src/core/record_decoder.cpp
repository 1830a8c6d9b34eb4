#include "core/record_decoder.h"

#include <array>
#include <charconv>
#include <string_view>

#include "core/chip_database.h"

namespace pinforge {

namespace {

bool Contains(const std::string& line, std::string_view key) {
    return line.find(key) != std::string::npos;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the line "holds" the key: its first occurrence after the line's first
// character. A key standing at the very start of a line does not count.
std::size_t HeldAt(const std::string& line, std::string_view key) {
    return line.size() < 2 ? std::string::npos : line.find(key, 1);
}

// The text before the first colon; empty when the line has none.
std::string RegisterName(const std::string& line) {
    const auto colon = line.find(':');
    return colon == std::string::npos ? std::string() : line.substr(0, colon);
}

// A name's bit number is the TABs from its leading TAB to the end of the line,
// minus the name's own TAB and the closing TAB. Lines that lack the closing
// TAB therefore give a smaller (possibly negative) number; that is kept as is.
std::string BitRefAt(const std::string& line, std::size_t pos) {
    int tabs = 0;
    for (std::size_t i = pos; i < line.size(); ++i)
        if (line[i] == '\t') ++tabs;
    return RegisterName(line) + "." + std::to_string(tabs - 2);
}

// Sets Present and BitRef of the bit when the line holds the key.
void MatchBit(const std::string& line, std::string_view key, bool& present, std::string* bitRef) {
    const auto pos = HeldAt(line, key);
    if (pos == std::string::npos) return;
    present = true;
    if (bitRef) *bitRef = BitRefAt(line, pos);
}

// How the keys of one bit group are spelled.
enum class KeyEnd {
    Open,          // "\tPCFGL3": any longer name starting with it matches too
    ClosedBit1,    // bit 1 as "\tPCFG1\t", so PCFG10..PCFG15 do not match it
    ClosedAll,     // every bit as "\tANSEL3\t": the whole name only
};

template <int W>
void MatchGroup(const std::string& line, const char* prefix, KeyEnd end, BitGroup<W>& group) {
    for (int n = W - 1; n >= 0; --n) {
        std::string key = std::string("\t") + prefix + std::to_string(n);
        if (end == KeyEnd::ClosedAll || (end == KeyEnd::ClosedBit1 && n == 1)) key += '\t';
        MatchBit(line, key, group.Present[n], &group.BitRef[n]);
    }
}

// Latch bits are searched as plain text (no TAB) and keep no reference.
void MatchLatches(const std::string& line, const char* prefix, BitGroup<8>& group) {
    for (int n = 7; n >= 0; --n)
        if (HeldAt(line, prefix + std::to_string(n)) != std::string::npos) group.Present[n] = true;
}

std::optional<int> WholeNumber(const std::string& text) {
    std::string_view digits = text;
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

constexpr std::array<std::string_view, 9> kFactKeys = {
    "MAX_MHZ:", "CODE_SPACE:", "EEPROM_BYTES:", "RAM_BYTES:", "I/O_PINS:",
    "ADC_PINS:", "ADC_BITS:", "COMPARATORS:", "HARDWARE_PWM:"};

bool IsFactLine(const std::string& line) {
    for (auto key : kFactKeys)
        if (Contains(line, key)) return true;
    return false;
}

void DecodeFacts(const std::string& line, ChipProfile& profile, DecodeReport& report) {
    const std::string value = TextAfterFirstTab(line);
    auto& info = report.infoLines;
    if (Contains(line, "MAX_MHZ:")) {
        info.push_back("Max Speed: " + value + " MHz");
        double mhz = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), mhz);
        profile.MaxMhz = ec == std::errc() && end == value.data() + value.size() && mhz > 0 ? mhz : 0;
    }
    if (Contains(line, "CODE_SPACE:")) info.push_back("Code Space: " + value + " bytes");
    if (Contains(line, "EEPROM_BYTES:")) info.push_back("EEPROM Space: " + value + " bytes");
    if (Contains(line, "RAM_BYTES:")) info.push_back("RAM: " + value + " bytes");
    if (Contains(line, "I/O_PINS:")) info.push_back("# I/O Pins: " + value);
    if (Contains(line, "ADC_PINS:")) {
        info.push_back("# ADC Pins: " + value);
        if (const auto count = LeadingPinCount(value)) profile.AdcPinCount = *count;
        if (StartsWithNonZeroDigit(value)) report.showAdcTab = true;
    }
    if (Contains(line, "ADC_BITS:")) {
        info.push_back("ADC Resolution: " + value + " bits");
        if (const auto bits = WholeNumber(value)) {
            profile.AdcBits = *bits;
            report.adcBitsRead.push_back(*bits);
        }
    }
    if (Contains(line, "COMPARATORS:")) {
        info.push_back("# Comparators: " + value);
        if (StartsWithNonZeroDigit(value)) report.showComparatorTab = true;
    }
    if (Contains(line, "HARDWARE_PWM:")) info.push_back("# CCP/ECCP: " + value);
}

void DecodePresenceFlags(const std::string& line, ChipProfile& p) {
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
    if (line.find(':') != std::string::npos && RegisterName(line) == "CMCON") p.HasCmcon = true;
    if (Contains(line, "CMEN0")) p.HasCmen0 = true;
    if (Contains(line, "CM2")) p.HasCm2 = true;
}

void DecodeNamedBits(const std::string& line, ChipProfile& p, DecodeReport& report) {
    for (std::size_t i = 0; i < kPullupBitNames.size(); ++i)
        MatchBit(line, std::string("\t") + kPullupBitNames[i], p.PullupBits[i].Present,
                 &p.PullupBits[i].BitRef);

    MatchBit(line, "ADON\t", p.AdonBit.Present, nullptr);
    MatchBit(line, "\tADON", p.AdonBit.Present, &p.AdonBit.BitRef);
    if (HeldAt(line, "\tADFM") != std::string::npos) report.showJustification = true;
    MatchBit(line, "\tADFM", p.AdfmBit.Present, &p.AdfmBit.BitRef);

    MatchLatches(line, "WPUA", p.WpuaBits);
    MatchLatches(line, "WPUB", p.WpubBits);

    MatchGroup(line, "ADCS", KeyEnd::Open, p.AdcsBits);
    MatchGroup(line, "CHS", KeyEnd::Open, p.ChsBits);
    MatchGroup(line, "PCFG", KeyEnd::ClosedBit1, p.PcfgBits);
    MatchGroup(line, "PCFGL", KeyEnd::Open, p.PcfglBits);
    MatchGroup(line, "PCFGH", KeyEnd::Open, p.PcfghBits);
    MatchGroup(line, "ANS", KeyEnd::ClosedBit1, p.AnsBits);
    MatchGroup(line, "AN", KeyEnd::ClosedBit1, p.AnBits);
    MatchGroup(line, "ANSA", KeyEnd::Open, p.AnsaBits);
    MatchGroup(line, "ANSB", KeyEnd::Open, p.AnsbBits);
    MatchGroup(line, "ANSD", KeyEnd::Open, p.AnsdBits);
    MatchGroup(line, "ANSE", KeyEnd::Open, p.AnseBits);
    MatchGroup(line, "ANSF", KeyEnd::Open, p.AnsfBits);
    MatchGroup(line, "ANSG", KeyEnd::Open, p.AnsgBits);
    // Whole names: 18F..K22 and 18F..J94 chips have ANSEL10..ANSEL23 bits,
    // which must not count as ANSEL1 or ANSEL2.
    MatchGroup(line, "ANSEL", KeyEnd::ClosedAll, p.AnselBits);
    MatchGroup(line, "ANSELH", KeyEnd::Open, p.AnselhBits);
}

void DecodeSerialPorts(const std::string& line, DecodeReport& report) {
    if (Contains(line, "TXSTA:")) report.showUsartTab = true;
    if (Contains(line, "TXSTA1:")) report.showUsart1Tab = true;
    if (Contains(line, "TXSTA2:")) report.showUsart2Tab = true;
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

void DecodePorts(const std::string& line, ChipProfile& profile, PortStore& ports,
                 DecodeReport& report) {
    for (const auto& pk : kPortKeys) {
        if (!Contains(line, pk.key)) continue;
        report.portTabs.push_back(PortName(pk.port));
        ports.PortConfigure[pk.port][kPortPresentFlag] = true;
        for (int n = 0; n < kPinsPerPort; ++n)
            if (Contains(line, pk.pinPrefix + std::to_string(n))) profile.PortPins[pk.port][n] = true;
    }
}

// "INPUT_ONLY:" and the pins that can only be inputs, as RE3 or GP3.
void DecodeInputOnlyPins(const std::string& line, ChipProfile& profile) {
    if (line.rfind("INPUT_ONLY:", 0) != 0) return;
    std::size_t start = line.find('\t');
    while (start != std::string::npos) {
        const std::size_t next = line.find('\t', start + 1);
        const std::string pin = line.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        start = next;
        if (pin.size() != 3 || !IsDigit(pin[2]) || pin[2] > '7') continue;
        for (const auto& pk : kPortKeys)
            if (pin.compare(0, 2, pk.pinPrefix) == 0) profile.InputOnlyPins[pk.port][pin[2] - '0'] = true;
    }
}

// Keeps the line's register name and bit names for later questions about
// the chip's registers. Lines without a colon name no register.
void KeepRegisterLine(const std::string& line, ChipProfile& profile) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || IsFactLine(line)) return;
    RegisterLine reg;
    reg.name = line.substr(0, colon);
    // After the colon: TAB, name, TAB, name, ..., and normally a closing TAB.
    std::size_t start = line.find('\t', colon);
    while (start != std::string::npos) {
        const std::size_t next = line.find('\t', start + 1);
        if (next == std::string::npos) {
            if (start + 1 < line.size()) reg.bits.push_back(line.substr(start + 1));
            break;
        }
        reg.bits.push_back(line.substr(start + 1, next - start - 1));
        start = next;
    }
    profile.Registers.push_back(std::move(reg));
}

}  // namespace

void DecodeRecordLine(const std::string& line, ChipProfile& profile, PortStore& ports,
                      DecodeReport& report) {
    DecodeFacts(line, profile, report);
    DecodePresenceFlags(line, profile);
    DecodeNamedBits(line, profile, report);
    DecodeSerialPorts(line, report);
    DecodePorts(line, profile, ports, report);
    DecodeInputOnlyPins(line, profile);
    KeepRegisterLine(line, profile);
}

ResolutionButtons ApplyAdcBitsRule(int adcBits, ResolutionButtons buttons) {
    if (adcBits < 12) {
        buttons.show12 = false;
        if (buttons.checked == AdcResolution::Bits12) buttons.checked = AdcResolution::Bits10;
    }
    if (adcBits < 10) {
        buttons.show10 = false;
        if (buttons.checked == AdcResolution::Bits10) buttons.checked = AdcResolution::Bits8;
    }
    return buttons;
}

}  // namespace pinforge
