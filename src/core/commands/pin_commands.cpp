#include "core/commands/pin_commands.h"

#include "core/choices/choice_warnings.h"
#include "core/choices/pin_claims.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

std::string UseText(const PinState& state) { return state.detail.empty() ? std::string("unused") : state.detail; }

std::string Line(const std::string& number, const Pin& pin, const PinState& state) {
    return number + "\t" + pin.name + "\t" + pin.label() + "\t" + UseText(state);
}

}  // namespace

CommandResult PinListFor(const std::string& databasePath, const std::string& chipName,
                         const std::optional<std::string>& package, const HeaderChoices& choices) {
    SelectedChip chip;
    const bool configuration = choices.config || !choices.configSettings.empty() || choices.internal;
    SelectChipByName(databasePath, chipName, chip, configuration, true);
    if (chip.error) return CommandFailed(*chip.error);
    if (chip.selection.pinDataError) return CommandFailed("cannot read the pin data: " + *chip.selection.pinDataError);
    if (!chip.profile.Pins) return CommandFailed("the pin data has no record of the " + chip.selection.upperName);
    const ChipPins& pins = *chip.profile.Pins;

    const Package* chosen = pins.defaultPackage();
    if (package) {
        chosen = nullptr;
        for (const Package& p : pins.packages)
            if (ToUpperAscii(p.name) == ToUpperAscii(Trim(*package))) chosen = &p;
        if (!chosen) {
            std::vector<std::string> names;
            for (const Package& p : pins.packages) names.push_back(p.name);
            return CommandFailed("--package " + *package + ": the " + chip.selection.upperName +
                          (names.empty() ? std::string(" has no package in the pin data")
                                         : " comes in " + JoinOr(names)));
        }
    }

    const ChipOffer offer = OfferAfterChipSelection(chip.selection, chip.profile);
    HeaderOptions options = OptionsAfterChipSelection(chip.selection.upperName, offer);
    if (auto error = ApplyHeaderChoices(choices, offer, chip.profile, options, chip.ports)) return CommandFailed(*error);
    const std::vector<PinState> states = PinStates(pins, chip.profile, options, chip.ports);

    CommandResult result;
    if (!chosen) {
        for (std::size_t i = 0; i < pins.pins.size(); ++i) result.lines.push_back(Line("-", pins.pins[i], states[i]));
    } else {
        for (const PackagePin& at : chosen->pins)
            for (std::size_t i = 0; i < pins.pins.size(); ++i)
                if (pins.pins[i].name == at.pin) result.lines.push_back(Line(std::to_string(at.number), pins.pins[i], states[i]));
    }
    result.warnings = ChoiceWarnings(chip.profile, offer, options, chip.ports);
    return result;
}

}  // namespace pinforge
