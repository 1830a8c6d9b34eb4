#include "core/chip/chip_profile.h"

namespace pinforge {

namespace {
template <typename F>
void ForEachGroup(ChipProfile& p, F f) {
    f(p.AdcsBits); f(p.ChsBits); f(p.PcfgBits); f(p.PcfglBits); f(p.PcfghBits);
    f(p.AnsBits); f(p.AnBits); f(p.AnsaBits); f(p.AnsbBits); f(p.AnscBits); f(p.AnsdBits);
    f(p.AnseBits); f(p.AnsfBits); f(p.AnsgBits); f(p.AnselBits); f(p.AnselhBits);
    f(p.WpuaBits); f(p.WpubBits);
}
}  // namespace

void ChipProfile::Reset() {
    ForEachGroup(*this, [](auto& g) { g.ClearFlags(); });
    for (auto& bit : PullupBits) bit.Present = false;
    AdonBit.Present = false;
    AdfmBit.Present = false;
    AdcBits = -1;
    for (auto& pins : PortPins) pins.fill(false);
    for (auto& pins : InputOnlyPins) pins.fill(false);
    MaxMhz = 0;
    HasAdshr = HasPcfg15 = HasAncon1 = HasPcfg6 = HasPcfg3 = HasAdcon1 = HasAdcon2 =
        HasPcfg2 = HasCmcon = HasCmen0 = HasCm2 = false;
    AnalogSelectList.clear();
    AnalogSelectPresent.clear();
    Registers.clear();
    TimerClockPin.reset();
    LcdBiasPins.clear();
    Pins.reset();
}

void ChipProfile::ComputeAnyPresent() {
    ForEachGroup(*this, [](auto& g) { g.ComputeAnyPresent(); });
}

bool RegisterLine::HasBit(const std::string& bitName) const {
    for (const auto& bit : bits)
        if (bit == bitName) return true;
    return false;
}

int RegisterLine::BitOf(const std::string& bitName) const {
    for (std::size_t i = 0; i < bits.size() && i < 8; ++i)
        if (bits[i] == bitName) return 7 - static_cast<int>(i);
    return -1;
}

std::string RegisterLine::BitRef(const std::string& bitName) const {
    const int bit = BitOf(bitName);
    return bit < 0 ? std::string() : name + "." + std::to_string(bit);
}

const RegisterLine* ChipProfile::FindRegister(const std::string& name) const {
    for (const auto& reg : Registers)
        if (reg.name == name) return &reg;
    return nullptr;
}

}  // namespace pinforge
