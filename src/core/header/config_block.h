#pragma once
// The PBP 3 #CONFIG block that programs the configuration words.

#include <string>
#include <vector>

#include "core/choices/config_choices.h"

namespace pinforge {

// The block, every setting written explicitly, each assembler line indented:
//   #CONFIG
//       __config _FOSC_HS & _WDTE_OFF & ...            (one word)
//       __config _CONFIG1, _FOSC_INTOSC & ...          (several words)
//       CONFIG OSC = HS                                (PIC18: one per setting)
//   #ENDCONFIG
// An UNPROGRAMMED option is left out, so its bits stay unprogrammed.
std::vector<std::string> ConfigBlockLines(const ChipConfig& config, const ConfigChoices& choices);

}  // namespace pinforge
