#pragma once
// The bundled configuration-bits file (Pinforge_ConfigBits.txt): one record
// per chip that has configuration words, read when a chip is selected. Its
// format is described in data/README.md; in short, TAB-separated lines:
//
//   PIC_NAME:  16F877A
//   STYLE:     WORDS | DIRECTIVES
//   WORD:      name  address  width  erased  used      (hexadecimal numbers)
//   SETTING:   word  name  bits  erased-option  description
//   OPTION:    name  symbol  mask  description        (under its setting)
//   <END>
//
// Lines end in CR LF; a record is followed by one empty line.

#include <optional>
#include <string>

#include "core/chip/config_bits.h"

namespace pinforge {

inline constexpr const char* kConfigBitsFileName = "Pinforge_ConfigBits.txt";

// The configuration-bits file in the folder of the chip database `databasePath`.
std::string ConfigBitsPathBeside(const std::string& databasePath);

// The record's text, ending in "<END>" and an empty line.
std::string ConfigRecordText(const ChipConfig& config);

struct ConfigLookup {
    bool found = false;                // the file has a record for the chip
    ChipConfig config;                 // empty unless found
    std::optional<std::string> error;  // the file could not be read, or the record is malformed
};

// Finds the record whose PIC_NAME is exactly `chip` (upper case) and reads it.
// A record that cannot be read gives an error naming the file and the line,
// and no settings.
ConfigLookup ReadChipConfig(const std::string& path, const std::string& chip);

// Reads one record from its lines (without PIC_NAME and <END>), for tests and
// the reader. Gives the message for the first bad line (numbered from 1).
std::optional<std::string> ParseConfigRecord(const std::vector<std::string>& lines, ChipConfig& config);

}  // namespace pinforge
