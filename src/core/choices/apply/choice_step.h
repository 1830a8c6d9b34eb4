#pragma once
// What the appliers of every page work on: the choices given, what the
// window offers for the chip, and the state the choices change as clicking
// the controls would; their messages are worded for where the choices came
// from (choice_message.h). One applier per page, run in the order of
// ApplyChoices.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/choices/chip_offer.h"
#include "core/choices/choice_message.h"
#include "core/choices/choice_table.h"
#include "core/choices/header_choices.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"

namespace pinforge::apply {

using Refusal = std::optional<ChoiceRefusal>;

struct ChoiceStep {
    const HeaderChoices& c;
    const ChipOffer& offer;
    const ChipProfile& profile;
    HeaderOptions& o;
    PortStore& ports;
    ChoiceSource source;

    const std::string& Chip() const { return offer.chipName; }

    // The choice's name as its source gives it: "--osc" or "osc".
    template <typename Field>
    std::string Name(Field HeaderChoices::*field) const {
        return ChoiceName(ChoiceOf(field), source);
    }
    // "--osc 7: " + what, blamed on that value (the index-th of a list).
    template <typename Field>
    Refusal Refuse(Field HeaderChoices::*field, const std::string& value, const std::string& what,
                   std::size_t index = 0) const {
        const Choice& choice = ChoiceOf(field);
        return ChoiceRefusal{ChoiceSaid(choice, value, source) + what, &choice, index};
    }
    // A message of its own, blamed on the choice.
    template <typename Field>
    Refusal Blame(Field HeaderChoices::*field, std::string message) const {
        return ChoiceRefusal{std::move(message), &ChoiceOf(field), 0};
    }
};

// The pages' appliers.
Refusal ApplyGeneralChoices(ChoiceStep& step);   // osc, internal, bootloader
Refusal ApplySerialChoices(ChoiceStep& step);    // serial
Refusal ApplyPullupChoices(ChoiceStep& step);    // pullups, latches
Refusal ApplyPortChoices(ChoiceStep& step);      // port, then pin
Refusal ApplyAnalogChoices(ChoiceStep& step);    // the ADC and Comparator pages, then:
Refusal ApplyAdcRegisterChoices(ChoiceStep& step);  // analog, adc-config, and the register bits
Refusal ApplyConfigChoices(ChoiceStep& step);    // config, config-setting

// --- Helpers of the ADC appliers ---

// The style given, else the one the state already has (choices applied on
// top of a set-up file).
bool DefinesStyle(const ChoiceStep& step);
bool RegistersStyle(const ChoiceStep& step);

// A choice of the converter's set-up ("Configure Built-In ADC" and its
// group) needs a converter.
template <typename Field>
Refusal NeedAdcPage(const ChoiceStep& s, Field HeaderChoices::*field, const std::string& value) {
    if (s.offer.adcSetup) return std::nullopt;
    if (s.offer.adcPage)
        return s.Refuse(field, value,
                        "the " + s.Chip() + " has no converter; its ADC page offers \"All Analog Ports to Digital\" only (" +
                            s.Name(&HeaderChoices::allDigital) + ")");
    return s.Refuse(field, value, "the " + s.Chip() + " has no ADC page");
}


// The code at the start of a list item: "011" of "011 = FRC", "0110" of "0110 (6)".
std::string CodeOf(const std::string& item);
// The position of the item whose code is `code`, or -1.
int FindCode(const std::vector<std::string>& items, const std::string& code);
// "from 000 to 111" for a list of code entries.
std::string CodeRange(const std::vector<std::string>& items);

}  // namespace pinforge::apply
