#include "core/choices/port_store.h"

namespace pinforge {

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
