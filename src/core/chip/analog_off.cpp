// The lines that make every analog pin of a chip digital, from the
// registers and bits its record names.

#include "core/chip/analog_off.h"

#include <array>
#include <cctype>

namespace pinforge {

namespace {

using Lines = std::vector<std::string>;

std::string Assign(const std::string& target, const std::string& value) { return target + " = " + value; }

// A bit that names nothing: unimplemented ("-") or missing.
bool IsNamed(const std::string& bit) { return !bit.empty() && bit != "-"; }

bool DigitsFrom(const std::string& s, std::size_t from) {
    if (from >= s.size()) return false;
    for (std::size_t i = from; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}


// ANSn: an analog select bit inside a register of another purpose (ADCON0
// of 10F220, ANSEL of 12F675).
bool IsAnsBit(const std::string& bit) { return bit.starts_with("ANS") && DigitsFrom(bit, 3); }

// An analog select that reads 1 for analog: ANSn, ANSxn (ANSA0, per port),
// ANSELn (the ANCONx bits of 18F..K22 and 18F..J94 chips) or, inside an
// analog-select register, ANn (12F615's ANSEL).
bool IsAnalogSelect(const std::string& bit) {
    if (IsAnsBit(bit)) return true;
    if (bit.starts_with("AN") && DigitsFrom(bit, 2)) return true;
    if (bit.starts_with("ANSEL") && DigitsFrom(bit, 5)) return true;
    return bit.starts_with("ANS") && bit.size() > 4 &&
           std::isupper(static_cast<unsigned char>(bit[3])) && DigitsFrom(bit, 4);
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

bool HasRegisterWithBit(const ChipProfile& profile, const std::string& reg, const std::string& bit) {
    for (const auto& line : profile.Registers)
        if (line.name == reg && line.HasBit(bit)) return true;
    return false;
}

// The ANCON registers of the 18F..J chips hold PCFG bits (1 = digital);
// those of the 18F..K22 and ..J94 chips hold ANSEL bits (1 = analog).
bool AnconHoldsPcfg(const ChipProfile& profile) {
    for (const auto& line : profile.Registers) {
        if (!line.name.starts_with("ANCON")) continue;
        for (const auto& bit : line.bits)
            if (bit.starts_with("PCFG")) return true;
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

bool IsAnalogSelectBit(const std::string& bit) { return IsAnalogSelect(bit); }

std::vector<std::string> AnalogOffLines(const ChipProfile& profile) {
    std::vector<std::string> out;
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
    return out;
}

bool AllDigitalWritesLines(const ChipProfile& profile) { return !AnalogOffLines(profile).empty(); }

}  // namespace pinforge
