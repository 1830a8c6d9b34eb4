#include "core/choices/adc_clock.h"

#include "core/chip/adc_timing.h"
#include "core/choices/pbp_clock.h"

namespace pinforge {

std::optional<std::string> ChosenAdcClockItem(const HeaderOptions& options, const ChipOffer& offer) {
    const bool configured = options.adcTabVisible && options.configureAdc;
    const auto& items = offer.adc.clockSources;
    if (configured && options.pbpDefines && options.pbpClockIndex >= 0 &&
        options.pbpClockIndex < static_cast<int>(items.size()))
        return items[static_cast<std::size_t>(options.pbpClockIndex)];
    if (options.mpasmClock && !options.mpasmClockText.empty()) return options.mpasmClockText;
    return std::nullopt;
}

std::optional<std::string> AdcClockWarning(const HeaderOptions& options, const ChipOffer& offer) {
    const auto item = ChosenAdcClockItem(options, offer);
    if (!item) return std::nullopt;
    return TadWarning(offer.chipName, *item, PbpClockFor(options).hz / 1e6);
}

}  // namespace pinforge
