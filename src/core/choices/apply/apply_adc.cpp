// The ADC and Comparator pages: the two "... Ports to Digital" boxes,
// "Configure Built-In ADC" with its style, and the "PBP Defines" group.

#include <algorithm>
#include <tuple>

#include "core/choices/apply/choice_step.h"
#include "core/choices/couplings.h"
#include "core/text/ascii.h"

namespace pinforge::apply {

namespace {

using C = HeaderChoices;

// A box ticked as a click ticks it: the others follow (couplings.h).
void Tick(ChoiceStep& s, AnalogBox box) { SetAnalogBoxes(s.o, SetAnalogBox(AnalogBoxesOf(s.o), box, true)); }

// Either box is in reach from either page.
Refusal Digital(ChoiceStep& s) {
    for (auto [given, field, box] :
         {std::tuple{s.c.allDigital, &C::allDigital, AnalogBox::AdcAllAnalog},
          std::tuple{s.c.comparatorsOff, &C::comparatorsOff, AnalogBox::CompAllAnalog}}) {
        if (!given) continue;
        if (!s.offer.adcPage && !s.offer.comparatorPage)
            return s.Refuse(field, "", "the " + s.Chip() + " has neither an ADC nor a Comparator page");
        Tick(s, box);
    }
    return std::nullopt;
}

Refusal NoMergeRefusal(const ChoiceStep& s) {
    return s.Refuse(&C::noMerge, "", "it applies only with " + s.Name(&C::adc) + " registers");
}

Refusal AdcStyle(ChoiceStep& s) {
    if (!s.c.adc) {
        if (!s.c.noMerge) return std::nullopt;
        if (!RegistersStyle(s)) return NoMergeRefusal(s);
        s.o.adcTabOnShow = false;
        return std::nullopt;
    }
    if (Refusal refusal = NeedAdcPage(s, &C::adc, *s.c.adc)) return refusal;
    if (!DefinesStyle(s) && !RegistersStyle(s))
        return s.Refuse(&C::adc, *s.c.adc, "give defines (\"PBP Defines\") or registers (\"Set Registers Directly\")");
    Tick(s, AnalogBox::ConfigureAdc);
    s.o.pbpDefines = DefinesStyle(s);
    s.o.setRegistersDirectly = RegistersStyle(s);
    if (s.c.noMerge && !RegistersStyle(s)) return NoMergeRefusal(s);
    // "Configure" pressed with the ADC page on show folds the register bits.
    s.o.adcTabOnShow = RegistersStyle(s) && !s.c.noMerge;
    return std::nullopt;
}

// A choice of the "PBP Defines" group needs the ADC page and that style.
Refusal NeedDefines(const ChoiceStep& s, std::optional<std::string> C::*field) {
    const std::string& value = *(s.c.*field);
    if (Refusal refusal = NeedAdcPage(s, field, value)) return refusal;
    if (DefinesStyle(s)) return std::nullopt;
    return s.Refuse(field, value, "it takes effect only with " + s.Name(&C::adc) + " defines (\"PBP Defines\")");
}

Refusal Resolution(ChoiceStep& s) {
    if (Refusal refusal = NeedDefines(s, &C::adcBits)) return refusal;
    std::vector<std::string> offered = {"8"};
    if (s.offer.resolution.show10) offered.push_back("10");
    if (s.offer.resolution.show12) offered.push_back("12");
    const std::string value = Trim(*s.c.adcBits);
    if (std::find(offered.begin(), offered.end(), value) == offered.end())
        return s.Refuse(&C::adcBits, *s.c.adcBits, "the " + s.Chip() + " offers " + JoinOr(offered) + " bit");
    s.o.resolution = value == "8" ? AdcResolution::Bits8 : value == "10" ? AdcResolution::Bits10 : AdcResolution::Bits12;
    return std::nullopt;
}

Refusal ApplyAdcClock(ChoiceStep& s) {
    if (Refusal refusal = NeedDefines(s, &C::adcClock)) return refusal;
    const auto& items = s.offer.adc.clockSources;
    if (items.empty())
        return s.Refuse(&C::adcClock, *s.c.adcClock, "the " + s.Chip() + " has no clock-source list (no ADCS bits)");
    const int index = FindCode(items, Trim(*s.c.adcClock));
    if (index < 0)
        return s.Refuse(&C::adcClock, *s.c.adcClock, "the clock sources of the " + s.Chip() + " are " + Join(items));
    s.o.pbpClockIndex = index;
    return std::nullopt;
}

Refusal SampleTime(ChoiceStep& s) {
    if (Refusal refusal = NeedDefines(s, &C::adcSample)) return refusal;
    const std::string value = Trim(*s.c.adcSample);
    // The list's items are the numbers in plain decimal.
    const bool digits = !value.empty() && value.size() <= 3 &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                        (value == "0" || value[0] != '0');
    if (!digits || std::stoi(value) < kSampleTimeMin || std::stoi(value) > kSampleTimeMax)
        return s.Refuse(&C::adcSample, *s.c.adcSample,
                        "the sample times run from " + std::to_string(kSampleTimeMin) + " to " +
                            std::to_string(kSampleTimeMax) + " (microseconds, no leading zeros)");
    s.o.sampleTime = value;
    return std::nullopt;
}

}  // namespace

bool DefinesStyle(const ChoiceStep& s) {
    return s.c.adc ? ToLowerAscii(Trim(*s.c.adc)) == "defines" : s.o.configureAdc && s.o.pbpDefines;
}
bool RegistersStyle(const ChoiceStep& s) {
    return s.c.adc ? ToLowerAscii(Trim(*s.c.adc)) == "registers" : s.o.configureAdc && !s.o.pbpDefines;
}

std::string CodeOf(const std::string& item) { return item.substr(0, item.find(' ')); }

int FindCode(const std::vector<std::string>& items, const std::string& code) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (CodeOf(items[i]) == code) return static_cast<int>(i);
    return -1;
}

std::string CodeRange(const std::vector<std::string>& items) {
    return "from " + CodeOf(items.front()) + " to " + CodeOf(items.back());
}

Refusal ApplyAnalogChoices(ChoiceStep& s) {
    if (Refusal refusal = Digital(s)) return refusal;
    if (Refusal refusal = AdcStyle(s)) return refusal;
    if (s.c.adcBits)
        if (Refusal refusal = Resolution(s)) return refusal;
    if (s.c.adcClock)
        if (Refusal refusal = ApplyAdcClock(s)) return refusal;
    if (s.c.adcSample)
        if (Refusal refusal = SampleTime(s)) return refusal;
    return ApplyAdcRegisterChoices(s);
}

}  // namespace pinforge::apply
