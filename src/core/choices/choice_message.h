#pragma once
// How a message names a choice, after where the choice was given: the
// command line by its option ("--osc 7: ..."), a set-up file by its key
// ("osc 7: ...", after "board.txt, line 4: "). The appliers word every
// message through here, so that a file's messages never speak of flags.

#include <cstddef>
#include <optional>
#include <string>

#include "core/choices/choice_table.h"

namespace pinforge {

enum class ChoiceSource { CommandLine, SetupFile };

// "--osc" or "osc"; config-setting is "--config" on the command line,
// whose values its settings are.
std::string ChoiceName(const Choice& choice, ChoiceSource source);

// The start of a message about one given value: "--osc 7: " or
// "osc 7: ", the value echoed at most kEchoLength bytes long; "--internal: "
// for a flag.
std::string ChoiceSaid(const Choice& choice, const std::string& value, ChoiceSource source);

// A choice refused, worded for its source.
struct ChoiceRefusal {
    std::string message;
    // The choice whose value is refused, and which of a list's values; null
    // for a refusal of choices together (each fine alone), which the reader
    // of a file blames on the line that brings the clash in.
    const Choice* choice = nullptr;
    std::size_t index = 0;
};

}  // namespace pinforge
