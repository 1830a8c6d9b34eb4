// Pins whose function at reset overrides the port registers: the lines that
// hand them back to the ports, written before the direction lines.

#include "core/header/header_sections.h"

namespace pinforge::header {

namespace {

bool Configured(const ChipProfile& profile, const PortStore& ports, const PortPin& pin) {
    return profile.PortPins[pin.port][pin.pin] && ports.PortConfigure[pin.port][pin.pin];
}

// "OPTION_REG.5" for the bit named `bit` of `reg`; empty when the record has
// no such bit.
std::string BitRefOf(const ChipProfile& profile, const char* reg, const char* bit) {
    const RegisterLine* line = profile.FindRegister(reg);
    return line ? line->BitRef(bit) : std::string();
}

}  // namespace

void WritePinFunctionLines(const ChipProfile& profile, const PortStore& ports, const HeaderOptions& options,
                           Lines& out) {
    // 12-bit cores: OPTION resets with T0CS = 1, and the Timer0 clock input
    // then holds its pin as an input whatever TRIS says.
    if (const auto& t0cki = profile.TimerClockPin;
        t0cki && Configured(profile, ports, *t0cki) && !ports.PortTris[t0cki->port][t0cki->pin])
        AssignBit(BitRefOf(profile, "OPTION_REG", "T0CS"), "0", out);

    // LCD chips whose LCDCON resets with VLCDEN = 1: the bias pins are LCD
    // pins and read 0 as digital inputs until VLCDEN is cleared.
    bool biasPinUsed = options.adcAllAnalog;
    for (const auto& pin : profile.LcdBiasPins) biasPinUsed = biasPinUsed || Configured(profile, ports, pin);
    if (biasPinUsed) AssignBit(BitRefOf(profile, "LCDCON", "VLCDEN"), "0", out);
}

}  // namespace pinforge::header
