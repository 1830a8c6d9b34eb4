#pragma once
// The header for a selected chip, with options taken from the fuzz input.

#include <cstdint>
#include <string>
#include <vector>

#include "core/choices/chip_selection.h"
#include "core/header/header_generator.h"

namespace pinforge::fuzz {

// Ticks options by the flags, as a user could in the window, and writes the
// header: every list choice is an entry the ADC tab offers.
inline std::vector<std::string> HeaderFor(const ChipSelection& selection, const ChipProfile& profile,
                                          PortStore ports, std::uint32_t flags) {
    auto bit = [&](int n) { return (flags >> n & 1) != 0; };
    HeaderOptions o;
    o.oscSpeed = bit(0);
    o.oscSpeedIndex = static_cast<int>(flags % kOscSpeedItems.size());
    o.bootloader = bit(1);
    for (int port = 0; port < kPullupPortCount; ++port) o.pullups[port] = {bit(2 + port), bit(2 + port)};
    o.adcTabVisible = selection.report.showAdcTab;
    o.adcTabOnShow = bit(5);
    o.configureAdc = bit(6);
    o.pbpDefines = !bit(7);
    o.setRegistersDirectly = bit(7);
    o.resolution = static_cast<AdcResolution>(flags >> 8 & 3);
    o.pbpClockIndex = selection.adc.clockSources.empty() ? -1 : 0;
    for (std::size_t i = 0; i < selection.adc.checkItems.size(); ++i) o.analogTicks.push_back(bit(10 + i % 20));
    if (!selection.adc.configCodes.empty())
        o.adcConfigText = selection.adc.configCodes[flags % selection.adc.configCodes.size()];
    o.channelSelect = bit(11);
    if (!selection.adc.channelCodes.empty())
        o.channelText = selection.adc.channelCodes[flags % selection.adc.channelCodes.size()];
    o.mpasmClock = bit(12);
    if (!selection.adc.clockSources.empty()) o.mpasmClockText = selection.adc.clockSources.front();
    o.adcInitialState = bit(13);
    o.adcOnText = bit(14) ? "On" : "Off";
    o.justification = bit(15);
    o.justifyLeft = bit(16);
    o.adcAllAnalog = bit(17);
    o.compAllAnalog = bit(18);
    for (int port = 0; port < kPortCount; ++port)
        for (int pin = 0; pin < kPinsPerPort; ++pin) {
            const int n = (port * kPinsPerPort + pin) % 32;
            ports.PortConfigure[port][pin] = bit(n) && profile.PortPins[port][pin];
            ports.PortTris[port][pin] = bit((n + 7) % 32);
            ports.PortInitState[port][pin] = bit((n + 13) % 32);
        }
    return GenerateHeader(profile, ports, o);
}

}  // namespace pinforge::fuzz
