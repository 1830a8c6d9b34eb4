#include "core/chip/ports.h"

#include <algorithm>
#include <array>

namespace pinforge {

namespace {
constexpr std::array<const char*, kPortCount> kPortNames = {
    "PORTA", "PORTB", "PORTC", "PORTD", "PORTE", "PORTF",
    "PORTG", "PORTH", "PORTI", "PORTJ", "GPIO"};
}

const char* PortName(int port) {
    return port >= 0 && port < kPortCount ? kPortNames[port] : "";
}

std::optional<int> PortIdFromCaption(std::string_view caption) {
    for (int p = 0; p < kPortCount; ++p)
        if (caption == kPortNames[p]) return p;
    return std::nullopt;
}

std::vector<std::string> PortSetupTabs(const std::vector<std::string>& namedTabs) {
    const bool gpio = std::find(namedTabs.begin(), namedTabs.end(), "GPIO") != namedTabs.end();
    const bool portA = std::find(namedTabs.begin(), namedTabs.end(), "PORTA") != namedTabs.end();
    if (gpio && portA) return {"PORTA"};
    return namedTabs;
}

}  // namespace pinforge
