#pragma once
// Set-up states for the set-up file tests, made on the bundled database as
// the window makes them: a fresh selection with choices applied, or a file
// opened.

#include <string>

#include <gtest/gtest.h>

#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"
#include "build_paths.h"

namespace pinforge::test {

inline const std::string kSetupDatabase = BundledDatabase();

// The state a fresh window reaches with these choices.
inline setup::SetupState StateWith(const std::string& chip, const HeaderChoices& choices) {
    setup::SetupState state;
    setup::FreshState(kSetupDatabase, chip, state);
    EXPECT_FALSE(state.error) << *state.error;
    const auto error =
        ApplyHeaderChoices(choices, state.offer, state.selected.profile, state.options, state.selected.ports);
    EXPECT_FALSE(error) << chip << ": " << *error;
    return state;
}

// The state after opening a file named `name` that holds `text`.
inline setup::SetupState Open(const std::string& text, const std::string& name = "board.txt") {
    setup::SetupState state;
    const setup::SetupRead read = setup::ParseSetupText(text, name);
    if (read.error) {
        state.error = read.error;
        return state;
    }
    setup::OpenSetup(kSetupDatabase, read.file, name, state);
    return state;
}

}  // namespace pinforge::test
