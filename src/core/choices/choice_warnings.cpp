#include "core/choices/choice_warnings.h"

#include "core/chip/internal_clock.h"
#include "core/chip/osc_limit.h"
#include "core/choices/adc_clock.h"
#include "core/choices/clock_config.h"
#include "core/choices/config_warnings.h"
#include "core/choices/pin_claims.h"

namespace pinforge {

std::vector<std::string> ChoiceWarnings(const ChipProfile& profile, const ChipOffer& offer,
                                        const HeaderOptions& options, const PortStore& ports) {
    std::vector<std::string> warnings;
    if (options.oscSpeed)
        if (auto warning = OscSpeedWarning(profile.MaxMhz, offer.chipName, options.oscSpeedIndex))
            warnings.push_back(*warning);
    if (options.writeConfiguration && !options.configuration.empty()) {
        for (auto& line : ConfigWarnings(options.configuration, options.configChoices, OscillatorSpeedMHz(options),
                                         profile, ports))
            warnings.push_back(line);
        for (auto& line : clock::InternalClockWarnings(offer.chipName, options.configuration, options.configChoices,
                                                       !offer.internalSpeeds.empty(), options.internalOscillator,
                                                       clock::ItemMhz(options.oscSpeedIndex)))
            warnings.push_back(line);
    }
    if (auto warning = AdcClockWarning(options, offer)) warnings.push_back(*warning);
    for (auto& line : PinClaimWarnings(profile, options, ports)) warnings.push_back(line);
    if (auto warning = PinDataWarning(offer.pinDataError, options)) warnings.push_back(*warning);
    return warnings;
}

}  // namespace pinforge
