#include "choice_options.h"

#include <algorithm>

#include "core/choices/choice_message.h"
#include "core/text/ascii.h"
#include "help_text.h"

namespace pinforge::cli {

namespace {

// The choice whose values `carrier` takes on the command line, or null.
const Choice* CarriedBy(const Choice& carrier) {
    for (const Choice& choice : Choices())
        if (choice.carrier && std::string(choice.carrier) == carrier.key) return &choice;
    return nullptr;
}

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

}  // namespace

void ChoiceOptions::AddTo(CLI::App& app, HelpFormatter& formatter) {
    for (ChoicePage page : kChoicePages) {
        for (const Choice& choice : Choices()) {
            if (choice.page != page || choice.carrier) continue;
            Bound& bound = bound_.emplace_back();
            bound.choice = &choice;
            const std::string name = ChoiceName(choice, ChoiceSource::CommandLine);
            CLI::Option* option = nullptr;
            if (const Choice* carried = CarriedBy(choice)) {
                option = app.add_option(name, bound.values, choice.help)->type_name(carried->valueType)->expected(0, -1);
            } else if (choice.kind == ChoiceKind::Flag) {
                option = app.add_flag(name, bound.flag, choice.help);
            } else if (choice.kind == ChoiceKind::Value) {
                // Given twice, the last one counts.
                option = app.add_option(name, bound.value, choice.help)
                             ->type_name(choice.valueType)
                             ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
            } else {
                // Many times, one value each time.
                option = app.add_option(name, bound.values, choice.help)->type_name(choice.valueType)->allow_extra_args(false);
            }
            bound.option = formatter.Wrapped(option->group(ChoicePageTitle(page)));
        }
    }
}

bool ChoiceOptions::AnyGiven() const {
    return std::any_of(bound_.begin(), bound_.end(), [](const Bound& b) { return b.option->count() > 0; });
}

std::optional<std::string> ChoiceOptions::HandOn(const Bound& bound, std::string& chip, bool chipGiven,
                                                 HeaderChoices& out) const {
    const Choice& carried = *CarriedBy(*bound.choice);
    for (const std::string& value : bound.values) {
        if (value.empty()) continue;  // the option alone
        if (value.find('=') != std::string::npos) {
            AddChoice(carried, value, out);
        } else if (chip.empty() && !chipGiven) {
            chip = value;
        } else {
            return ChoiceSaid(carried, value, ChoiceSource::CommandLine) + "give each setting as " +
                   carried.valueType + ", as " + WithoutBlanks(carried.example);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ChoiceOptions::Collect(std::string& chip, bool chipGiven, HeaderChoices& out) const {
    for (const Bound& bound : bound_) {
        const Choice& choice = *bound.choice;
        const bool given = bound.option->count() > 0;
        if (CarriedBy(choice)) {
            if (auto error = HandOn(bound, chip, chipGiven, out)) return error;
            out.*choice.flag = given;
        } else if (choice.kind == ChoiceKind::Flag) {
            out.*choice.flag = bound.flag;
        } else if (choice.kind == ChoiceKind::Value) {
            if (given) out.*choice.value = bound.value;
        } else {
            out.*choice.list = bound.values;
        }
    }
    for (const Choice& choice : Choices()) {
        if (!choice.namesItems) continue;
        const std::vector<std::string>& values = out.*choice.list;
        if (const auto repeat = RepeatedItem(values)) {
            const auto said = [&](std::size_t i) {
                return ChoiceName(choice, ChoiceSource::CommandLine) + " " + Echo(values[i]);
            };
            return said(repeat->second) + ": " + Echo(ItemNamed(values[repeat->second])) +
                   " is given twice (first as " + said(repeat->first) + ")";
        }
    }
    return std::nullopt;
}

}  // namespace pinforge::cli
