#pragma once
// The whole import: every PIC10/12/16/18 chip of a folder of vendor include
// files (p*.inc) with its linker script (<chip>_g.lkr) becomes a line of
// BUILDER/Files/MEL_PICs.txt and a device file BUILDER/Device/PIC<CHIP>.DEV,
// and the chip names go to a chip list in the order the database needs.
// The same input always gives byte-identical files.

#include <optional>
#include <string>
#include <vector>

#include "core/chip/config_bits.h"
#include "core/files/atomic_file.h"
#include "core/importer/chip_facts.h"

namespace pinforge {

struct ImportOptions {
    std::string includeFolder;     // p16f877a.inc, ...
    std::string linkerFolder;      // 16f877a_g.lkr, ...
    std::string builderFolder;     // gets Files/MEL_PICs.txt and Device/PIC*.DEV
    std::string maxMhzTable;       // pattern and MHz per row
    std::string adcTable;          // pattern, ADC channels, ADC bits per row
    std::string portPinsTable;     // pattern, PORTA=0-4 ... per row; empty: none
    std::string chipListFile;      // empty: no chip list is written
    std::string configDefaultsTable;  // PIC18 unprogrammed configuration bytes; empty: none
    std::string configSettingsTable;  // PIC18 settings for include files without equates; empty: none
    std::string configBitsFile;    // the configuration-bits file to write; empty: none
    std::vector<std::string> symbolLibraries;  // KiCad .kicad_sym files for the pin data; may be empty
    std::string pinDataFile;       // the pin data file to write; empty: none
    // Scratch: every output is temporary (the next step reads it and removes
    // it), so it is written whole and renamed into place but not synced.
    Durability durability = Durability::Synced;
};

// How many chips of the pin data have each kind of fact.
struct PinCoverage {
    int chips = 0;
    int withPackages = 0;          // at least one package from a symbol
    int withChannels = 0;          // at least one pin with its converter channel
    int withSerialPins = 0;        // a serial port's receive and transmit pins
    int borrowed = 0;              // packages taken from the F part of an LF part
};

struct ImportedChip {
    std::string name;              // upper case, as 16F877A
    std::string includeFile;       // file name, as p16f877a.inc
    ChipFacts facts;
    int registerCount = 0;         // declarations in its device file
    ChipConfig config;             // its configuration words; empty when the file gives none
};

struct ImportResult {
    std::vector<ImportedChip> chips;       // in chip-list order
    std::vector<std::string> notices;      // files left out, and why
    std::vector<std::string> pinNotices;   // where the pin sources disagree, and what was taken
    PinCoverage pinCoverage;
    std::optional<std::string> error;      // set when the import failed
};

// The chip name an include file stands for, in upper case ("p16f877a.inc"
// gives 16F877A), or nothing when the file is no PIC10/12/16/18 chip's
// (p17c44.inc, p18cxxx.inc, coff.inc). The generic p16f5x.inc passes; it has
// no linker script and is left out for that.
std::optional<std::string> ChipNameOfIncludeFile(const std::string& fileName);

// Reads the tables and the vendor files and writes the builder's sources,
// all or nothing. A table with a bad row, an unreadable vendor file, folders
// without a single chip or a file that cannot be written fail the import
// with a message naming the file and the reason, and leave the builder
// folder and the chip list as they were; a chip-like include file without a
// linker script is only noted, as is a configuration section that cannot be
// read (the chip then gets no configuration words). A symbol library that
// cannot be read fails the import too.
ImportResult ImportVendorFiles(const ImportOptions& options);

}  // namespace pinforge
