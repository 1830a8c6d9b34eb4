#include "core/commands/config_commands.h"

#include "core/choices/config_choices.h"

namespace pinforge {

CommandResult ConfigListFor(const std::string& databasePath, const std::string& chipName) {
    CommandResult result;
    SelectedChip chip;
    SelectChipByName(databasePath, chipName, chip, true, false);
    if (chip.error) {
        result.error = chip.error;
        return result;
    }
    const ConfigLookup& lookup = chip.selection.configuration;
    if (lookup.error) {
        result.error = "cannot read the configuration words: " + *lookup.error;
        return result;
    }
    if (lookup.config.empty()) {
        result.error = NoConfigurationWords(chip.selection.upperName);
        return result;
    }
    result.lines = ConfigListing(lookup.config);
    return result;
}

}  // namespace pinforge
