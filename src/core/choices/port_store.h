#pragma once
// The user's choices for every pin of every port: configure or not, Input or
// Output, High or Low. The Ports page shows one port at a time in eight rows;
// LoadPortRows and SavePortRows move the choices between rows and store.

#include <array>
#include <optional>
#include <string_view>

#include "core/chip/ports.h"

namespace pinforge {

struct PortStore {
    // Flags 0-7: pin to be configured; flag 8: the chip has the port.
    std::array<std::array<bool, 9>, kPortCount> PortConfigure{};
    std::array<std::array<bool, 8>, kPortCount> PortTris{};       // set = Input
    std::array<std::array<bool, 8>, kPortCount> PortInitState{};  // set = High

    // What chip selection does: every configure flag and port-present flag
    // cleared; directions and initial states stay.
    void ClearConfigure();
    bool PortPresent(int port) const { return PortConfigure[port][kPortPresentFlag]; }
};

// One port row as the Ports page shows it.
struct PortRow {
    bool ticked = false;        // the row's check box
    bool tickVisible = false;   // the check box's own visibility setting
    bool input = false;         // the Input button is checked
    bool high = false;          // the High button is checked
};
using PortRows = std::array<PortRow, kPinsPerPort>;

// Rows for the port named by `caption`; nullopt when it names no port (the
// rows then keep their state). `tickVisible` is left false.
std::optional<PortRows> LoadPortRows(const PortStore& store, std::string_view caption);

// Writes the rows into the store for the port named by `caption`. A ticked box
// of a hidden row counts as not configured, except on GPIO. Directions and
// states are saved for all eight rows. The port-present flag is never written.
void SavePortRows(PortStore& store, std::string_view caption, const PortRows& rows);

}  // namespace pinforge
