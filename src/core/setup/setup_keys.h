#pragma once
// The keys of a set-up file: one per choice of HeaderChoices, named as the
// command line names the option (without "--"), in the order a file lists
// them. To give a new choice its key, add one row to SetupKeys() in
// setup_keys.cpp; reading, writing and the key list in messages follow.

#include <optional>
#include <string>
#include <vector>

#include "core/choices/header_choices.h"

namespace pinforge::setup {

struct SetupKey {
    enum class Kind {
        Flag,      // a line with the key alone ("bootloader")
        Single,    // at most one line "key value"
        Repeated,  // any number of "key value" lines, applied in file order
    };
    const char* name;
    Kind kind;
    const char* example;  // a value, for messages and help; empty for a flag
    bool HeaderChoices::*flag = nullptr;
    std::optional<std::string> HeaderChoices::*single = nullptr;
    std::vector<std::string> HeaderChoices::*repeated = nullptr;
};

// Every choice's key, in file order.
const std::vector<SetupKey>& SetupKeys();
// The key of that name (compared ignoring case), or null.
const SetupKey* FindSetupKey(const std::string& name);

// Puts `value` into the key's field of `choices`: sets a flag, replaces a
// single value, appends a repeated one.
void AddChoice(const SetupKey& key, const std::string& value, HeaderChoices& choices);

}  // namespace pinforge::setup
