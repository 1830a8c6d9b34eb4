#pragma once
// Writing the database builder's sources for one chip: its line of
// MEL_PICs.txt and its device file PIC<NAME>.DEV.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/chip/chip_order.h"
#include "core/importer/bit_names.h"
#include "core/importer/chip_facts.h"
#include "core/importer/include_file.h"

namespace pinforge {

// The line ends of every file the importer writes.
inline constexpr const char* kSourceLineEnd = "\r\n";

// The chip's MEL_PICs.txt line, without its line end. TAB-separated columns:
// 1 "PIC" + name, 2 the instruction width in bits, 3 program memory in words,
// 4 MAX_MHZ, 5 CODE_SPACE (bytes), 6 EEPROM_BYTES, 7 RAM_BYTES, 8 the number of
// ports, 9 I/O_PINS, 10 ADC_PINS, 11 the resolution as "10-bit" (empty without
// a converter), 12 COMPARATORS, 13 HARDWARE_PWM, and a TAB after column 13 so
// the builder reads it. An unknown clock or code space leaves its column empty.
std::string MelPicsLine(const std::string& chipName, const ChipFacts& facts, int portCount);

// One register of the device file: its name, address when known, and bit
// names from bit 7 down to bit 0.
struct DeviceRegister {
    std::string name;
    std::optional<std::uint32_t> address;
    RegisterBitNames bits;
};

// The registers a device file declares, in the order of the include file's
// bit sections: every register with at least one named bit, each name once,
// each register once (aliases dropped, see register_aliases.h); ports only once
// per address and named by their pins; then the high bytes of the baud-rate
// divisor (SPBRGH, SPBRGH1, SPBRGH2) that the include file lists, with no
// bit names.
std::vector<DeviceRegister> DeviceRegisters(const IncludeFile& include);

// The device file's text. Each register is three lines, as the builder reads
// them: the declaration "sfr (key=NAME addr=0x1F size=1)", a line the
// builder skips, and "bit (names='...' width='1 1 1 1 1 1 1 1')". The
// input-only pins, when there are any, follow in the same three-line form
// as "pins (key=INPUT_ONLY)" with their names.
std::string DeviceFileText(const std::string& chipName, const std::string& includeFileName,
                           const std::vector<DeviceRegister>& registers,
                           const std::vector<std::string>& inputOnlyPins = {});

}  // namespace pinforge
