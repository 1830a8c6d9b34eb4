#include "core/header/header_warnings.h"

#include <algorithm>

#include "core/chip/internal_clock.h"
#include "core/chip/osc_limit.h"
#include "core/choices/adc_clock.h"
#include "core/choices/clock_config.h"
#include "core/choices/config_warnings.h"

namespace pinforge {

std::vector<std::string> HeaderWarnings(const ChipProfile& profile, const ChipOffer& offer,
                                        const HeaderOptions& options, const PortStore& ports) {
    std::vector<std::string> warnings;
    auto add = [&warnings](std::string line) {
        if (std::find(warnings.begin(), warnings.end(), line) == warnings.end()) warnings.push_back(std::move(line));
    };
    if (options.oscSpeed)
        if (auto warning = OscSpeedWarning(profile.MaxMhz, offer.chipName, options.oscSpeedIndex))
            add(std::move(*warning));
    if (auto warning = AdcClockWarning(options, offer)) add(std::move(*warning));
    const bool configWritten = options.writeConfiguration && !options.configuration.empty();
    if (configWritten || options.internalOscillator)
        for (auto& line : clock::InternalClockWarnings(offer.chipName, options.configuration, options.configChoices,
                                                       !offer.internalSpeeds.empty(), options.internalOscillator,
                                                       clock::ItemMhz(options.oscSpeedIndex)))
            add(std::move(line));
    if (configWritten)
        for (auto& line : ConfigWarnings(options.configuration, options.configChoices, OscillatorSpeedMHz(options),
                                         profile, ports))
            add(std::move(line));
    return warnings;
}

}  // namespace pinforge
