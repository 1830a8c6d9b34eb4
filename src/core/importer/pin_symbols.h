#pragma once
// Reading KiCad's symbol library (.kicad_sym, an s-expression file such as
// Debian's kicad-symbols installs as MCU_Microchip_PIC16.kicad_sym): each
// symbol's pins with their numbers and names, and the package it is drawn
// for. A symbol that `extends` another takes that one's pins, as KiCad
// draws it.

#include <optional>
#include <string>
#include <vector>

#include "core/files/line_reader.h"

namespace pinforge {

struct SymbolPin {
    std::string number;  // as written: "1", "29"
    std::string name;    // as written: "RC7/RX1/DT1/AN19", "~{MCLR}/Vpp/RE3"
};

struct KicadSymbol {
    std::string name;         // "PIC16F877A-IP"
    std::string extends;      // the symbol whose pins it takes; empty for none
    std::string footprint;    // "Package_DIP:DIP-40_W15.24mm"; may be empty
    std::string description;  // ki_description: "8K Flash, 368B SRAM, ..., DIP40"
    std::vector<SymbolPin> pins;  // file order; the extended symbol's where `extends` is set
};

struct SymbolLibrary {
    std::vector<KicadSymbol> symbols;  // file order
    std::optional<std::string> error;  // "FILE:LINE: what is wrong"
};

// Reads a whole library. Text that breaks the s-expression form (an
// unclosed string or list, a list nested too deep, a file larger than a few
// megabytes) is an error naming the file and line. Symbols that extend one
// the file lacks keep no pins.
SymbolLibrary ReadSymbolLibrary(const std::string& path);
SymbolLibrary ReadSymbolLibrary(LineReader& reader);

// The chip a symbol is drawn for, as the database names chips: "PIC16F877A-IP"
// gives 16F877A, "PIC18F23K20_ISS" 18F23K20; nothing for a name of another
// form.
std::optional<std::string> ChipOfSymbol(const std::string& symbolName);

// The package of a symbol: its kind from the package code of the part number
// (the letters after the temperature range: P is PDIP, SP SPDIP, PT TQFP,
// ML QFN ...), or from the description or footprint where the name has no
// code; its pin count from the description (DIP40, QFN-28), else the
// footprint (DIP-40_W15.24mm), else the highest pin number.
struct SymbolPackage {
    std::string kind;       // "PDIP", "TQFP"; empty when no source names it
    int pinCount = 0;       // 0 when unknown
    std::vector<std::string> disagreements;  // what the sources say otherwise, for the import's notes
};
SymbolPackage PackageOfSymbol(const KicadSymbol& symbol);

// "40-pin PDIP".
std::string PackageName(const std::string& kind, int pinCount);

}  // namespace pinforge
