#pragma once
// The user's configuration choices, the words they give and the PBP 3
// #CONFIG block that programs them. The window and pinforge-header both
// build the block here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_bits.h"

namespace pinforge {

// One option index per setting, parallel to ChipConfig::settings.
using ConfigChoices = std::vector<int>;

// Every setting at the option an erased word holds.
ConfigChoices ErasedChoices(const ChipConfig& config);

// Each word's value for the choices, parallel to ChipConfig::words, within
// the word's width: the erased value with each setting's bits replaced by
// the chosen option's. This is what the assembler writes for the block.
std::vector<std::uint32_t> WordValues(const ChipConfig& config, const ConfigChoices& choices);

// The block, every setting written explicitly, each assembler line indented:
//   #CONFIG
//       __config _FOSC_HS & _WDTE_OFF & ...            (one word)
//       __config _CONFIG1, _FOSC_INTOSC & ...          (several words)
//       CONFIG OSC = HS                                (PIC18: one per setting)
//   #ENDCONFIG
// An UNPROGRAMMED option is left out, so its bits stay unprogrammed.
std::vector<std::string> ConfigBlockLines(const ChipConfig& config, const ConfigChoices& choices);

// Index of the setting or of the option named `name`, ignoring case; -1 if none.
int FindConfigSetting(const ChipConfig& config, const std::string& name);
int FindConfigOption(const ConfigSetting& setting, const std::string& name);

// Applies "SETTING=OPTION" (names as in the table, case ignored). Gives the
// message for an unknown setting or option, listing what the chip offers.
std::optional<std::string> ApplyConfigChoice(const ChipConfig& config, const std::string& text,
                                             ConfigChoices& choices);

// The chip's settings for a listing: per word its name, address and erased
// value, then per setting its name and description, its options with their
// descriptions, the erased one marked.
std::vector<std::string> ConfigListing(const ChipConfig& config);

// "OSC = HS" (PIC18) or "FOSC_HS" (PIC10/12/16): how a choice is written.
std::string OptionText(const ChipConfig& config, const ConfigSetting& setting, const ConfigOption& option);

}  // namespace pinforge
