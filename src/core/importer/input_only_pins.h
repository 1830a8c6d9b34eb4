#pragma once
// The port pins that can only be inputs, so that no header asks them to
// drive: the pins whose port's TRIS register has named bits in the include
// file but none for them (RC4/RC5, the USB pins of 18F4550; RE3 where TRISE
// names RE0..RE2), and the MCLR pin of
// chips whose configuration can make it a port pin, which always stays an
// input (GP3 of 12F675, RA5 of 16F88, RG5 of 16F1947), from a small table.

#include <string>
#include <vector>

#include "core/importer/include_file.h"

namespace pinforge {

// The MCLR pin of a chip with an MCLRE setting, from the layout of its
// ports; empty when the chip has none or the table does not know it.
std::string McLrPin(const std::string& chipName, const IncludeFile& include);

// The chip's input-only pins, named as its port lines name them (GP3, RE3),
// port by port in the include file's order and bit 7 first within a port.
std::vector<std::string> InputOnlyPins(const std::string& chipName, const IncludeFile& include);

}  // namespace pinforge
