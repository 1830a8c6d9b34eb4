// The General page's pull-ups: a port's box with its "Enabled" or
// "Disabled" button, and "Individual Latches" with its ticks.

#include <algorithm>

#include "core/choices/apply/choice_step.h"
#include "core/text/ascii.h"

namespace pinforge::apply {

namespace {

using C = HeaderChoices;

// "it offers PORTB (and individual latches: --latches)".
std::string OfferedPullups(const ChoiceStep& s) {
    std::vector<std::string> shown;
    for (int port = 0; port < kPullupPortCount; ++port)
        if (s.offer.pullups.showPort[port]) shown.push_back(kPullupPorts[port].name);
    std::string text = shown.empty() ? "it offers no port-wide pull-ups" : "it offers " + Join(shown);
    if (s.offer.pullups.showLatches) text += " (and individual latches: " + s.Name(&C::latches) + ")";
    return text;
}

Refusal PortPullups(ChoiceStep& s) {
    for (std::size_t i = 0; i < s.c.pullups.size(); ++i) {
        const std::string& choice = s.c.pullups[i];
        auto refuse = [&](const std::string& what) { return s.Refuse(&C::pullups, choice, what, i); };
        const auto eq = choice.find('=');
        if (eq == std::string::npos) return refuse("give PORT=enabled or PORT=disabled, as PORTB=enabled");
        const std::string name = ToUpperAscii(Trim(choice.substr(0, eq)));
        const std::string state = ToLowerAscii(Trim(choice.substr(eq + 1)));
        const auto rule = std::find_if(kPullupPorts.begin(), kPullupPorts.end(),
                                       [&](const PullupPortBits& p) { return name == p.name; });
        if (rule == kPullupPorts.end())
            return refuse("the pull-up ports are PORTA, PORTB and GPIO; for the " + s.Chip() + " " +
                          OfferedPullups(s));
        const auto port = rule - kPullupPorts.begin();
        if (!s.offer.pullups.showPort[port])
            return refuse("the " + s.Chip() + " has no " + Echo(name) + " pull-up control; " + OfferedPullups(s));
        if (state != "enabled" && state != "disabled") return refuse("give enabled or disabled after the =");
        s.o.pullups[port] = {true, state == "enabled"};
    }
    return std::nullopt;
}

Refusal Latches(ChoiceStep& s) {
    if (!s.c.latches) return std::nullopt;
    auto refuse = [&](const std::string& what) { return s.Refuse(&C::latches, *s.c.latches, what); };
    const auto& items = s.offer.pullups.latchItems;
    if (!s.offer.pullups.showLatches)
        return refuse("the " + s.Chip() + " has no individual pull-up latches (no WPUA or WPUB bits)");
    const std::vector<std::string> names = SplitList(*s.c.latches);
    const bool none = names.size() == 1 && ToLowerAscii(names[0]) == "none";
    // The list says every item's tick, also over ticks made before.
    for (auto& item : s.o.latchItems) item.ticked = false;
    if (!none) {
        for (const auto& name : names) {
            const std::string upper = ToUpperAscii(name);
            const auto found = std::find_if(s.o.latchItems.begin(), s.o.latchItems.end(),
                                            [&](const HeaderOptions::LatchItem& i) { return i.text == upper; });
            if (found == s.o.latchItems.end())
                return refuse((name.empty() ? "an empty name in the list"
                                            : "the " + s.Chip() + " has no latch " + Echo(name)) +
                              "; its latches are " + Join(items) + " (or none for all off)");
            found->ticked = true;
        }
    }
    s.o.pullUpLatches = true;
    return std::nullopt;
}

}  // namespace

Refusal ApplyPullupChoices(ChoiceStep& s) {
    if (Refusal refusal = PortPullups(s)) return refusal;
    return Latches(s);
}

}  // namespace pinforge::apply
