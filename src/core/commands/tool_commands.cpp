#include "core/commands/tool_commands.h"

#include "core/choices/header_choices.h"
#include "core/commands/config_commands.h"
#include "core/commands/pin_commands.h"
#include "core/files/atomic_file.h"
#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"

namespace pinforge {

namespace {

// The choices applied to the state; then the file written when one is
// named, and the header unless only the file was asked for.
CommandResult Finish(setup::SetupState& state, const CommandInput& input) {
    if (state.error) return CommandFailed(*state.error);
    if (auto error = ApplyHeaderChoices(input.choices, state.offer, state.selected.profile, state.options,
                                        state.selected.ports))
        return CommandFailed(*error);
    CommandResult result;
    if (!input.saveFile.empty()) {
        if (auto error = WriteFileAtomically(input.saveFile, setup::SetupTextFor(state))) return CommandFailed(*error);
        if (!input.alsoHeader) return result;
    }
    result.lines = setup::HeaderFor(state);
    result.warnings = setup::HeaderWarningsFor(state);
    return result;
}

}  // namespace

CommandResult ListCommand::Run(const CommandInput& input) const { return ListChips(input.database); }

CommandResult InfoCommand::Run(const CommandInput& input) const { return ChipInfo(input.database, input.chip); }

CommandResult HeaderCommand::Run(const CommandInput& input) const {
    return HeaderForChoices(input.database, input.chip, input.choices);
}

CommandResult PinsCommand::Run(const CommandInput& input) const {
    return PinListFor(input.database, input.chip, input.package, input.choices);
}

CommandResult ConfigListCommand::Run(const CommandInput& input) const {
    return ConfigListFor(input.database, input.chip);
}

CommandResult SetupCommand::Run(const CommandInput& input) const {
    const setup::SetupRead read = setup::ReadSetupFile(input.setupFile);
    if (read.error) return CommandFailed(*read.error);
    setup::SetupState state;
    setup::OpenSetup(input.database, read.file, input.setupFile, state);
    return Finish(state, input);
}

CommandResult SaveSetupCommand::Run(const CommandInput& input) const {
    setup::SetupState state;
    setup::FreshState(input.database, input.chip, state);
    return Finish(state, input);
}

}  // namespace pinforge
