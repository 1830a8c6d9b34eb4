#include "core/importer/bit_names.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace pinforge {

namespace {

// The name without a trailing "_" + registerName (RB0_PORTB gives RB0),
// unless nothing would be left.
std::string_view WithoutRegisterSuffix(std::string_view name, std::string_view registerName) {
    const std::size_t suffix = registerName.size() + 1;
    if (name.size() > suffix && name.ends_with(registerName) && name[name.size() - suffix] == '_')
        return name.substr(0, name.size() - suffix);
    return name;
}

// Whether `name` is "NOT_" + `of`.
bool IsNotOf(std::string_view name, std::string_view of) {
    return name.size() == of.size() + 4 && name.starts_with("NOT_") && name.substr(4) == of;
}

}  // namespace

std::string DeviceBitName(std::string_view includeName) {
    // Both spellings of a bar hold "NOT_"; most names have none.
    if (includeName.find("NOT_") == std::string_view::npos) return std::string(includeName);
    std::string name(includeName);
    if (name.rfind("NOT_", 0) == 0 && name.size() > 4) name = "n" + name.substr(4);
    for (std::size_t at = name.find("_NOT_"); at != std::string::npos; at = name.find("_NOT_", at + 2)) {
        if (at + 5 >= name.size()) break;  // "X_NOT_" names nothing after the bar
        name.replace(at, 5, "/n");
    }
    return name;
}

bool IsPortRegister(const std::string& registerName) {
    if (registerName == "GPIO") return true;
    return registerName.size() == 5 && registerName.rfind("PORT", 0) == 0 && registerName[4] >= 'A' &&
           registerName[4] <= 'J';
}

std::string PinName(const std::string& portName, int bit) {
    std::string name = portName == "GPIO" ? "GP" : std::string{'R', portName.back()};
    name += std::to_string(bit);
    return name;
}

RegisterBitNames ChooseBitNames(const IncludeBitSection& section) {
    const bool latches = section.registerName == "WPUA" || section.registerName == "WPUB";
    RegisterBitNames names;
    for (int bit = 0; bit < 8; ++bit) {
        // The bit's names in file order: the first, or the barred form of
        // the one chosen so far where the file gives it too.
        std::string_view chosen;
        bool any = false;
        for (const auto& b : section.bits) {
            if (b.bit != bit) continue;
            if (!any) chosen = b.name;
            any = true;
            if (IsNotOf(b.name, chosen)) chosen = b.name;
        }
        // Pull-up latches are found by their register's name and bit number
        // (WPUA2); 12F683 and 12F617 list WPU0.. first in their WPUA section.
        if (latches) {
            const std::string latch = section.registerName + std::to_string(bit);
            for (const auto& b : section.bits)
                if (b.bit == bit && b.name == latch) {
                    chosen = b.name;
                    break;
                }
        }
        chosen = WithoutRegisterSuffix(chosen, section.registerName);
        names[7 - bit] = chosen.empty() ? "-" : DeviceBitName(chosen);
    }
    return names;
}

RegisterBitNames PortPinNames(const IncludeBitSection& section) {
    // Each bit's pin name made once, not once for each name the bit has.
    RegisterBitNames pins;
    for (int bit = 0; bit < 8; ++bit) pins[7 - bit] = PinName(section.registerName, bit);
    RegisterBitNames names;
    names.fill("-");
    for (const auto& b : section.bits) {
        const std::string& pin = pins[7 - b.bit];
        // The CAN chips (18F458, 18F46K80, ...) name RB0 and RB1 RB0_PORTB and
        // RB1_PORTB, to tell them from the same names in TRISB and LATB.
        if (WithoutRegisterSuffix(b.name, section.registerName) == pin) names[7 - b.bit] = pin;
    }
    return names;
}

}  // namespace pinforge
