// The Config page's choices: "Write Configuration" and each row's option.

#include "core/chip/osc_speeds.h"
#include "core/choices/apply/choice_step.h"
#include "core/choices/clock_config.h"
#include "core/choices/config_choices.h"

namespace pinforge::apply {

Refusal ApplyConfigChoices(ChoiceStep& s) {
    using C = HeaderChoices;
    if (!s.c.config && s.c.configSettings.empty()) return std::nullopt;
    const auto blamed = s.c.config ? &C::config : nullptr;
    auto blame = [&](std::string message) {
        return blamed ? s.Blame(blamed, std::move(message)) : s.Blame(&C::configSettings, std::move(message));
    };
    if (s.offer.configurationError)
        return blame("cannot read the configuration words: " + *s.offer.configurationError);
    if (s.offer.configuration.empty())
        return blame(NoConfigurationWords(s.Chip()) + ", so the Config page has no rows");
    // A crystal speed pre-selects the crystal option that runs it, as the
    // window's speed list does; a setting named here wins over it.
    if (s.c.config && s.o.oscSpeed && !s.o.internalOscillator)
        clock::ChooseCrystalForSpeed(s.offer.configuration, s.o.configChoices, OscSpeedMhz(s.o.oscSpeedIndex));
    for (std::size_t i = 0; i < s.c.configSettings.size(); ++i) {
        const std::string& setting = s.c.configSettings[i];
        if (auto error = ApplyConfigChoice(s.offer.configuration, setting, s.o.configChoices))
            return s.Refuse(&C::configSettings, setting, *error, i);
    }
    if (s.c.config) s.o.writeConfiguration = true;
    return std::nullopt;
}

}  // namespace pinforge::apply
