// The pin data import from each kind of source: a KiCad symbol library (an
// extended symbol, a pin drawn without its port bit, an exposed pad, a
// description that names another package), an include file (port bit
// names, analog selects, a serial port) and configuration options that
// name pins; and the notes where they disagree.

#include <algorithm>

#include "core/importer/pin_sources.h"
#include "core/importer/pin_symbols.h"
#include "core/importer/pin_table.h"

#include "test_include_text.h"
#include "test_support.h"

using namespace pinforge;
using pinforge::test::Bits;
using pinforge::test::Equ;

namespace test_importer_pins {

// Writes one symbol the way a KiCad library holds it. A symbol that extends another passes no
// pins, and then no _1_1 unit is written, so the reader has to take the pins from the parent. The
// texts go between quotes unescaped and so must contain no quote themselves.
std::string SymbolText(const std::string& name, const std::string& extends, const std::string& description,
                       const std::vector<std::pair<std::string, std::string>>& pins) {
    std::string text = "  (symbol \"" + name + "\"" + (extends.empty() ? "" : " (extends \"" + extends + "\")") +
                       " (in_bom yes)\n"
                       "    (property \"Value\" \"" + name + "\" (id 1) (at 0 0 0))\n"
                       "    (property \"ki_description\" \"" + description + "\" (id 5) (at 0 0 0)\n"
                       "      (effects (font (size 1.27 1.27)) hide))\n";
    if (!pins.empty()) {
        text += "    (symbol \"" + name + "_1_1\"\n";
        for (const auto& [number, pinName] : pins)
            text += "      (pin bidirectional line (at 0 0 0) (length 5.08)\n"
                    "        (name \"" + pinName + "\" (effects (font (size 1.27 1.27))))\n"
                    "        (number \"" + number + "\" (effects (font (size 1.27 1.27)))))\n";
        text += "    )\n";
    }
    return text + "  )\n";
}

// A made-up 9-pin chip, drawn as KiCad draws its symbols.
const std::vector<std::pair<std::string, std::string>> kDipPins = {
    {"1", "~{MCLR}/Vpp/RE3"}, {"2", "AN0/RA0"},          {"3", "RA1/AN1"}, {"4", "DT/RX/RC7"},
    {"5", "TX/CK/RC6"},       {"6", "OSC1_CLKIN"},       {"7", "RA6/OSC2/CLKOUT"}, {"8", "VDD"}, {"9", "Vss"},
};

std::string Library() {
    std::vector<std::pair<std::string, std::string>> qfn = kDipPins;
    // The exposed pad is a tenth pin that the include file does not name; the pin table must drop
    // it and still give a 9-pin package.
    qfn.push_back({"10", "EP"});
    // Copies all but the last pin, Vss, which is added again below in upper case. Index 2 is pin
    // 3, RA1/AN1; with it erased and pin 9 put back, eight pins are left, numbered up to 9.
    std::vector<std::pair<std::string, std::string>> lacking(kDipPins.begin(), kDipPins.end() - 1);
    lacking.erase(lacking.begin() + 2);  // no RA1: drawn for a smaller sibling
    lacking.push_back({"9", "VSS"});
    // The order matters: the tests expect the extending symbol at index 1 and the packages as
    // PDIP, SOIC, QFN. PIC16F999-ISO carries the DIP9 text of its parent, which causes the package
    // disagreement noted later.
    return "(kicad_symbol_lib (version 20211014) (generator kicad_symbol_editor)\n" +
           SymbolText("PIC16F999-IP", "", "4K Flash, DIP9", kDipPins) +
           SymbolText("PIC16F999-ISO", "PIC16F999-IP", "PIC16F999, 4K Flash, DIP9", {}) +
           SymbolText("PIC16F999-IML", "", "4K Flash, QFN-9", qfn) +
           SymbolText("PIC16F999-IST", "", "4K Flash, TSSOP9", lacking) + ")\n";
}

// The pin tests rest on these facts: OSC1 at bit 7 of PORTA means RA7, TX_PORTC carries its port's
// name as a suffix, and ANSEL has a select bit for AN0 but none for AN1.
IncludeFile Include() {
    const std::string text = "\r\n;----- Register Files -----------------------------------------------------\r\n" +
                             Equ("PORTA", 5) + Equ("PORTC", 7) + Equ("PORTE", 9) + Equ("TXSTA", 0x98) +
                             Equ("ANSEL", 0x188) +
                             // A port's section names its pins, then, after a blank line, their other names.
                             Bits("PORTA", {"RA7", "RA6", "-", "-", "-", "-", "RA1", "RA0"}) + "\r\n" +
                             Equ("OSC1", 7) + Equ("OSC2", 6) + Equ("AN1", 1) + Equ("AN0", 0) +
                             Bits("PORTC", {"RC7", "RC6", "-", "-", "-", "-", "-", "-"}) + "\r\n" +
                             Equ("RX", 7) + Equ("TX_PORTC", 6) +
                             Bits("PORTE", {"-", "-", "-", "-", "RE3", "-", "-", "-"}) +
                             Bits("ANSEL", {"-", "-", "-", "-", "-", "-", "-", "ANS0"});
    LineReader reader = LineReader::OverBytes(text, "p16f999.inc");
    return ReadIncludeFile(reader);
}

ChipConfig Config() {
    ChipConfig config;
    // The pin facts stand in the option's description: RA7/OSC1/CLKIN ties OSC1 to RA7, and
    // RA6/OSC2/CLKOUT ties OSC2 to RA6.
    ConfigSetting fosc{"FOSC", "CONFIG", 7, 0, "", {}};
    fosc.options = {{"HS", "FOSC_HS", 0x3FFE, "HS oscillator: crystal on RA6/OSC2/CLKOUT and RA7/OSC1/CLKIN"}};
    ConfigSetting mclre{"MCLRE", "CONFIG", 0x20, 0, "", {}};
    mclre.options = {{"OFF", "MCLRE_OFF", 0x3FDF, "RE3 input pin enabled; MCLR disabled"}};
    // The description ties CCP2 to RC1, a bit that the PORTC section of Include() does not list,
    // so the function has no pin until a test adds RC1.
    ConfigSetting ccp{"CCP2MX", "CONFIG", 0x40, 0, "", {}};
    ccp.options = {{"ON", "CCP2MX_ON", 0x3FFF, "CCP2 input/output is multiplexed with RC1"}};
    config.settings = {fosc, mclre, ccp};
    return config;
}

// Matches any part of a note, so a test may leave out the chip's name in front; with no notes the
// answer is false.
bool HasNote(const std::vector<std::string>& notes, const std::string& text) {
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& n) { return n.find(text) != std::string::npos; });
}

TEST(PinSymbols, ReadsALibraryWithExtendedSymbols) {
    const std::string text = Library();
    LineReader reader = LineReader::OverBytes(text, "MCU_Test.kicad_sym");
    const SymbolLibrary library = ReadSymbolLibrary(reader);
    ASSERT_FALSE(library.error) << *library.error;
    ASSERT_EQ(library.symbols.size(), 4u);
    EXPECT_EQ(library.symbols[1].name, "PIC16F999-ISO");
    EXPECT_EQ(library.symbols[1].pins.size(), kDipPins.size());  // the extended symbol's pins
    EXPECT_EQ(library.symbols[1].description, "PIC16F999, 4K Flash, DIP9");
}

TEST(PinSymbols, BrokenLibrariesNameTheLine) {
    // The whole message is compared, file and line included. The hundred open brackets are
    // unclosed as well, but the nesting limit has to be what is reported.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"(kicad_symbol_lib\n  (symbol \"A\"\n", "lib.kicad_sym:2: a list is not closed"},
        {"(kicad_symbol_lib (symbol \"A\n", "lib.kicad_sym:1: a string is not closed"},
        {"(kicad_symbol_lib)\n)\n", "lib.kicad_sym:2: a \")\" closes no list"},
        {"(other_lib)\n", "lib.kicad_sym:1: not a KiCad symbol library (kicad_symbol_lib)"},
        {std::string(100, '(') + "\n", "lib.kicad_sym:1: lists nest too deep"},
    };
    for (const auto& [text, error] : cases) {
        LineReader reader = LineReader::OverBytes(text, "lib.kicad_sym");
        const SymbolLibrary library = ReadSymbolLibrary(reader);
        ASSERT_TRUE(library.error) << text;
        EXPECT_EQ(*library.error, error);
    }
}

// The part number's package code, the description's package word and count.
TEST(PinSymbols, PackagesFromPartNumbersAndDescriptions) {
    struct Case {
        std::string name, description, footprint, kind;
        int pins;
        bool disagrees;
    };
    // The part number's code decides the kind: IMS gives MSOP although the description says PDIP8.
    // The pin count comes from the description, 28 for SOIC28 although the footprint says SOIC-20.
    // Both conflicts are noted, but a footprint of another kind with the same count, DIP-8 for the
    // 8-pin DFN, is not.
    const std::vector<Case> cases = {
        {"PIC16F877A-IP", "8K Flash, DIP40", "", "PDIP", 40, false},
        {"PIC16F877A-IPT", "TQFP44", "", "TQFP", 44, false},
        {"PIC18F2420-xSP", "MCU, DIP-28", "Package_DIP:DIP-28_W15.24mm", "SPDIP", 28, false},
        {"PIC16F873-XXISO", "SOIC28", "", "SOIC", 28, false},
        {"PIC12F1501-IMC", "PIC12F1501, DFN8", "Package_DIP:DIP-8_W7.62mm", "DFN", 8, false},
        {"PIC18F23K20_ISS", "USART in SSOP28 package", "", "SSOP", 28, false},
        {"PIC16F18346-SS_0", "SSOP-20", "", "SSOP", 20, false},
        {"PIC18F45K50_QFP", "in TQFP-44 package", "", "TQFP", 44, false},
        {"PIC18F1220-SO", "18-Pin Flash Microcontroller", "Package_SO:SOIC-18W_7.5x11.6mm_P1.27mm", "SOIC", 18, false},
        {"PIC12F629-IMS", "1024W Flash, PDIP8", "", "MSOP", 8, true},          // a copied description
        {"PIC18F2450-ISO", "SOIC28", "Package_SO:SOIC-20W_7.5x12.8mm", "SOIC", 28, true},  // a wrong footprint
    };
    for (const auto& c : cases) {
        // The single pin drawn has number 1, below every count in the table, so the drawn pins
        // cannot override the description here.
        KicadSymbol symbol{c.name, "", c.footprint, c.description, {{"1", "VDD"}}};
        const SymbolPackage package = PackageOfSymbol(symbol);
        EXPECT_EQ(package.kind, c.kind) << c.name;
        EXPECT_EQ(package.pinCount, c.pins) << c.name;
        EXPECT_EQ(!package.disagreements.empty(), c.disagrees) << c.name;
        EXPECT_TRUE(ChipOfSymbol(c.name).has_value()) << c.name;
    }
    EXPECT_EQ(ChipOfSymbol("PIC18F23K20_ISS"), "18F23K20");
    EXPECT_EQ(ChipOfSymbol("dsPIC30F2010-IP"), std::nullopt);
    // A description with too few pins gives way to the pins drawn.
    KicadSymbol ssop{"PIC16F84A-XXSS", "", "", "SSOP18", {{"20", "VDD"}}};
    // One pin is drawn, but its number is 20, which exceeds the 18 of the description: the pin
    // number decides, not how many pins are drawn.
    EXPECT_EQ(PackageOfSymbol(ssop).pinCount, 20);
}

TEST(PinSources, SymbolPinNamesTakenApart) {
    using V = std::vector<std::string>;
    // The port bit moves to the front and the others keep their order; the overbar marks go and
    // Vpp becomes upper case. The parentheses around V{...} keep the macro from splitting its
    // argument at the commas.
    EXPECT_EQ(SymbolPinFunctions("~{MCLR}/Vpp/RE3"), (V{"RE3", "MCLR", "VPP"}));
    EXPECT_EQ(SymbolPinFunctions("RC7/RX1/DT1/AN19"), (V{"RC7", "RX1", "DT1", "AN19"}));
    EXPECT_EQ(SymbolPinFunctions("DT/RX/RC7"), (V{"RC7", "DT", "RX"}));
    EXPECT_EQ(SymbolPinFunctions("OSC1_CLKIN"), (V{"OSC1", "CLKIN"}));
    // N/C has to be recognised as a whole, or the slash would split it into N and C.
    EXPECT_EQ(SymbolPinFunctions("N/C"), (V{"NC"}));
    EXPECT_EQ(SymbolPinFunctions("(ICPORTS)"), (V{"ICPORTS"}));
}

TEST(PinTable, CombinesTheSourcesOfAChip) {
    const std::string text = Library();
    LineReader reader = LineReader::OverBytes(text, "MCU_Test.kicad_sym");
    const SymbolLibrary library = ReadSymbolLibrary(reader);
    SymbolIndex index;
    index.add(library);

    PinTableInput input;
    input.chip = "16F999";
    input.include = PinFactsOfInclude(Include(), Config());
    input.mclrTablePin = "RE3";
    // The call writes its second argument: the name of the chip whose symbols were borrowed, or
    // nothing when the chip has its own.
    input.symbols = index.symbolsFor("16F999", input.borrowedFrom);
    EXPECT_TRUE(input.borrowedFrom.empty());
    const PinTableResult result = BuildChipPins(input);
    const ChipPins& chip = result.pins;

    // The DIP and its SOIC copy, and the QFN with its pad dropped; the TSSOP
    // lacks RA1 and is left out.
    ASSERT_EQ(chip.packages.size(), 3u);
    EXPECT_EQ(chip.packages[0].name, "9-pin PDIP");
    EXPECT_EQ(chip.packages[1].name, "9-pin SOIC");
    EXPECT_EQ(chip.packages[2].name, "9-pin QFN");
    EXPECT_EQ(chip.packages[2].pins.size(), 9u);
    EXPECT_TRUE(HasNote(result.notices, "16F999: symbol PIC16F999-IST lacks port pins of the include file: RA1; left out"));
    EXPECT_TRUE(HasNote(result.notices, "symbol PIC16F999-ISO: the description says PDIP, the part number SOIC"));
    // OSC1/CLKIN is drawn without its port bit: the include file's OSC1 puts it on RA7.
    EXPECT_EQ(chip.packages[0].at(6)->pin, "RA7");
    EXPECT_TRUE(HasNote(result.notices, "pin 6 (OSC1/CLKIN) taken as RA7"));

    const Pin* ra0 = chip.findPin("RA0");
    ASSERT_NE(ra0, nullptr);
    // Channel 0 is kept because both sides are there: AN0 at bit 0 of PORTA and the select bit
    // ANS0 in ANSEL.
    EXPECT_EQ(ra0->analogChannel, 0);
    // AN1 has no ANS1 select bit: left out, with a note.
    EXPECT_EQ(chip.findPin("RA1")->analogChannel, std::nullopt);
    EXPECT_TRUE(HasNote(result.notices, "RA1: AN1 has no select bit ANS1 in the include file; left out"));
    EXPECT_EQ(chip.findPin("RC7")->serial, SerialRole::Receive);
    // RX and TX carry no number here, and such a pair belongs to serial port 1.
    EXPECT_EQ(chip.findPin("RC7")->serialPort, 1);
    EXPECT_EQ(chip.findPin("RC6")->serial, SerialRole::Transmit);
    // The port bit comes first, then the other functions in the order the symbol gives them, DT
    // before RX.
    EXPECT_EQ(chip.findPin("RC7")->label(), "RC7/DT/RX");
    EXPECT_EQ(chip.findPin("RA7")->oscillator, OscillatorRole::Osc1);
    EXPECT_EQ(chip.findPin("RA6")->oscillator, OscillatorRole::Osc2);
    EXPECT_TRUE(chip.findPin("RE3")->mclr);
    EXPECT_EQ(chip.findPin("RE3")->label(), "RE3/MCLR/VPP");
    EXPECT_NE(chip.findPin("VSS"), nullptr);  // "Vss" in upper case
    EXPECT_EQ(chip.findPin("EP"), nullptr);
    // The record reads back as written.
    const std::string file = PinDataText({chip}, PinDataComments());
    LineReader again = LineReader::OverBytes(file, "pins.txt");
    const PinDataFile reread = ReadPinData(again);
    ASSERT_FALSE(reread.error) << *reread.error;
    EXPECT_EQ(reread.chips.front(), chip);
    // The KiCad symbol libraries are under this licence, so its name has to stand in the written
    // pin data.
    EXPECT_NE(file.find("CC-BY-SA 4.0"), std::string::npos);
}

// Where the sources disagree, the include file and the configuration
// options win over the symbols, and a pin no source agrees on is left out.
TEST(PinTable, DisagreementsAreNotedAndDecided) {
    // The symbol contradicts the other sources four times: AN3 on RA0 where the include file has
    // AN0, RX on RA1 as well as on RC7, OSC1 and OSC2 exchanged, and MCLR on VSS.
    KicadSymbol symbol{"PIC16F999-IP", "", "", "DIP9",
                       {{"1", "RE3"}, {"2", "RA0/AN3"}, {"3", "RA1/RX"}, {"4", "RC7/RX"}, {"5", "RC6"},
                        {"6", "RA7/OSC2"}, {"7", "RA6/OSC1"}, {"8", "VDD"}, {"9", "VSS/~{MCLR}"}}};
    PinTableInput input;
    input.chip = "16F999";
    input.include = PinFactsOfInclude(Include(), Config());
    input.mclrTablePin = "RE3";
    // The list holds pointers, so the symbol must outlive the call to BuildChipPins.
    input.symbols = {&symbol};
    const PinTableResult result = BuildChipPins(input);
    const ChipPins& chip = result.pins;
    EXPECT_EQ(chip.findPin("RA0")->analogChannel, 0);
    EXPECT_TRUE(HasNote(result.notices, "RA0: the include file names AN0, the symbols AN3; AN0 taken"));
    EXPECT_EQ(chip.findPin("RC7")->serial, SerialRole::Receive);
    // RX is drawn on two pins; the include file puts it at bit 7 of PORTC, so RC7 becomes the
    // receiver and RA1 gets no serial role.
    EXPECT_EQ(chip.findPin("RA1")->serial, SerialRole::None);
    EXPECT_EQ(chip.findPin("RA7")->oscillator, OscillatorRole::Osc1);
    EXPECT_TRUE(HasNote(result.notices, "OSC1: OSC1 of the configuration options gives RA7, OSC1 of the symbols RA6; RA7 taken"));
    EXPECT_TRUE(chip.findPin("RE3")->mclr);
    EXPECT_FALSE(chip.findPin("VSS")->mclr);
    EXPECT_TRUE(HasNote(result.notices, "MCLR: the MCLRE options gives RE3, the symbols VSS; RE3 taken"));
    // A function the configuration options name is added to its pin.
    EXPECT_EQ(chip.findPin("RC6")->label(), "RC6");
    // RC1 is now a known port pin, which gives the CCP2 of the CCP2MX option a place to go. The
    // symbol draws no RC1, so the pin cannot come from there.
    input.include.ports.push_back({"RC1", {}});
    EXPECT_EQ(BuildChipPins(input).pins.findPin("RC1")->label(), "RC1/CCP2");
}

TEST(PinTable, AnLfPartTakesItsFPartsSymbols) {
    const std::string text = Library();
    LineReader reader = LineReader::OverBytes(text, "MCU_Test.kicad_sym");
    const SymbolLibrary library = ReadSymbolLibrary(reader);
    SymbolIndex index;
    index.add(library);
    std::string from;
    // All four symbols come back, the TSSOP one included: a symbol that lacks port pins is left
    // out later, by BuildChipPins, not by the index.
    EXPECT_EQ(index.symbolsFor("16LF999", from).size(), 4u);
    EXPECT_EQ(from, "16F999");
    EXPECT_TRUE(index.symbolsFor("16F998", from).empty());
    EXPECT_TRUE(index.symbolsFor("16LF998", from).empty());
    // The first lookup had set this to 16F999, so the empty text shows that a lookup without a
    // result clears it.
    EXPECT_EQ(from, "");
}

}  // namespace test_importer_pins
