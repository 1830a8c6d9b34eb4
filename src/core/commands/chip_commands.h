#pragma once
// What the command-line tools run on a chip named by the user: select it as
// the chip list would, list the chips, show its facts, write its header.

#include <optional>
#include <string>
#include <vector>

#include "core/chip/chip_database.h"
#include "core/chip/chip_profile.h"
#include "core/choices/chip_by_name.h"
#include "core/choices/header_choices.h"
#include "core/choices/port_store.h"

namespace pinforge {

// Lines for the output, or the message that says why there are none.
struct CommandResult {
    std::vector<std::string> lines;
    std::optional<std::string> error;
    // Said beside the lines, not instead of them (a clock above the chip's
    // Max Speed).
    std::vector<std::string> warnings;
};

inline CommandResult CommandFailed(std::string message) {
    CommandResult result;
    result.error = std::move(message);
    return result;
}

// The chip names of the database, in order.
CommandResult ListChips(const std::string& databasePath);
// The info pane's lines for the chip.
CommandResult ChipInfo(const std::string& databasePath, const std::string& chipName);
// The header the window writes on "Configure" for the chip with these
// choices made right after selecting it.
CommandResult HeaderForChoices(const std::string& databasePath, const std::string& chipName,
                               const HeaderChoices& choices);

}  // namespace pinforge
