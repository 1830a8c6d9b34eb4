#include "core/commands/chip_commands.h"

#include "core/choices/choice_warnings.h"
#include "core/choices/chip_offer.h"

#include "core/header/header_generator.h"
#include "core/text/ascii.h"

namespace pinforge {

CommandResult ListChips(const std::string& databasePath) {
    CommandResult result;
    ChipList list = LoadChipList(databasePath);
    if (list.error)
        result.error = DatabaseReadMessage(*list.error);
    else
        result.lines = std::move(list.names);
    return result;
}

CommandResult ChipInfo(const std::string& databasePath, const std::string& chipName) {
    CommandResult result;
    SelectedChip chip;
    // The facts need no configuration words: the file that holds them is five
    // times the database.
    SelectChipByName(databasePath, chipName, chip, false, false);
    if (chip.error)
        result.error = chip.error;
    else
        result.lines = chip.selection.report.infoLines;
    return result;
}

CommandResult HeaderForChoices(const std::string& databasePath, const std::string& chipName,
                               const HeaderChoices& choices) {
    CommandResult result;
    SelectedChip chip;
    // The configuration file, five times the database, is read only for the
    // choices that use its words: the Config page's and the internal
    // oscillator's (which pre-selects a configuration option).
    const bool configuration = choices.config || !choices.configSettings.empty() || choices.internal;
    // The pin data likewise, for the choices that claim a pin (a serial
    // port, the Config page's oscillator and MCLR) or name the analog items.
    const bool pins = configuration || !choices.serial.empty() || choices.analog.has_value();
    SelectChipByName(databasePath, chipName, chip, configuration, pins);
    if (chip.error) {
        result.error = chip.error;
        return result;
    }
    const ChipOffer offer = OfferAfterChipSelection(chip.selection, chip.profile);
    HeaderOptions options = OptionsAfterChipSelection(chip.selection.upperName, offer);
    if (auto error = ApplyHeaderChoices(choices, offer, chip.profile, options, chip.ports)) {
        result.error = error;
        return result;
    }
    result.lines = GenerateHeader(chip.profile, chip.ports, options);
    result.warnings = ChoiceWarnings(chip.profile, offer, options, chip.ports);
    return result;
}

}  // namespace pinforge
