#include "core/port_store.h"

#include <algorithm>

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

void PortStore::ClearConfigure() {
    for (auto& flags : PortConfigure) flags.fill(false);
}

std::optional<PortRows> LoadPortRows(const PortStore& store, std::string_view caption) {
    const auto port = PortIdFromCaption(caption);
    if (!port) return std::nullopt;
    PortRows rows;
    for (int n = 0; n < kPinsPerPort; ++n) {
        rows[n].ticked = store.PortConfigure[*port][n];
        rows[n].input = store.PortTris[*port][n];
        rows[n].high = store.PortInitState[*port][n];
    }
    return rows;
}

void SavePortRows(PortStore& store, std::string_view caption, const PortRows& rows) {
    const auto port = PortIdFromCaption(caption);
    if (!port) return;
    for (int n = 0; n < kPinsPerPort; ++n) {
        // GPIO rows count whether shown or not; other ports only when shown.
        store.PortConfigure[*port][n] = rows[n].ticked && (*port == GPIO || rows[n].tickVisible);
        store.PortTris[*port][n] = rows[n].input;
        store.PortInitState[*port][n] = rows[n].high;
    }
}

}  // namespace pinforge
