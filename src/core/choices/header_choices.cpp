#include "core/choices/header_choices.h"

#include "core/choices/apply/choice_step.h"

namespace pinforge {

std::optional<ChoiceRefusal> ApplyChoices(const HeaderChoices& choices, ChoiceSource source, const ChipOffer& offer,
                                          const ChipProfile& profile, HeaderOptions& options, PortStore& ports) {
    using C = HeaderChoices;
    apply::ChoiceStep step{choices, offer, profile, options, ports, source};
    if (choices.adc && choices.allDigital)
        return ChoiceRefusal{step.Name(&C::adc) + " cannot be combined with " + step.Name(&C::allDigital) +
                             ": \"Configure Built-In ADC\" and \"All Analog Ports to Digital\" untick one another, so "
                             "the window never shows them ticked together (" +
                             step.Name(&C::comparatorsOff) + " goes with " + step.Name(&C::adc) + ")"};
    // The General page first: the serial pages time their rates by its
    // clock. The first refusal in this order is the one reported.
    for (auto page : {apply::ApplyGeneralChoices, apply::ApplySerialChoices, apply::ApplyPullupChoices,
                      apply::ApplyPortChoices, apply::ApplyAnalogChoices, apply::ApplyConfigChoices})
        if (auto refusal = page(step)) return refusal;
    return std::nullopt;
}

std::optional<std::string> ApplyHeaderChoices(const HeaderChoices& choices, const ChipOffer& offer,
                                              const ChipProfile& profile, HeaderOptions& options,
                                              PortStore& ports) {
    if (auto refusal = ApplyChoices(choices, ChoiceSource::CommandLine, offer, profile, options, ports))
        return refusal->message;
    return std::nullopt;
}

}  // namespace pinforge
