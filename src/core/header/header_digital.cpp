// "All Comparator Ports to Digital" and "All Analog Ports to Digital": the
// lines that turn comparator and analog inputs into digital pins.

#include <array>

#include "core/chip/analog_off.h"
#include "core/header/header_sections.h"

namespace pinforge::header {

namespace {

// "R.b = 0" for each bit of `reg` that `pick` accepts, bit 7 first.
template <typename Pick>
void ClearBits(const RegisterLine& reg, Pick pick, Lines& out) {
    for (std::size_t i = 0; i < reg.bits.size() && i < 8; ++i)
        if (pick(reg.bits[i])) out.push_back(Assign(reg.name + "." + std::to_string(7 - i), "0"));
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
