#pragma once
// The user's configuration choices and the words they give. The window,
// pinforge-header and the set-up files all choose through here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/chip/config_bits.h"

namespace pinforge {

// One option index per setting, parallel to ChipConfig::settings.
using ConfigChoices = std::vector<int>;

// The option a setting's choice stands for: the erased one when the
// choices are too short or hold an index outside the setting's options.
int ChosenOption(const ConfigSetting& setting, const ConfigChoices& choices, std::size_t index);

// Every setting at the option an erased word holds.
ConfigChoices ErasedChoices(const ChipConfig& config);

// Each word's value for the choices, parallel to ChipConfig::words, within
// the word's width: the erased value with each setting's bits replaced by
// the chosen option's. This is what the assembler writes for the block.
std::vector<std::uint32_t> WordValues(const ChipConfig& config, const ConfigChoices& choices);

// Index of the setting or of the option named `name`, ignoring case; -1 if none.
int FindConfigSetting(const ChipConfig& config, const std::string& name);
int FindConfigOption(const ConfigSetting& setting, const std::string& name);

// Applies "SETTING=OPTION" (names as in the table, case ignored). Gives the
// message for an unknown setting or option, listing what the chip offers.
std::optional<std::string> ApplyConfigChoice(const ChipConfig& config, const std::string& text,
                                             ConfigChoices& choices);

// "the 16C62 has no configuration words: its include file gives none that
// Pinforge can read", for every command that needs them.
std::string NoConfigurationWords(const std::string& chipName);

// The chip's settings for a listing: per word its name, address and erased
// value, then per setting its name and description, its options with their
// descriptions, the erased one marked.
std::vector<std::string> ConfigListing(const ChipConfig& config);


}  // namespace pinforge
