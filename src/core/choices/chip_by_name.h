#pragma once
// A chip named by the user, selected as the chip list selects it: for the
// tools and the set-up files, which have no window.

#include <optional>
#include <string>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/choices/chip_selection.h"
#include "core/choices/port_store.h"

namespace pinforge {

// A chip selected as the chip list selects it, for tools without a window.
struct SelectedChip {
    std::string name;  // the chip list's entry
    ChipProfile profile;
    PortStore ports;
    ChipSelection selection;
    std::optional<std::string> error;  // unknown chip, unreadable database, no record
};
// `withConfiguration` false leaves the configuration words unread (a header
// without choices of the Config page does not show them); `withPins` false
// the pin data (a header without a choice that claims a pin or names one).
void SelectChipByName(const std::string& databasePath, const std::string& chipName, SelectedChip& out,
                      bool withConfiguration = true, bool withPins = true);

// "cannot read the chip database: " and the reader's message, for every
// command that reads the database.
std::string DatabaseReadMessage(const std::string& error);

// The chip list's entry for `name`, ignoring case and a leading "PIC".
std::optional<std::string> FindListedChip(const std::vector<std::string>& names, const std::string& name);

}  // namespace pinforge
