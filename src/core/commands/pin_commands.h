#pragma once
// pinforge-header --pins: the chip's pins with what each does under the
// choices, one a line for scripts.

#include <optional>
#include <string>

#include "core/commands/chip_commands.h"

namespace pinforge {

// The pins of `package` (by name, case ignored; default: the dual-in-line
// package where the chip has one, else the first), in number order, one a
// line: number, name, functions joined by "/", use ("serial receive
// (USART1)", "digital output", "unused"), separated by TABs. A chip without
// package data gives its pins in port order with "-" for the number. The
// pin data must be readable: else the message names its file and line.
CommandResult PinListFor(const std::string& databasePath, const std::string& chipName,
                         const std::optional<std::string>& package, const HeaderChoices& choices);

}  // namespace pinforge
