#pragma once
// Between a set-up file and the state of the window's controls: opening a
// file selects its chip as a fresh window would and applies its choices as
// clicking the controls would; saving reads the state back into the fewest
// choices that reach it again. Both go through HeaderChoices, the choices as
// the command line and the file's keys give them; the window meets them in
// HeaderOptions, the state of its controls, which both sides fill.

#include <optional>
#include <string>

#include "core/choices/chip_by_name.h"
#include "core/choices/header_choices.h"
#include "core/header/header_generator.h"
#include "core/setup/setup_file.h"

namespace pinforge::setup {

// A chip selected in a fresh window with some choices applied.
struct SetupState {
    std::string chip;  // the chip list's entry
    SelectedChip selected;  // profile, selection, and the port store with the pin choices
    ChipOffer offer;
    HeaderOptions options;
    std::optional<std::string> error;
};

// Selects `chip` and gives the state right after chip selection in a window
// that has just started: no choice made, every port pin unconfigured, Output
// and Low.
void FreshState(const std::string& databasePath, const std::string& chip, SetupState& out);

// The state the file stands for. A chip the database lacks, or a choice the
// chip does not offer, gives a message that names the file (`name`), the
// line that brings the fault in, and what the chip offers.
void OpenSetup(const std::string& databasePath, const SetupFile& file, const std::string& name,
               SetupState& out);

// The header the window writes on "Configure" in this state.
std::vector<std::string> HeaderFor(const SetupState& state);
// The warnings that go with that header (choice_warnings.h).
std::vector<std::string> HeaderWarningsFor(const SetupState& state);

// The choices that bring a fresh window to the state of these controls: only
// controls whose state shapes the header and that differ from their state
// right after chip selection; each pin on its own, in port and bit order.
HeaderChoices ChoicesForState(const ChipOffer& offer, const ChipProfile& profile, const HeaderOptions& options,
                              const PortStore& ports);

// The set-up file's text for the state.
std::string SetupTextFor(const std::string& chip, const ChipOffer& offer, const ChipProfile& profile,
                         const HeaderOptions& options, const PortStore& ports);
std::string SetupTextFor(const SetupState& state);

}  // namespace pinforge::setup
