#include "gui/PinUseStandIn.h"

#include "gui/PinNames.h"

namespace pinforge {

namespace {

bool IsPowerName(const std::string& name) {
    return name.rfind("VDD", 0) == 0 || name.rfind("VSS", 0) == 0 || name.rfind("AVDD", 0) == 0 ||
           name.rfind("AVSS", 0) == 0 || name.rfind("VCAP", 0) == 0 || name.rfind("VUSB", 0) == 0 ||
           name.rfind("ENVREG", 0) == 0;
}

// The serial page that sets up port `port` (1 or 2) and is ticked to be configured.
const SerialPageOptions* ConfiguredSerialPage(const HeaderOptions& options, int port) {
    for (int page : {UsartPage, Usart1Page, Usart2Page}) {
        const int pagePort = page == Usart2Page ? 2 : 1;
        if (pagePort == port && options.serial[page].configure) return &options.serial[page];
    }
    return nullptr;
}

}  // namespace

std::vector<PinState> PinStates(const ChipPins& chip, const ChipProfile&, const HeaderOptions& options,
                                const PortStore& ports) {
    std::vector<PinState> states(chip.pins.size());
    for (std::size_t i = 0; i < chip.pins.size(); ++i) {
        const Pin& pin = chip.pins[i];
        PinState& state = states[i];
        if (IsPowerName(pin.name)) {
            state.use = PinUse::Power;
            continue;
        }
        if (pin.serial != SerialRole::None) {
            if (const SerialPageOptions* page = ConfiguredSerialPage(options, pin.serialPort)) {
                const bool receive = pin.serial == SerialRole::Receive;
                if (receive ? page->receive : page->transmit) {
                    state.use = PinUse::Serial;
                    state.claimed = true;
                    state.detail = std::string(receive ? "serial receive" : "serial transmit") + " (USART" +
                                   std::to_string(pin.serialPort) + ")";
                    continue;
                }
            }
        }
        const auto port = gui::PortPinOfName(pin.name);
        if (!port) {
            if (pin.oscillator != OscillatorRole::None) state.use = PinUse::Oscillator;
            if (pin.mclr) state.use = PinUse::Mclr;
            continue;
        }
        if (!ports.PortConfigure[port->port][port->pin]) continue;
        const bool input = ports.PortTris[port->port][port->pin];
        state.use = input ? PinUse::DigitalInput : PinUse::DigitalOutput;
    }
    return states;
}

}  // namespace pinforge
