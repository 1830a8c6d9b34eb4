#pragma once
// Reading an MPLAB device file into register lines. A register is declared
// by a line holding "=" + key + " " (as "sfr (key=ADCON0 addr=..."); the
// second line after it is its bit line:
//   bit (names='ADCS CHS GO/nDONE - ADON' width='2 3 1 1 1')
// The key's group decides how the widths turn into bit names.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pinforge {

enum class KeyGroup {
    Strict,   // widths required: "1" gives the name once, w gives w names
    Lenient,  // widths optional: only widths beginning with "2".."7" expand
    Port,     // as Strict with widths; without them the names are copied whole
    PinList,  // a list of pin names of any length, each name followed by a blank
};

struct RegisterKey {
    std::string_view name;
    KeyGroup group;
};

// Every register that gets a line in a chip record, in the order the builder
// tests them against each line of a device file.
inline constexpr std::array<RegisterKey, 76> kRegisterKeys = {{
    {"WDTCON", KeyGroup::Strict},    {"CMCON", KeyGroup::Strict},
    {"ADCON", KeyGroup::Strict},     {"ANCON0", KeyGroup::Strict},
    {"ANCON1", KeyGroup::Strict},    {"ADCON0", KeyGroup::Strict},
    {"ADCON1", KeyGroup::Strict},    {"ADCON2", KeyGroup::Strict},
    {"OPTION", KeyGroup::Strict},    {"OPTION_REG", KeyGroup::Strict},
    {"INTCON", KeyGroup::Strict},    {"INTCON0", KeyGroup::Strict},
    {"INTCON1", KeyGroup::Strict},   {"INTCON2", KeyGroup::Strict},
    {"INTCON3", KeyGroup::Strict},   {"INTCON4", KeyGroup::Strict},
    {"ANSEL", KeyGroup::Strict},     {"ANSELH", KeyGroup::Strict},
    {"ANSEL0", KeyGroup::Strict},    {"ANSEL1", KeyGroup::Strict},
    {"ANSELA", KeyGroup::Strict},    {"ANSELB", KeyGroup::Strict},
    {"ANSELC", KeyGroup::Strict},    {"ANSELD", KeyGroup::Strict},
    {"ANSELE", KeyGroup::Strict},    {"ANSELF", KeyGroup::Strict},
    {"ANSELG", KeyGroup::Strict},
    // Analog selects and comparator controls of the newer families.
    {"ANCON2", KeyGroup::Strict},    {"ANCON3", KeyGroup::Strict},
    {"CMCON0", KeyGroup::Strict},    {"CM1CON0", KeyGroup::Strict},
    {"CM2CON0", KeyGroup::Strict},   {"CM3CON0", KeyGroup::Strict},
    {"CM4CON0", KeyGroup::Strict},   {"CM1CON", KeyGroup::Strict},
    {"CM2CON", KeyGroup::Strict},    {"CM3CON", KeyGroup::Strict},
    // Oscillator control: the internal oscillator's frequency select, the
    // clock source select and the PLL enable.
    {"OSCCON", KeyGroup::Strict},    {"OSCCON1", KeyGroup::Strict},
    {"OSCCON2", KeyGroup::Strict},   {"OSCTUNE", KeyGroup::Strict},
    // The LCD driver's control: VLCDEN holds the bias pins of 16F91x/946.
    {"LCDCON", KeyGroup::Strict},
    {"TXSTA", KeyGroup::Lenient},    {"TXSTA0", KeyGroup::Lenient},
    {"TXSTA1", KeyGroup::Lenient},   {"TXSTA2", KeyGroup::Lenient},
    {"RCSTA", KeyGroup::Lenient},    {"RCSTA0", KeyGroup::Lenient},
    {"RCSTA1", KeyGroup::Lenient},   {"RCSTA2", KeyGroup::Lenient},
    {"WPUA", KeyGroup::Lenient},     {"WPUB", KeyGroup::Lenient},
    // The baud-rate generator: BRG16 in the baud control, and the high byte
    // of the divisor, which the 16-bit generator needs.
    {"BAUDCON", KeyGroup::Lenient},  {"BAUDCON1", KeyGroup::Lenient},
    {"BAUDCON2", KeyGroup::Lenient}, {"BAUDCTL", KeyGroup::Lenient},
    {"BAUDCTL1", KeyGroup::Lenient}, {"BAUDCTL2", KeyGroup::Lenient},
    {"SPBRGH", KeyGroup::Lenient},   {"SPBRGH1", KeyGroup::Lenient},
    {"SPBRGH2", KeyGroup::Lenient},
    // The same, as the include files of 16F1946/1947 alone spell them (they
    // have no BAUDCON1, BAUDCON2 or SPBRGH2): the header writes these names.
    {"BAUD1CON", KeyGroup::Lenient}, {"BAUD2CON", KeyGroup::Lenient},
    {"SP2BRGH", KeyGroup::Lenient},
    {"PORTA", KeyGroup::Port},       {"PORTB", KeyGroup::Port},
    {"PORTC", KeyGroup::Port},       {"PORTD", KeyGroup::Port},
    {"PORTE", KeyGroup::Port},       {"PORTF", KeyGroup::Port},
    {"PORTG", KeyGroup::Port},       {"PORTH", KeyGroup::Port},
    {"PORTI", KeyGroup::Port},       {"PORTJ", KeyGroup::Port},
    {"GPIO", KeyGroup::Port},
    // Not a register: the pins that can only be inputs (no TRIS bit, or the
    // MCLR pin), written by pinforge-import.
    {"INPUT_ONLY", KeyGroup::PinList},
}};

// Whether `line` declares register `key`: it contains "=" + key + " ", so
// ADCON does not match a declaration of ADCON0.
bool IsDeclarationOf(std::string_view line, std::string_view key);

// The first key of kRegisterKeys, at place `from` or later, that `line`
// declares (as IsDeclarationOf tells), or kRegisterKeys.size() when none.
// The line is read once: the word after each "=" is looked up among the
// keys, so the cost does not grow with the number of keys.
std::size_t FirstDeclaredKey(std::string_view line, std::size_t from = 0);

// Widths above this are refused as garbage: no register has more bits, and
// a width of a billion would otherwise write a billion names.
inline constexpr int kMaxFieldWidth = 256;

struct RegisterLineResult {
    std::string line;                  // key, ": ", names each followed by a blank
    std::optional<std::string> error;  // a width that is no number ends the build
};

// The register line of `key` from its bit line, with blanks between the
// names (the tab conversion turns them into TABs later).
RegisterLineResult BuildRegisterLine(const RegisterKey& key, std::string_view bitLine);

// One line into database form: each blank becomes a TAB, and "/n" becomes
// "_" (GO/nDONE gives GO_DONE); any other "/" stays.
std::string ConvertTabs(const std::string& line);
// The same, rewriting the line where it stands.
void ConvertTabsInPlace(std::string& line);

}  // namespace pinforge
