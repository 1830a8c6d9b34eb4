#pragma once
// The commands of pinforge-header, one small class each: list the chips,
// show a chip's facts, write a header, list the configuration words, start
// from a set-up file, save one. The tool's command line picks one and fills
// its input; what each does lives here, where it is tested without a shell.

#include <optional>
#include <string>

#include "core/choices/given_choices.h"
#include "core/commands/chip_commands.h"

namespace pinforge {

// What a command reads; each command uses the fields it needs.
struct CommandInput {
    std::string database;   // the chip database's path
    std::string chip;       // the chip as the user named it
    HeaderChoices choices;  // the choices given, applied on top of a set-up file
    std::string setupFile;  // the set-up file to start from
    std::string saveFile;   // the set-up file to write
    bool alsoHeader = false;  // with saveFile: the header as well
    std::optional<std::string> package;  // --pins: the package by name
};

class ToolCommand {
public:
    virtual ~ToolCommand() = default;
    // The lines for standard output and the warnings, or the message why
    // there are none. A command that writes a file has written it whole
    // when it gives no error.
    virtual CommandResult Run(const CommandInput& input) const = 0;
};

// The database's chip names, in order.
class ListCommand : public ToolCommand {
public:
    CommandResult Run(const CommandInput& input) const override;
};

// The info pane's lines for the chip.
class InfoCommand : public ToolCommand {
public:
    CommandResult Run(const CommandInput& input) const override;
};

// The header for the chip with the choices made right after selecting it.
class HeaderCommand : public ToolCommand {
public:
    CommandResult Run(const CommandInput& input) const override;
};

// The chip's pins with their uses under the choices (pin_commands.h).
class PinsCommand : public ToolCommand {
public:
    CommandResult Run(const CommandInput& input) const override;
};

// The chip's configuration words, settings and options.
class ConfigListCommand : public ToolCommand {
public:
    CommandResult Run(const CommandInput& input) const override;
};

// The set-up file opened, the choices applied on top; then its header, or
// with a saveFile that file written (and the header only when asked).
class SetupCommand : public ToolCommand {
public:
    CommandResult Run(const CommandInput& input) const override;
};

// The set-up file of the chip and choices written, as the window saves it
// (and the header only when asked).
class SaveSetupCommand : public ToolCommand {
public:
    CommandResult Run(const CommandInput& input) const override;
};

}  // namespace pinforge
