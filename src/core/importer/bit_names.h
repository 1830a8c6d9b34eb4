#pragma once
// Turning an include file's bit names into the names a device file gives:
// one name per bit, in the device files' spelling of active-low bits.

#include <array>
#include <string>
#include <string_view>

#include "core/importer/include_file.h"

namespace pinforge {

// Index 0 holds bit 7, index 7 bit 0; "-" where the register has no bit.
using RegisterBitNames = std::array<std::string, 8>;

// The include files spell a bar as NOT_: NOT_RBPU becomes nRBPU, and a
// combined name GO_NOT_DONE becomes GO/nDONE.
std::string DeviceBitName(std::string_view includeName);

// PORTA to PORTJ and GPIO.
bool IsPortRegister(const std::string& registerName);

// The pin name of bit `bit` of a port register: RA0 for PORTA, GP0 for GPIO.
std::string PinName(const std::string& portName, int bit);

// One name per bit of an ordinary register. A bit takes the first name the
// section lists for it, except that NOT_X replaces X when both stand (the bit
// is active low, so nX is the truth); a suffix "_" + the register's own name,
// which the include files add to tell apart names used in two registers
// (C1OUT_CMCON), is dropped. In WPUA and WPUB the latch names WPUA0 ..
// (WPUB0 ..) win, since the pull-up latches are found by them.
RegisterBitNames ChooseBitNames(const IncludeBitSection& section);

// A port's bits are its pins: each bit is named by its pin (RA0, GP3) when the
// section names that pin, and "-" otherwise.
RegisterBitNames PortPinNames(const IncludeBitSection& section);

}  // namespace pinforge
