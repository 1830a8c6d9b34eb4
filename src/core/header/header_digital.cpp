// "All Comparator Ports to Digital" and "All Analog Ports to Digital": the
// lines that turn comparator and analog inputs into digital pins.

#include <array>
#include <cctype>

#include "core/chip/analog_off.h"
#include "core/header/header_sections.h"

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
    for (std::string& line : AnalogOffLines(profile)) out.push_back(std::move(line));
}

}  // namespace pinforge::header
