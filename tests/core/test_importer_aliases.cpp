// Registers that the include files name twice at one address: the device
// file declares each register once, by the name the chip's users expect.

#include "core/importer/builder_sources.h"
#include "core/importer/include_file.h"

#include "test_include_text.h"
#include "test_support.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_importer_aliases {

const std::vector<std::string> kRcsta = {"SPEN", "RX9", "SREN", "CREN", "ADDEN", "FERR", "OERR", "RX9D"};
const std::vector<std::string> kIntcon = {"GIE", "PEIE", "TMR0IE", "INT0IE", "RBIE", "TMR0IF", "INT0IF", "RBIF"};

// The comparator's bits, with the suffix the include files add to C1OUT.
std::vector<std::string> Cm1con(const std::string& reg) {
    return {"C1ON", "C1OUT_" + reg, "C1OE", "C1POL", "C1SP", "C1R", "C1CH1", "C1CH0"};
}

// An 18F-style include file: the first serial port under three names (the
// non-database RC1STA/TX1STA listed first), INTCON also as INTCON1, CM1CON
// also as CM1CON0, and the ADSHR shadows ANCON0/ANCON1 behind ADCON1/ADCON0.
std::string IncludeText(bool secondPort) {
    std::string text =
        "        LIST\r\n;==========================================================================\r\n"
        "W                EQU  H'0000'\r\n;----- Register Files -----------------------------------------------------\r\n";
    text += Equ("ANCON1", 0xF48) + Equ("ANCON0", 0xF49);
    if (secondPort) text += Equ("RCSTA2", 0xF71) + Equ("TXSTA2", 0xF72);
    text += Equ("CM1CON", 0xF79) + Equ("CM1CON0", 0xF79) + Equ("RC1STA", 0xFAB) + Equ("RCSTA", 0xFAB) +
            Equ("RCSTA1", 0xFAB) + Equ("TX1STA", 0xFAC) + Equ("TXSTA", 0xFAC) + Equ("TXSTA1", 0xFAC) +
            Equ("ADCON1", 0xFC1) + Equ("ADCON0", 0xFC2) + Equ("INTCON", 0xFF2) + Equ("INTCON1", 0xFF2);
    // Shadows share ADCON1's and ADCON0's addresses on the real chips.
    text.replace(text.find("H'0F48'"), 7, "H'0FC2'");
    text.replace(text.find("H'0F49'"), 7, "H'0FC1'");
    text += Bits("ANCON1", {"VBGEN", "-", "-", "PCFG12", "PCFG11", "PCFG10", "PCFG9", "PCFG8"});
    text += Bits("ANCON0", {"PCFG7", "PCFG6", "PCFG5", "PCFG4", "PCFG3", "PCFG2", "PCFG1", "PCFG0"});
    if (secondPort) text += Bits("RCSTA2", kRcsta) + Bits("TXSTA2", kTxsta);
    text += Bits("CM1CON", Cm1con("CM1CON")) + Bits("CM1CON0", Cm1con("CM1CON0"));
    for (const char* reg : {"RC1STA", "RCSTA", "RCSTA1"}) text += Bits(reg, kRcsta);
    for (const char* reg : {"TX1STA", "TXSTA", "TXSTA1"}) text += Bits(reg, kTxsta);
    text += Bits("ADCON1", {"TRIGSEL", "-", "VCFG1", "VCFG0", "CHSN3", "CHSN2", "CHSN1", "CHSN0"});
    text += Bits("ADCON0", {"VCFG1", "VCFG0", "CHS3", "CHS2", "CHS1", "CHS0", "GO_NOT_DONE", "ADON"});
    text += Bits("INTCON", kIntcon) + Bits("INTCON1", kIntcon);
    return text + "\r\n;==========================================================================\r\n";
}

std::vector<std::string> DeclaredNames(bool secondPort) {
    TempDir dir;
    const IncludeFile include = ReadIncludeFile(dir.write("p18f99j99.inc", IncludeText(secondPort)));
    EXPECT_FALSE(include.error);
    std::vector<std::string> names;
    for (const auto& reg : DeviceRegisters(include)) names.push_back(reg.name);
    return names;
}

TEST(RegisterAliases, OneDeclarationPerRegister) {
    // One serial port: the names listed first among those the database keeps
    // (TXSTA, not the RC1STA listed before it), INTCON and CM1CON; the
    // shadows behind ADSHR hold other bits and stay.
    EXPECT_EQ(DeclaredNames(false), (std::vector<std::string>{"ANCON1", "ANCON0", "CM1CON", "RCSTA", "TXSTA",
                                                              "ADCON1", "ADCON0", "INTCON"}));
    // Two serial ports: the first keeps its numbered names, so the ports
    // read 1 and 2.
    EXPECT_EQ(DeclaredNames(true),
              (std::vector<std::string>{"ANCON1", "ANCON0", "RCSTA2", "TXSTA2", "CM1CON", "RCSTA1", "TXSTA1",
                                        "ADCON1", "ADCON0", "INTCON"}));
}

const std::vector<std::string> kBaudcon = {"ABDOVF", "RCIDL", "-", "SCKP", "BRG16", "-", "WUE", "ABDEN"};

// A 16F1947-style include file: the ports' status registers named only
// RC1STA/TX1STA (beside RCSTA/TXSTA) and RC2STA/TX2STA, the baud controls only
// BAUD1CON and BAUD2CON, the second high divisor byte only SP2BRGH; with
// `usualSpellings`, an 18F46K22-style one that also names port 2 the usual way.
std::vector<std::string> SerialNames(bool usualSpellings) {
    std::string text =
        "        LIST\r\n;==========================================================================\r\n"
        "W                EQU  H'0000'\r\n;----- Register Files -----------------------------------------------------\r\n";
    text += Equ("SP1BRGH", 0x19C) + Equ("SPBRGH", 0x19C) + Equ("RC1STA", 0x19D) + Equ("RCSTA", 0x19D) +
            Equ("TX1STA", 0x19E) + Equ("TXSTA", 0x19E) + Equ("BAUD1CON", 0x19F) + Equ("SP2BRGH", 0x494) +
            Equ("RC2STA", 0x495) + Equ("TX2STA", 0x496) + Equ("BAUD2CON", 0x497);
    if (usualSpellings)
        text += Equ("SPBRGH2", 0x494) + Equ("RCSTA2", 0x495) + Equ("TXSTA2", 0x496) + Equ("BAUDCON2", 0x497);
    for (const char* reg : {"RC1STA", "RCSTA"}) text += Bits(reg, kRcsta);
    for (const char* reg : {"TX1STA", "TXSTA"}) text += Bits(reg, kTxsta);
    text += Bits("BAUD1CON", kBaudcon) + Bits("RC2STA", kRcsta) + Bits("TX2STA", kTxsta) + Bits("BAUD2CON", kBaudcon);
    if (usualSpellings) text += Bits("RCSTA2", kRcsta) + Bits("TXSTA2", kTxsta) + Bits("BAUDCON2", kBaudcon);
    text += "\r\n;==========================================================================\r\n";
    TempDir dir;
    const IncludeFile include = ReadIncludeFile(dir.write("p16f1999.inc", text));
    EXPECT_FALSE(include.error);
    std::vector<std::string> names;
    for (const auto& reg : DeviceRegisters(include)) names.push_back(reg.name);
    return names;
}

TEST(RegisterAliases, PortNumbersInsideTheNames) {
    // The status registers take the numbered names the pages go by; the baud
    // controls and SP2BRGH keep the chip's own names, which the header writes.
    EXPECT_EQ(SerialNames(false), (std::vector<std::string>{"RCSTA1", "TXSTA1", "BAUD1CON", "RCSTA2", "TXSTA2",
                                                            "BAUD2CON", "SPBRGH", "SP2BRGH"}));
    // Beside the usual spellings nothing is renamed, and those are kept.
    EXPECT_EQ(SerialNames(true), (std::vector<std::string>{"RCSTA1", "TXSTA1", "BAUD1CON", "RCSTA2", "TXSTA2",
                                                           "BAUDCON2", "SPBRGH", "SPBRGH2"}));
}

TEST(RegisterAliases, SameAddressWithOtherBitsOrNoAddressStaysApart) {
    TempDir dir;
    std::string text = IncludeText(false);
    // INTCON1 gets a bit of its own; a register without an address (the
    // OPTION of a 12-bit core) is never an alias.
    text.replace(text.rfind("RBIF"), 4, "XBIF");
    text += Bits("OPTION_REG", {"NOT_GPWU", "NOT_GPPU", "T0CS", "T0SE", "PSA", "PS2", "PS1", "PS0"});
    text += Bits("OPTION", {"NOT_GPWU", "NOT_GPPU", "T0CS", "T0SE", "PSA", "PS2", "PS1", "PS0"});
    const IncludeFile include = ReadIncludeFile(dir.write("p18f99j99.inc", text));
    std::vector<std::string> names;
    for (const auto& reg : DeviceRegisters(include)) names.push_back(reg.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ANCON1", "ANCON0", "CM1CON", "RCSTA", "TXSTA", "ADCON1",
                                               "ADCON0", "INTCON", "INTCON1", "OPTION_REG", "OPTION"}));
}

}  // namespace test_importer_aliases
