#include "core/commands/chip_commands.h"

#include "core/choices/adc_clock.h"
#include "core/choices/chip_offer.h"

#include "core/chip/osc_limit.h"
#include "core/header/header_generator.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

std::string ReadError(const std::string& error) { return "cannot read the chip database: " + error; }

}  // namespace

CommandResult ListChips(const std::string& databasePath) {
    CommandResult result;
    ChipList list = LoadChipList(databasePath);
    if (list.error)
        result.error = ReadError(*list.error);
    else
        result.lines = std::move(list.names);
    return result;
}

CommandResult ChipInfo(const std::string& databasePath, const std::string& chipName) {
    CommandResult result;
    SelectedChip chip;
    SelectChipByName(databasePath, chipName, chip);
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
    SelectChipByName(databasePath, chipName, chip, configuration);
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
    if (options.oscSpeed)
        if (auto warning = OscSpeedWarning(chip.profile.MaxMhz, offer.chipName, options.oscSpeedIndex))
            result.warnings.push_back(*warning);
    if (auto warning = AdcClockWarning(options, offer)) result.warnings.push_back(*warning);
    return result;
}

}  // namespace pinforge
