// "All Comparator Ports to Digital" and "All Analog Ports to Digital": the
// lines that turn comparator and analog inputs into digital pins.

#include <array>
#include <cctype>

#include "core/header_sections.h"

namespace pinforge::header {

namespace {

// A bit that names nothing: unimplemented ("-") or missing.
bool IsNamed(const std::string& bit) { return !bit.empty() && bit != "-"; }

bool AllDigits(const std::string& s, std::size_t from) {
    if (from >= s.size()) return false;
    for (std::size_t i = from; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// ANSn: an analog select bit inside a register of another purpose (ADCON0
// of 10F220, ANSEL of 12F675).
bool IsAnsBit(const std::string& bit) { return StartsWith(bit, "ANS") && AllDigits(bit, 3); }

// An analog select that reads 1 for analog: ANSn, ANSxn (ANSA0, per port),
// ANSELn (the ANCONx bits of 18F..K22 and 18F..J94 chips) or, inside an
// analog-select register, ANn (12F615's ANSEL).
bool IsAnalogSelect(const std::string& bit) {
    if (IsAnsBit(bit)) return true;
    if (StartsWith(bit, "AN") && AllDigits(bit, 2)) return true;
    if (StartsWith(bit, "ANSEL") && AllDigits(bit, 5)) return true;
    return StartsWith(bit, "ANS") && bit.size() > 4 &&
           std::isupper(static_cast<unsigned char>(bit[3])) && AllDigits(bit, 4);
}

// "R.b = 0" for each bit of `reg` that `pick` accepts, bit 7 first.
template <typename Pick>
void ClearBits(const RegisterLine& reg, Pick pick, Lines& out) {
    for (std::size_t i = 0; i < reg.bits.size() && i < 8; ++i)
        if (pick(reg.bits[i])) out.push_back(Assign(reg.name + "." + std::to_string(7 - i), "0"));
}

template <typename Pick>
bool AnyBit(const RegisterLine& reg, Pick pick) {
    for (const auto& bit : reg.bits)
        if (pick(bit)) return true;
    return false;
}

bool HoldsAll(const RegisterLine& reg, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (!reg.HasBit(name)) return false;
    return true;
}

// Chips whose comparator control registers are not CMCON.
void WriteComparatorRegisterLines(const ChipProfile& profile, Lines& out) {
    static constexpr std::array<const char*, 8> kRegisters = {
        "CMCON0", "CM1CON0", "CM2CON0", "CM3CON0", "CM4CON0", "CM1CON", "CM2CON", "CM3CON"};
    const auto isEnable = [](const std::string& bit) {
        return bit == "C1ON" || bit == "C2ON" || bit == "C3ON" || bit == "C4ON" || bit == "CMPON" ||
               bit == "CON" || bit == "CMON";  // CMON: 12F617
    };
    for (const char* name : kRegisters) {
        const RegisterLine* reg = profile.FindRegister(name);
        if (!reg) continue;
        // Mode 111 is "comparators off" on every chip with CM2..CM0.
        if (HoldsAll(*reg, {"CM2", "CM1", "CM0"}))
            out.push_back(Assign(name, "7"));
        else
            ClearBits(*reg, isEnable, out);
    }
}

bool HasRegisterWithBit(const ChipProfile& profile, const std::string& reg, const std::string& bit) {
    for (const auto& line : profile.Registers)
        if (line.name == reg && line.HasBit(bit)) return true;
    return false;
}

// The ANCON registers of the 18F..J chips hold PCFG bits (1 = digital);
// those of the 18F..K22 and ..J94 chips hold ANSEL bits (1 = analog).
bool AnconHoldsPcfg(const ChipProfile& profile) {
    for (const auto& line : profile.Registers) {
        if (!StartsWith(line.name, "ANCON")) continue;
        for (const auto& bit : line.bits)
            if (StartsWith(bit, "PCFG")) return true;
    }
    return false;
}

// Every analog-select register the record names, cleared so that its pins
// are digital; a register that also holds other bits (12F675's ANSEL holds
// the ADC clock) is cleared bit by bit so that those bits keep their values.
void WriteAnalogSelectLines(const ChipProfile& profile, Lines& out) {
    static constexpr std::array<const char*, 15> kRegisters = {
        "ANSEL0", "ANSEL1", "ANSEL",  "ANSELH", "ANSELA", "ANSELB", "ANSELC", "ANSELD",
        "ANSELE", "ANSELF", "ANSELG", "ANCON0", "ANCON1", "ANCON2", "ANCON3"};
    for (const char* name : kRegisters) {
        const RegisterLine* reg = profile.FindRegister(name);
        if (!reg || !AnyBit(*reg, IsAnalogSelect)) continue;
        const bool onlySelects =
            !AnyBit(*reg, [](const std::string& bit) { return IsNamed(bit) && !IsAnalogSelect(bit); });
        if (onlySelects)
            out.push_back(Assign(name, "0"));
        else
            ClearBits(*reg, IsAnalogSelect, out);
    }
    for (const char* name : {"ADCON0", "ADCON1"})
        if (const RegisterLine* reg = profile.FindRegister(name)) ClearBits(*reg, IsAnsBit, out);
}

}  // namespace

void WriteComparatorLines(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    if (!options.compAllAnalog) return;
    if (!profile.HasCmcon) {
        WriteComparatorRegisterLines(profile, out);
        return;
    }
    // Chips with CMEN bits power up with the comparators off; nothing to
    // write, but a comment tells the reader it was not forgotten.
    if (profile.HasCmen0)
        out.push_back("' CMCON already 0");
    else if (profile.HasCm2)
        out.push_back("CMCON = 7");
}

void WriteAnalogOffLines(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    if (!options.adcAllAnalog) return;
    const ChipProfile& p = profile;
    if (p.AnselBits.Present[0] && HasRegisterWithBit(p, "ANSEL", "ANSEL0")) {
        out.push_back("ANSEL = 0");
        if (p.FindRegister("ANSELH")) out.push_back("ANSELH = 0");
    } else if (p.HasAncon1 && AnconHoldsPcfg(p)) {
        // On these chips ANCON0/ANCON1 share their address with other
        // registers; ADSHR in WDTCON selects them.
        if (p.HasAdshr) out.push_back("WDTCON.4 = 1");
        out.push_back("ANCON0 = 0xFF");
        out.push_back(p.HasPcfg15 ? "ANCON1 = 0xFF" : "ANCON1 = 0x7F");
        if (p.HasAdshr) out.push_back("WDTCON.4 = 0");
    } else if (p.HasPcfg6) {
        out.push_back("ADCON1 = 0x7F");
    } else if (p.HasPcfg3) {
        out.push_back(p.HasAdcon2 ? "ADCON1 = 0x0F" : "ADCON1 = 7");
    } else if (p.HasPcfg2) {
        if (p.HasAdcon1) out.push_back("ADCON1 = 7");
    } else if (const RegisterLine* adcon1 = p.FindRegister("ADCON1");
               adcon1 && HoldsAll(*adcon1, {"PCFG1", "PCFG0"})) {
        // Two configuration bits only (16C71x): code 11 makes every pin digital.
        out.push_back("ADCON1 = 3");
    } else {
        WriteAnalogSelectLines(p, out);
    }
}

}  // namespace pinforge::header

namespace pinforge {

bool AllDigitalWritesLines(const ChipProfile& profile) {
    HeaderOptions options;
    options.adcAllAnalog = true;
    header::Lines lines;
    header::WriteAnalogOffLines(profile, options, lines);
    return !lines.empty();
}

}  // namespace pinforge
