#include "core/chip/analog_select.h"

#include "core/chip/analog_off.h"

namespace pinforge {

namespace {


// The first register line, in record order, with a bit of that name, and
// the bit's reference in it.
std::optional<std::string> FindBit(const ChipProfile& profile, const std::string& bit,
                                   bool (*registerFits)(const std::string&)) {
    for (const auto& reg : profile.Registers) {
        if (!registerFits(reg.name)) continue;
        const std::string ref = reg.BitRef(bit);
        if (!ref.empty()) return ref;
    }
    return std::nullopt;
}

bool AnySelectRegister(const std::string& name) {
    return name.starts_with("ANSEL") || name.starts_with("ANCON") || name.starts_with("ADCON");
}
bool IsAnselRegister(const std::string& name) { return name == "ANSEL"; }
bool IsAnconRegister(const std::string& name) { return name.starts_with("ANCON"); }
bool IsAdcon1(const std::string& name) { return name == "ADCON1"; }

// ADCON1 holds one PCFG bit per channel (1 = digital) only where it has more
// than the four bits of a code: 18F1220 and 18F1320, PCFG6 .. PCFG0.
bool Adcon1HasPinBits(const ChipProfile& profile) {
    const RegisterLine* adcon1 = profile.FindRegister("ADCON1");
    return adcon1 && adcon1->HasBit("PCFG6");
}

}  // namespace

std::optional<PortPin> PortPinNamed(const std::string& name) {
    if (name.size() != 3 || name[2] < '0' || name[2] > '7') return std::nullopt;
    const int bit = name[2] - '0';
    if (name[0] == 'G' && name[1] == 'P') return PortPin{GPIO, bit};
    if (name[0] == 'R' && name[1] >= 'A' && name[1] <= 'J') return PortPin{PORTA + (name[1] - 'A'), bit};
    return std::nullopt;
}

std::optional<AnalogSelectBit> AnalogSelectOfChannel(const ChipProfile& profile, int channel) {
    const std::string n = std::to_string(channel);
    if (auto ref = FindBit(profile, "ANS" + n, AnySelectRegister)) return AnalogSelectBit{*ref, true};
    if (auto ref = FindBit(profile, "ANSEL" + n, AnySelectRegister)) return AnalogSelectBit{*ref, true};
    if (auto ref = FindBit(profile, "AN" + n, IsAnselRegister)) return AnalogSelectBit{*ref, true};
    if (auto ref = FindBit(profile, "PCFG" + n, IsAnconRegister)) return AnalogSelectBit{*ref, false};
    if (Adcon1HasPinBits(profile))
        if (auto ref = FindBit(profile, "PCFG" + n, IsAdcon1)) return AnalogSelectBit{*ref, false};
    return std::nullopt;
}

std::optional<AnalogSelectBit> AnalogSelectOfPin(const ChipProfile& profile, const PortPin& pin,
                                                 std::optional<int> channel) {
    if (pin.port != GPIO) {
        const char port = static_cast<char>('A' + pin.port);
        const std::string bit = std::string("ANS") + port + std::to_string(pin.pin);
        if (auto ref = FindBit(profile, bit, AnySelectRegister)) return AnalogSelectBit{*ref, true};
        // The port's own register holds the pin's select at its bit, whatever
        // the include file calls it there (ANS5 in 16F1704's ANSELA).
        if (const RegisterLine* reg = profile.FindRegister(std::string("ANSEL") + port)) {
            const std::size_t index = static_cast<std::size_t>(7 - pin.pin);
            if (index < reg->bits.size() && IsAnalogSelectBit(reg->bits[index]))
                return AnalogSelectBit{reg->name + "." + std::to_string(pin.pin), true};
        }
    }
    if (channel) return AnalogSelectOfChannel(profile, *channel);
    return std::nullopt;
}

}  // namespace pinforge
