#include "core/importer/input_only_pins.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/importer/bit_names.h"
#include "core/importer/chip_facts.h"

namespace pinforge {

namespace {

// The direction registers the include files give a port.
std::vector<std::string> TrisNames(const std::string& port) {
    if (port == "GPIO") return {"TRISIO", "TRISGPIO"};
    return {"TRIS" + port.substr(4)};
}

std::set<std::string> PortPins(const IncludeFile& include) {
    std::set<std::string> pins;
    for (const auto* port : DistinctPortSections(include))
        for (const auto& name : PortPinNames(*port))
            if (name != "-") pins.insert(name);
    return pins;
}

}  // namespace

// Where the MCLR pin sits, by the chip's pins; the first row that fits wins.
// From the datasheets (pin diagrams, "MCLR/VPP/RE3" and the like), and
// checked against the include files' _MCLRE_OFF comments where they name the
// pin. The chips whose TRISE names RE0..RE2 but not RE3 agree with it; on
// the 28-pin chips with RE3 alone and no TRISE register (18F2455, 16F737) the
// table is what marks it.
//
//   16F946                  RE3  (its PORTG has RG5 as an ordinary pin)
//   a GPIO port             GP3  (every 8-pin chip: 10F2xx, 12F5xx, 12F6xx)
//   RG5                     RG5  (64- and 80-pin chips: 16F1947, 18F8722, 18F87K22)
//   RE3                     RE3  (28- and 40-pin chips: 16F887, 18F4550, 18F46K22)
//   RB3 without PORTA       RB3  (12F519 as PORTB, 12F529, 16F505/506/526)
//   PORTA, PORTB, no PORTC  RA5  (18-pin chips: 16F628A, 16F88, 16F1827, 18F1320)
//   RA3 without RB0         RA3  (8-, 14- and 20-pin chips: 12F1840, 16F684, 16F690)
//
// A 28-pin chip whose include file names no RE3 (18F2220) gets no MCLR pin.
std::string McLrPin(const std::string& chipName, const IncludeFile& include) {
    if (!include.hasMclrSetting) return {};
    const std::set<std::string> pins = PortPins(include);
    const auto has = [&](const char* pin) { return pins.count(pin) > 0; };
    const auto hasPort = [&](char letter) {
        return std::any_of(pins.begin(), pins.end(), [&](const std::string& pin) {
            return pin.size() == 3 && pin[0] == 'R' && pin[1] == letter;
        });
    };
    if (chipName == "16F946" && has("RE3")) return "RE3";
    if (has("GP3")) return "GP3";
    if (has("RG5")) return "RG5";
    if (has("RE3")) return "RE3";
    if (has("RB3") && !hasPort('A')) return "RB3";
    if (has("RA5") && hasPort('B') && !hasPort('C')) return "RA5";
    if (has("RA3") && !has("RB0")) return "RA3";
    return {};
}

std::vector<std::string> InputOnlyPins(const std::string& chipName, const IncludeFile& include) {
    // Only a direction register whose bits the file names tells that a pin
    // has none: the oldest files (16C64, 16C74) declare TRISA .. TRISD with no
    // bit section, and the 12-bit cores (12C508) have no TRIS register at
    // all; their pins are not input only for that.
    const std::string mclr = McLrPin(chipName, include);
    std::vector<std::string> inputOnly;
    for (const auto* port : DistinctPortSections(include)) {
        const IncludeBitSection* tris = nullptr;
        for (const auto& name : TrisNames(port->registerName))
            if (!tris) tris = include.FindSection(name);
        const RegisterBitNames names = PortPinNames(*port);
        for (int bit = 7; bit >= 0; --bit) {
            const std::string& pin = names[7 - bit];
            if (pin == "-") continue;
            const bool noTrisBit = tris && !tris->bits.empty() && std::none_of(tris->bits.begin(), tris->bits.end(),
                                                        [bit](const IncludeBit& b) { return b.bit == bit; });
            if (noTrisBit || pin == mclr) inputOnly.push_back(pin);
        }
    }
    return inputOnly;
}

}  // namespace pinforge
