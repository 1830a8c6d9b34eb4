#pragma once
// Weighing the sources of a chip's pins into its record of the pin data
// file: the vendor's include file, KiCad's symbols of the chip, and the
// tables here (the MCLR pin of chips with an MCLRE setting, the Timer0
// clock pin of the 12-bit cores). Where sources disagree the record takes
// one by a fixed order and says so in a notice; where none gives a fact it
// is left out.
//
// The order, for each fact:
//   converter channel  the include file's ANn name of the port bit, else the symbol's;
//                      kept only where the include file's analog selects agree
//                      (an ANSn bit for channel n, an ANSxn bit for the pin)
//   serial pins        the include file's RX/TX names, else the symbol's; kept only
//                      where the include file has that serial port and no other
//                      pin takes the same role
//   OSC1, OSC2         the configuration options' descriptions, else the include
//                      file's names, else the symbol's
//   MCLR               the MCLRE options' descriptions, else the MCLR table, else
//                      the symbol's
// A package is kept only where its symbol names every port pin of the
// include file and no other: a symbol drawn for another member of the
// family is left out with a notice.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/chip/pin_data.h"
#include "core/importer/pin_sources.h"
#include "core/importer/pin_symbols.h"

namespace pinforge {

struct PinTableInput {
    std::string chip;                        // 16F877A
    IncludePinFacts include;
    std::string mclrTablePin;                // the MCLR table's pin; empty where it names none
    std::string timerClockPin;               // the Timer0 clock table's pin; empty where it names none
    std::vector<const KicadSymbol*> symbols; // the symbols drawn for the chip, or for the chip it borrows from
    std::string borrowedFrom;                // that chip ("16F1827" for 16LF1827); empty for its own
};

struct PinTableResult {
    ChipPins pins;
    std::vector<std::string> notices;        // "16F1827: ...": disagreements and what was left out
};

PinTableResult BuildChipPins(const PinTableInput& input);

// The symbols of some libraries by the chip they are drawn for.
class SymbolIndex {
public:
    void add(const SymbolLibrary& library);
    // The chip's own symbols, in name order; without any, those of the chip
    // of the same die whose symbols it takes (the F part of an LF part:
    // 16LF1827 takes 16F1827's), with that chip's name in `borrowedFrom`.
    std::vector<const KicadSymbol*> symbolsFor(const std::string& chip, std::string& borrowedFrom) const;

private:
    std::map<std::string, std::vector<const KicadSymbol*>> byChip_;
};

// The comment lines at the top of the pin data file: what it is, where its
// facts come from, and the licence of the KiCad symbol library.
std::vector<std::string> PinDataComments();

}  // namespace pinforge
