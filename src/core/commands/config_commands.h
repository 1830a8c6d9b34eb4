#pragma once
// The command line's view of the Config page: pinforge-header --config-list.

#include <string>

#include "core/commands/chip_commands.h"

namespace pinforge {

// The chip's configuration words, settings and options (ConfigListing), or
// the message why there are none: an unknown chip, a chip whose include file
// gives no configuration words, a configuration-bits file that cannot be read.
CommandResult ConfigListFor(const std::string& databasePath, const std::string& chipName);

}  // namespace pinforge
