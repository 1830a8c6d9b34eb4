// The General page's choices: "Oscillator Speed", "Internal Oscillator" and
// "Using Bootloader".

#include <algorithm>

#include "core/chip/osc_speeds.h"
#include "core/choices/apply/choice_step.h"
#include "core/choices/clock_config.h"
#include "core/text/ascii.h"

namespace pinforge::apply {

namespace {

using C = HeaderChoices;

// "Internal Oscillator" offers only the speeds the oscillator reaches.
Refusal Internal(ChoiceStep& s) {
    if (!s.c.internal) return std::nullopt;
    if (s.offer.internalSpeeds.empty())
        return s.Refuse(&C::internal, "",
                        "the " + s.Chip() +
                            " has no internal oscillator that Pinforge can set up (\"Internal Oscillator\" is not "
                            "offered)");
    std::vector<std::string> reached;
    for (int index : s.offer.internalSpeeds) reached.push_back(OscSpeedValue(index));
    if (!s.c.osc)
        return s.Refuse(&C::internal, "",
                        "give the speed with " + s.Name(&C::osc) + "; the internal oscillator of the " + s.Chip() +
                            " reaches " + Join(reached) + " (MHz)");
    const auto& speeds = s.offer.internalSpeeds;
    if (std::find(speeds.begin(), speeds.end(), s.o.oscSpeedIndex) == speeds.end())
        return s.Refuse(&C::osc, *s.c.osc,
                        "the internal oscillator of the " + s.Chip() + " reaches " + Join(reached) + " (MHz)");
    s.o.internalOscillator = true;
    // Ticking the box pre-selects an internal option of the oscillator
    // setting; a configuration setting, applied later, has the last word.
    clock::ChooseForInternalOscillator(s.Chip(), s.offer.configuration, s.o.configChoices,
                                       OscSpeedWholeMhz(s.o.oscSpeedIndex));
    return std::nullopt;
}

}  // namespace

Refusal ApplyGeneralChoices(ChoiceStep& s) {
    if (s.c.osc) {
        const std::optional<int> index = FindOscSpeed(*s.c.osc);
        if (!index)
            return s.Refuse(&C::osc, *s.c.osc, "\"Oscillator Speed\" offers " + Join(OscSpeedValues()) + " (MHz)");
        s.o.oscSpeed = true;
        s.o.oscSpeedIndex = *index;
    }
    if (Refusal refusal = Internal(s)) return refusal;
    if (s.c.bootloader) s.o.bootloader = true;
    return std::nullopt;
}

}  // namespace pinforge::apply
