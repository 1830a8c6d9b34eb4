// The ADC page's "Set Registers Directly" group (the analog check list or
// the configuration code) and the register-bit boxes, which write their
// lines whatever the style, as they do in the window.

#include "core/chip/analog_select.h"
#include "core/choices/apply/choice_step.h"
#include "core/text/ascii.h"

namespace pinforge::apply {

namespace {

using C = HeaderChoices;

// A choice of the "Set Registers Directly" group needs the ADC page and
// that style.
Refusal NeedRegisters(const ChoiceStep& s, std::optional<std::string> C::*field) {
    const std::string& value = *(s.c.*field);
    if (Refusal refusal = NeedAdcPage(s, field, value)) return refusal;
    if (RegistersStyle(s)) return std::nullopt;
    return s.Refuse(field, value,
                    "it takes effect only with " + s.Name(&C::adc) + " registers (\"Set Registers Directly\")");
}

bool CheckListShown(const ChoiceStep& s) {
    return s.offer.adc.showCheckList.value_or(false) && !s.offer.adc.checkItems.empty();
}
bool CodeListShown(const ChoiceStep& s) {
    return !s.offer.adc.showCheckList.value_or(true) && !s.offer.adc.configCodes.empty();
}

// The check list's items as a choice names them: "AN0", "RB1".
std::vector<std::string> AnalogPins(const ChoiceStep& s) {
    std::vector<std::string> names;
    for (const auto& item : s.offer.adc.analogItems) names.push_back(item.name);
    return names;
}

// "AN0 (RA0), AN1 (RA1), RB1": what the check list offers, by channel and pin.
std::string OfferedItems(const ChoiceStep& s) {
    std::vector<std::string> texts;
    for (const auto& item : s.offer.adc.analogItems) texts.push_back(AnalogItemShortText(item));
    return Join(texts);
}

// Why no item is `name`, which names no item of the list.
std::string NoSuchItem(const ChoiceStep& s, const std::string& name) {
    if (name.empty()) return "an empty name in the list; it offers " + OfferedItems(s) + " (or none)";
    const std::string upper = ToUpperAscii(name);
    // A pin is found by the pin data unless its select names it.
    if (PortPinNamed(upper) && s.offer.pinDataError)
        return "the pins of the " + s.Chip() + " are not known, since the pin data cannot be read (" +
               *s.offer.pinDataError + "); its check list offers " + OfferedItems(s) + " (or none)";
    const char* what = upper.rfind("AN", 0) == 0 && upper.size() > 2 ? "channel " : PortPinNamed(upper) ? "pin " : "";
    return "the check list of the " + s.Chip() + " has no " + what + Echo(name) + "; it offers " + OfferedItems(s) +
           " (or none)";
}

Refusal Analog(ChoiceStep& s) {
    if (Refusal refusal = NeedRegisters(s, &C::analog)) return refusal;
    auto refuse = [&](const std::string& what) { return s.Refuse(&C::analog, *s.c.analog, what); };
    if (!CheckListShown(s))
        return refuse("the " + s.Chip() + " has no analog check list" +
                      (CodeListShown(s) ? "; it takes a configuration code (" + s.Name(&C::adcConfig) + ", " +
                                              CodeRange(s.offer.adc.configCodes) + ")"
                                        : std::string()));
    const std::vector<std::string> names = SplitList(*s.c.analog);
    s.o.analogTicks.assign(s.o.analogTicks.size(), false);
    if (names.size() == 1 && ToLowerAscii(names[0]) == "none") return std::nullopt;
    for (const auto& name : names) {
        const std::vector<std::size_t> found = FindAnalogItems(s.offer.adc, name);
        bool any = false;
        for (std::size_t i : found)
            if (i < s.o.analogTicks.size()) s.o.analogTicks[i] = any = true;
        if (!any) return refuse(NoSuchItem(s, name));
    }
    return std::nullopt;
}

Refusal ConfigCode(ChoiceStep& s) {
    if (Refusal refusal = NeedRegisters(s, &C::adcConfig)) return refusal;
    auto refuse = [&](const std::string& what) { return s.Refuse(&C::adcConfig, *s.c.adcConfig, what); };
    if (!CodeListShown(s))
        return refuse("the " + s.Chip() + " has no configuration codes" +
                      (CheckListShown(s) ? "; it ticks analog pins instead (" + s.Name(&C::analog) + " " +
                                               Join(AnalogPins(s), ",") + ")"
                                         : std::string()));
    const auto& items = s.offer.adc.configCodes;
    const int index = FindCode(items, Trim(*s.c.adcConfig));
    if (index < 0) return refuse("the configuration codes of the " + s.Chip() + " run " + CodeRange(items));
    s.o.adcConfigText = items[index];
    return std::nullopt;
}

Refusal Channel(ChoiceStep& s) {
    if (Refusal refusal = NeedAdcPage(s, &C::channel, *s.c.channel)) return refusal;
    auto refuse = [&](const std::string& what) { return s.Refuse(&C::channel, *s.c.channel, what); };
    const auto& items = s.offer.adc.channelCodes;
    if (items.empty()) return refuse("the " + s.Chip() + " has no channel-select bits (CHS)");
    const int index = FindCode(items, Trim(*s.c.channel));
    if (index < 0) return refuse("the channel codes of the " + s.Chip() + " run " + CodeRange(items));
    s.o.channelSelect = true;
    s.o.channelText = items[index];
    return std::nullopt;
}

Refusal ClockCode(ChoiceStep& s) {
    if (Refusal refusal = NeedAdcPage(s, &C::clockCode, *s.c.clockCode)) return refusal;
    auto refuse = [&](const std::string& what) { return s.Refuse(&C::clockCode, *s.c.clockCode, what); };
    const auto& items = s.offer.adc.clockSources;
    if (items.empty()) return refuse("the " + s.Chip() + " has no clock-source list (no ADCS bits)");
    const int index = FindCode(items, Trim(*s.c.clockCode));
    if (index < 0) return refuse("the clock sources of the " + s.Chip() + " are " + Join(items));
    s.o.mpasmClock = true;
    s.o.mpasmClockText = items[index];
    return std::nullopt;
}

Refusal InitialState(ChoiceStep& s) {
    if (Refusal refusal = NeedAdcPage(s, &C::adcOn, *s.c.adcOn)) return refusal;
    auto refuse = [&](const std::string& what) { return s.Refuse(&C::adcOn, *s.c.adcOn, what); };
    const std::string value = ToLowerAscii(Trim(*s.c.adcOn));
    if (value != "on" && value != "off") return refuse("give on or off");
    if (!s.profile.AdonBit.Present)
        return refuse("the record of the " + s.Chip() + " names no ADON bit, so there is no line to write");
    s.o.adcInitialState = true;
    s.o.adcOnText = value == "on" ? "On" : "Off";
    return std::nullopt;
}

Refusal Justification(ChoiceStep& s) {
    if (Refusal refusal = NeedAdcPage(s, &C::justify, *s.c.justify)) return refusal;
    auto refuse = [&](const std::string& what) { return s.Refuse(&C::justify, *s.c.justify, what); };
    if (!s.offer.justification) return refuse("the " + s.Chip() + " has no Justification choice (no ADFM bit)");
    const std::string value = ToLowerAscii(Trim(*s.c.justify));
    if (value != "left" && value != "right") return refuse("give left or right");
    s.o.justification = true;
    s.o.justifyLeft = value == "left";
    return std::nullopt;
}

}  // namespace

Refusal ApplyAdcRegisterChoices(ChoiceStep& s) {
    const std::pair<std::optional<std::string> C::*, Refusal (*)(ChoiceStep&)> steps[] = {
        {&C::analog, Analog},     {&C::adcConfig, ConfigCode}, {&C::channel, Channel},
        {&C::clockCode, ClockCode}, {&C::adcOn, InitialState},  {&C::justify, Justification},
    };
    for (const auto& [field, step] : steps)
        if (s.c.*field)
            if (Refusal refusal = step(s)) return refusal;
    return std::nullopt;
}

}  // namespace pinforge::apply
