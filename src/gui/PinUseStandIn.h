#pragma once
// What each pin of a chip does under the current choices, until the core's
// pin-use model (choices/pin_claims.h) is there to say it with every claim:
// power pins, the pins of a configured serial port, the dedicated
// oscillator and master clear pins, and port pins by the Ports page's rows.

#include <string>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/chip/pin_data.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"

namespace pinforge {

enum class PinUse { Unused, DigitalInput, DigitalOutput, Analog, Serial, Oscillator, Mclr, Power };
struct PinState {
    PinUse use = PinUse::Unused;
    std::string detail;
    bool claimed = false;
};

std::vector<PinState> PinStates(const ChipPins& chip, const ChipProfile& profile, const HeaderOptions& options,
                                const PortStore& ports);

}  // namespace pinforge
