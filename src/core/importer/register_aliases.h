#pragma once
// One register, one declaration. The include files give some registers two
// or three names at one address (TXSTA and TXSTA1, INTCON and INTCON1,
// CM1CON and CM1CON0, RC1STA beside RCSTA); the database gives each register
// one line, so the serial pages and the comparator lines see it once.

#include <vector>

#include "core/importer/builder_sources.h"
#include "core/importer/include_file.h"

namespace pinforge {

// Drops the aliases among `registers`: registers at one address with the same
// bit names are one register. The name kept is, in this order:
//   - on a chip with a second serial port (TXSTA2 or RCSTA2, or TX2STA or
//     RC2STA), the first
//     port's numbered name (TXSTA1, RCSTA1, and its baud-rate registers
//     BAUDCON1 or BAUDCTL1 and SPBRGH1), so that the ports read 1 and 2;
//   - else the name the include file's register list declares first, among
//     the names the database builder keeps (TXSTA before the RC1STA listed
//     ahead of it), or among all names when it keeps none.
// The usual spellings (BAUDCON2, SPBRGH2) win over the ones with the number
// inside (BAUD2CON, SP2BRGH), which are kept only where they stand alone. On a
// two-port chip whose include file names the port status registers only
// TX1STA/RC1STA and TX2STA/RC2STA (16F1946/1947), those take the builder's
// numbered names TXSTA1/RCSTA1 and TXSTA2/RCSTA2, which the pages go by.
// Registers at one address with different bits (ADCON0 and ANCON1 behind
// ADSHR on the 18F..J chips) stay apart, as do registers without an address.
// The order of the registers kept is unchanged.
std::vector<DeviceRegister> WithoutRegisterAliases(std::vector<DeviceRegister> registers,
                                                   const IncludeFile& include);

}  // namespace pinforge
