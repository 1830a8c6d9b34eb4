#pragma once
// What each source says about a chip's pins, before the pin table weighs
// them: the vendor's include file (the port sections' names for each port
// bit, the analog-select bits, the configuration options' descriptions) and
// one KiCad symbol (its pins by number, each with its functions).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/chip/config_bits.h"
#include "core/importer/include_file.h"
#include "core/importer/pin_symbols.h"

namespace pinforge {

// A port bit's name: RA0 .. RK7, GP0 .. GP7.
bool IsPortPinName(const std::string& name);

struct IncludePin {
    std::string name;                    // RA0
    std::vector<std::string> functions;  // the other names of its bit: AN0, C12IN0-, ...
};

struct IncludePinFacts {
    std::vector<IncludePin> ports;       // port by port in the file's order, bit 0 first
    // Analog selects: ANSn bits give channel n ("ANS5" of ANSEL: AN5 exists);
    // ANSxn bits give the pin (ANSC7 of ANSELC: RC7 has an analog select).
    std::set<int> ansChannels;
    std::set<std::string> ansPins;
    // Serial ports by their status registers: 1 for TXSTA, TXSTA1 or TX1STA; 2 for TXSTA2 or TX2STA.
    std::set<int> serialPorts;
    // Pins named in the configuration options' descriptions
    // ("crystal on RA6/OSC2/CLKOUT and RA7/OSC1/CLKIN", "RE3/MCLR pin
    // function is MCLR", "CCP2 input/output is multiplexed with RC1"):
    // each pin with the functions that name it.
    std::map<std::string, std::vector<std::string>> configFunctions;
    // The pin an MCLRE option names as the one MCLR gives up ("MCLR pin
    // enabled; RE3 input pin disabled"); empty where none does.
    std::string configMclrPin;
};

// The pin facts of an include file, with its configuration as read from the same file.
IncludePinFacts PinFactsOfInclude(const IncludeFile& include, const ChipConfig& config);

// One pin of a symbol, its name taken apart: the port bit first, then the
// other functions in the symbol's order, bars and brackets dropped, in
// upper case ("~{MCLR}/Vpp/RE3" gives RE3 MCLR VPP, "OSC1_CLKIN" OSC1 CLKIN).
struct SymbolPinout {
    struct Entry {
        int number = 0;
        std::vector<std::string> functions;  // functions[0] is the pin's name: its port bit or first function
    };
    std::vector<Entry> pins;             // ascending numbers, exposed pads dropped
    std::optional<std::string> problem;  // why the symbol cannot give a pinout
};
SymbolPinout PinoutOfSymbol(const KicadSymbol& symbol, int pinCount);

// The functions of one KiCad pin name, as PinoutOfSymbol takes them apart.
std::vector<std::string> SymbolPinFunctions(const std::string& kicadName);

}  // namespace pinforge
