#pragma once
// The size facts of one chip (the columns of MEL_PICs.txt) from its include
// file and linker script, with the clock from the family table and the ADC
// corrections where the include file does not show every channel.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/chip/family_table.h"
#include "core/importer/include_file.h"
#include "core/importer/linker_script.h"

namespace pinforge {

struct ChipFacts {
    int coreBits = 14;          // instruction width: 12, 14 or 16 (PIC18)
    // 64 bits, so that sums over many regions of up to 2^24 addresses each
    // cannot overflow on any platform.
    std::int64_t programWords = 0;    // program memory in instruction words
    std::int64_t codeSpaceBytes = 0;  // words times the width over 8; PIC18 as bytes
    std::int64_t eepromBytes = 0;
    std::int64_t ramBytes = 0;
    int ioPins = 0;
    int adcPins = 0;
    int adcBits = 0;
    int comparators = 0;
    int ccpModules = 0;
    std::string maxMhz;         // empty when no row of the clock table covers the chip
};

struct FactTables {
    FamilyTable maxMhz;         // pattern, MHz
    FamilyTable adcCorrections; // pattern, ADC channels, ADC bits ("-": as found)
    FamilyTable portPins;       // pattern, PORTA=0-4 ... for ports the include file names no pins of
};

// One value of the pin table, "PORTB=0-7": the port and its lowest and
// highest pin. Nothing when the value is not of that form.
struct PortPinRange {
    std::string port;
    int low = 0;
    int high = 7;
};
std::optional<PortPinRange> ParsePortPinRange(const std::string& value);

// Some old include files (16C84, 16C74) declare the port registers but name
// none of their pins. For each port of the chip's pin-table row that the
// include file declares without a bit section, a section with the pins
// R<x>low..R<x>high is added at the end.
void AddMissingPortPins(IncludeFile& include, const FamilyTable& portPins, const std::string& chipName);

// A value of an ADC correction row: the number, or -1 for "-" (keep what the
// include file shows) and for anything that is not a number.
int CorrectionValue(const FamilyRow& row, std::size_t index);

// `chipName` in upper case without "PIC" (16F877A).
ChipFacts ComputeChipFacts(const std::string& chipName, const IncludeFile& include,
                           const LinkerScript& linker, const FactTables& tables);

// The facts that come from the include file alone, for tests and for the
// summary the tool prints.
int CountAdcChannels(const IncludeFile& include);
int AdcBitsOf(const IncludeFile& include);
int CountComparators(const IncludeFile& include);
int CountCcpModules(const IncludeFile& include);
int CountPortPins(const IncludeFile& include);

// The facts that come from the linker script alone.
int CoreBits(const std::string& chipName, const LinkerScript& linker);
std::int64_t ProgramWords(const LinkerScript& linker);
std::int64_t CodeSpaceBytes(int coreBits, const LinkerScript& linker);
std::int64_t EepromBytes(const LinkerScript& linker);
std::int64_t RamBytes(const LinkerScript& linker);

// The port registers whose lines a record gets: PORTA..PORTJ and GPIO, each
// address once (12F615 calls one register both GPIO and PORTA; the first
// name the include file lists is kept).
std::vector<const IncludeBitSection*> DistinctPortSections(const IncludeFile& include);

}  // namespace pinforge
