// The builder's line rules: MEL_PICs.txt columns, declaration matching, bit
// lines into register lines by key group, and the tab conversion.

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/builder/device_file.h"
#include "core/builder/mel_pics.h"

namespace pinforge {
namespace test_builder_lines {

// ---- MEL_PICs.txt columns -------------------------------------------------

struct MelCase {
    // Names the test. The generator passed to the suite turns each character that is not a letter
    // or digit into '_', so two texts that differ just in such characters would clash, and
    // GoogleTest refuses duplicate names.
    const char* what;
    // The raw line with its TABs. Columns count from 1: in the full line PIC16F999 is column 1, 20
    // is column 4 and the final 1 is column 13.
    std::string line;
    // The braced values follow the member order, which is columns 4 to 7 and then 9 to 13; column
    // 8 feeds no fact.
    MelFacts expected;
};

class MelColumns : public ::testing::TestWithParam<MelCase> {};

TEST_P(MelColumns, ReadsTheFactColumns) {
    // Compared member by member and with EXPECT, so one run shows each fact that differs and not
    // just the first.
    const MelFacts got = ReadMelFacts(GetParam().line);
    const MelFacts& want = GetParam().expected;
    EXPECT_EQ(got.maxMhz, want.maxMhz);
    EXPECT_EQ(got.codeSpace, want.codeSpace);
    EXPECT_EQ(got.eepromBytes, want.eepromBytes);
    EXPECT_EQ(got.ramBytes, want.ramBytes);
    EXPECT_EQ(got.ioPins, want.ioPins);
    EXPECT_EQ(got.adcPins, want.adcPins);
    EXPECT_EQ(got.adcBits, want.adcBits);
    EXPECT_EQ(got.comparators, want.comparators);
    EXPECT_EQ(got.hardwarePwm, want.hardwarePwm);
}

INSTANTIATE_TEST_SUITE_P(
    Builder, MelColumns,
    ::testing::Values(
        MelCase{"full line", "PIC16F999\tx\ty\t20\t7168\t256\t368\tz\t16\t7\t10-bit\t2\t1\t",
                {"20", "7168", "256", "368", "16", "7", "10", "2", "1"}},
        // Column 13 needs a TAB after it to be read.
        MelCase{"no TAB after column 13", "PIC16F999\tx\ty\t20\t7168\t256\t368\tz\t16\t7\t10-bit\t2\t1",
                {"20", "7168", "256", "368", "16", "7", "10", "2", "0"}},
        MelCase{"empty columns", "PIC16F999\t\t\t\t\t\t\t\t\t\t\t\t\t",
                {"", "", "0", "0", "0", "0", "0", "0", "0"}},
        MelCase{"short line leaves later facts empty", "PIC16F1\tx\ty\t20\t1024",
                {"20", "", "0", "0", "0", "0", "0", "0", "0"}},
        // Without "-" in column 11 its value runs on to the next "-" of the line.
        MelCase{"column 11 runs on to a later dash", "PIC16F1\tx\ty\t4\t1\t0\t25\tz\t6\t4\t8\t2\t-1\t",
                {"4", "1", "0", "25", "6", "4", "8\t2\t", "2", "-1"}},
        MelCase{"column 11 and no dash at all", "PIC16F1\tx\ty\t4\t1\t0\t25\tz\t6\t4\t8\t2\t1\t",
                {"4", "1", "0", "25", "6", "4", "0", "2", "1"}},
        MelCase{"column 11 begins with a dash", "PIC16F1\tx\ty\t4\t1\t0\t25\tz\t6\t0\t-\t0\t0\t",
                {"4", "1", "0", "25", "6", "0", "0", "0", "0"}},
        MelCase{"column 11 empty, a dash later", "PIC16F1\tx\ty\t4\t1\t0\t25\tz\t6\t0\t\t0\t1-2\t",
                {"4", "1", "0", "25", "6", "0", "0", "0", "1-2"}},
        MelCase{"column 11 last in the line", "PIC16F1\tx\ty\t4\t1\t0\t25\tz\t6\t4\t12-bit",
                {"4", "1", "0", "25", "6", "4", "12", "0", "0"}}),
    [](const auto& info) {
        std::string name;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(BuilderMelLine, TheChipsOwnLineIsFoundByItsWholeFirstColumn) {
    // The name is matched with PIC in front of it, and the column may end at a TAB or at the end
    // of the line.
    EXPECT_TRUE(IsMelLineOf("PIC16F877A\t1\t2", "16F877A"));
    EXPECT_TRUE(IsMelLineOf("PIC16F877A", "16F877A"));
    // A longer name that begins with the chip's is another chip's line.
    EXPECT_FALSE(IsMelLineOf("PIC16F877A\t1\t2", "16F877"));
    // Case counts, and a blank before PIC is not skipped.
    EXPECT_FALSE(IsMelLineOf("pic16f877a\t1\t2", "16F877A"));
    EXPECT_FALSE(IsMelLineOf(" PIC16F877A\t1", "16F877A"));
}

TEST(BuilderMelLine, FactLinesStandInRecordOrder) {
    // The empty codeSpace must still give its key and TAB, so the record keeps its ten lines
    // whichever facts are known.
    const MelFacts facts{"20", "", "0", "368", "16", "7", "10", "2", "1"};
    EXPECT_EQ(FactLines("16F999", facts),
              (std::vector<std::string>{"PIC_NAME:\t16F999", "MAX_MHZ:\t20", "CODE_SPACE:\t",
                                        "EEPROM_BYTES:\t0", "RAM_BYTES:\t368", "I/O_PINS:\t16",
                                        "ADC_PINS:\t7", "ADC_BITS:\t10", "COMPARATORS:\t2",
                                        "HARDWARE_PWM:\t1"}));
}

// ---- declarations -----------------------------------------------------------

TEST(BuilderDeclaration, TheKeyMustBeFollowedByABlank) {
    // ADCON is the beginning of ADCON0, and OPTION of OPTION_REG. The blank after the key is what
    // keeps the short name from matching the longer register.
    const std::string adcon0 = "sfr (key=ADCON0 addr=0x1f size=1)";
    const std::string optionReg = "sfr (key=OPTION_REG addr=0x81 size=1)";
    EXPECT_TRUE(IsDeclarationOf(adcon0, "ADCON0"));
    EXPECT_FALSE(IsDeclarationOf(adcon0, "ADCON"));
    EXPECT_TRUE(IsDeclarationOf(optionReg, "OPTION_REG"));
    EXPECT_FALSE(IsDeclarationOf(optionReg, "OPTION"));
    // The character after the key has to be a real blank; a TAB in its place does not count.
    EXPECT_FALSE(IsDeclarationOf("sfr (key=ADCON0\taddr=0x1f)", "ADCON0"));
    EXPECT_FALSE(IsDeclarationOf("sfr (key=adcon0 addr=0x1f)", "ADCON0"));
    EXPECT_FALSE(IsDeclarationOf("sfr (key=CM1CON0 addr=0x1f)", "CMCON0"));
    // The match rests on "=", the key and a blank; the words sfr and key are not looked for.
    EXPECT_TRUE(IsDeclarationOf("anything=ADCON0 ", "ADCON0"));
}

// ---- bit lines into register lines -------------------------------------------

struct LineCase {
    // Used unchanged as the test's name, so it may hold just letters, digits and '_', and must be
    // unique within its suite.
    const char* what;
    // Has to be the name of an entry in kRegisterKeys, since that entry decides which group's
    // rules apply.
    const char* key;
    std::string bitLine;
    std::string expected;  // the register line, or the error text with "error: "
};

// Looks the key up in the real table, so the cases run with the group the builder itself uses. The
// reference points into that table and stays valid after the loop.
const RegisterKey& KeyNamed(const std::string& name) {
    for (const auto& key : kRegisterKeys)
        if (key.name == name) return key;
    // GoogleTest reports the exception as a failure of the one case, so a misspelt key cannot pass
    // unnoticed.
    throw std::runtime_error("no register key " + name);
}

// Shared by the four suites below, one per key group; the suite prefix tells equal case names such
// as tooFewWidths apart.
class RegisterLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(RegisterLines, FollowTheKeyGroup) {
    const LineCase& c = GetParam();
    const RegisterLineResult got = BuildRegisterLine(KeyNamed(c.key), c.bitLine);
    // The prefix lets one expected string cover both outcomes: an unexpected error, or a line
    // where an error was due, shows up as a plain text mismatch.
    if (got.error)
        EXPECT_EQ("error: " + *got.error, c.expected);
    else
        EXPECT_EQ(got.line, c.expected);
}

// These keys need widths until eight bits are filled. A field wider than 1 is numbered downwards,
// so ADCS with width 2 gives ADCS1 ADCS0, while width 1 keeps the bare name. Widths '1 1' fill two
// bits, and the third, empty width is the error. Each name is followed by a blank, the last one
// too.
INSTANTIATE_TEST_SUITE_P(
    BuilderStrict, RegisterLines,
    ::testing::Values(
        LineCase{"width1", "ADCON1", "bit (names='ADFM ADCS2 VCFG1 VCFG0 - - - -' width='1 1 1 1 1 1 1 1')",
                 "ADCON1: ADFM ADCS2 VCFG1 VCFG0 - - - - "},
        LineCase{"width3", "ADCON0", "bit (names='ADCS CHS GO/nDONE - ADON' width='2 3 1 1 1')",
                 "ADCON0: ADCS1 ADCS0 CHS2 CHS1 CHS0 GO/nDONE - ADON "},
        LineCase{"width8", "ANSEL", "bit (names='ANSEL' width='8')",
                 "ANSEL: ANSEL7 ANSEL6 ANSEL5 ANSEL4 ANSEL3 ANSEL2 ANSEL1 ANSEL0 "},
        LineCase{"width0UsesNoBit", "ADCON2", "bit (names='X ADFM ACQT ADCS' width='0 1 4 3')",
                 "ADCON2: ADFM ACQT3 ACQT2 ACQT1 ACQT0 ADCS2 ADCS1 ADCS0 "},
        LineCase{"dashField", "CMCON0", "bit (names='- C1OUT CM' width='2 3 3')",
                 "CMCON0: -1 -0 C1OUT2 C1OUT1 C1OUT0 CM2 CM1 CM0 "},
        // A field past the eighth bit is written whole.
        LineCase{"fieldPastEighthBit", "ANCON3", "bit (names='A B' width='7 2')",
                 "ANCON3: A6 A5 A4 A3 A2 A1 A0 B1 B0 "},
        LineCase{"tooFewWidths", "CM1CON0", "bit (names='C1ON C1OUT' width='1 1')",
                 "error: width '' of CM1CON0 is not a number"},
        LineCase{"widthNotANumber", "INTCON", "bit (names='GIE PEIE' width='1 x')",
                 "error: width 'x' of INTCON is not a number"},
        LineCase{"noWidthPart", "WDTCON", "bit (names='- - - - - - - SWDTEN')",
                 "error: width '' of WDTCON is not a number"},
        LineCase{"noBitLine", "OPTION_REG", "", "error: width '' of OPTION_REG is not a number"},
        LineCase{"negativeWidth", "ADCON0", "bit (names='A B' width='-5 1')",
                 "error: width -5 of ADCON0 is negative"},
        LineCase{"hugeWidth", "ANCON2", "bit (names='A' width='1000000000')",
                 "error: width 1000000000 of ANCON2 is larger than 256 bits"}),
    [](const auto& info) { return std::string(info.param.what); });

// Here a missing width is no error: the name takes one bit, and empty names fill up to eight. SPEN
// and RX9 are thus followed by six empty names, seen as extra blanks at the end. A width that is
// present but not a number still fails.
INSTANTIATE_TEST_SUITE_P(
    BuilderLenient, RegisterLines,
    ::testing::Values(
        LineCase{"widthsMissing", "TXSTA", "bit (names='CSRC TX9 TXEN SYNC - BRGH TRMT TX9D')",
                 "TXSTA: CSRC TX9 TXEN SYNC - BRGH TRMT TX9D "},
        // "8" is not expanded: one name, then empty names fill the register.
        LineCase{"width8GivesOneName", "WPUB", "bit (names='WPUB' width='8')", "WPUB: WPUB        "},
        LineCase{"width3", "RCSTA1", "bit (names='A B C' width='3 3 2')", "RCSTA1: A2 A1 A0 B2 B1 B0 C1 C0 "},
        LineCase{"tooFewWidths", "RCSTA", "bit (names='SPEN RX9' width='1 1')", "RCSTA: SPEN RX9       "},
        LineCase{"widthNotANumber", "TXSTA2", "bit (names='A' width='2x')",
                 "error: width '2x' of TXSTA2 is not a number"}),
    [](const auto& info) { return std::string(info.param.what); });

// With a width part, ports follow the strict rules, including the error for too few widths.
// Without one, the names are taken over as they stand, which is why the GPIO line has no blank at
// its end.
INSTANTIATE_TEST_SUITE_P(
    BuilderPort, RegisterLines,
    ::testing::Values(
        LineCase{"withWidths", "PORTA", "bit (names='RA7 RA6 RA5 RA4 RA3 RA2 RA1 RA0' width='1 1 1 1 1 1 1 1')",
                 "PORTA: RA7 RA6 RA5 RA4 RA3 RA2 RA1 RA0 "},
        LineCase{"fieldWidth", "PORTB", "bit (names='RB' width='8')", "PORTB: RB7 RB6 RB5 RB4 RB3 RB2 RB1 RB0 "},
        LineCase{"withoutWidths", "GPIO", "bit (names='- - GP5 GP4 GP3 GP2 GP1 GP0')",
                 "GPIO: - - GP5 GP4 GP3 GP2 GP1 GP0"},
        LineCase{"tooFewWidths", "PORTC", "bit (names='RC7 RC6' width='1 1')",
                 "error: width '' of PORTC is not a number"}),
    [](const auto& info) { return std::string(info.param.what); });

// A pin list has no widths and is not filled up to eight. Repeated blanks collapse, and a line
// without names gives the bare key instead of an error.
INSTANTIATE_TEST_SUITE_P(
    BuilderPinList, RegisterLines,
    ::testing::Values(LineCase{"pins", "INPUT_ONLY", "bit (names='RC5 RC4 RE3')", "INPUT_ONLY: RC5 RC4 RE3 "},
                      LineCase{"onePin", "INPUT_ONLY", "bit (names='GP3')", "INPUT_ONLY: GP3 "},
                      LineCase{"extraBlanks", "INPUT_ONLY", "bit (names='RA5  RA3 ')", "INPUT_ONLY: RA5 RA3 "},
                      LineCase{"noNames", "INPUT_ONLY", "garbage", "INPUT_ONLY: "}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- tab conversion -----------------------------------------------------------

TEST(BuilderTabConversion, BlanksBecomeTabsAndSlashNBecomesUnderscore) {
    // Each blank becomes one TAB, so runs of blanks keep their length and empty names survive. A
    // slash is replaced only together with an n right after it: "//n /nn" keeps its first slash,
    // turns "/n" into "_" twice and leaves the last n.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ADCON0: ADCS1 GO/nDONE - ADON ", "ADCON0:\tADCS1\tGO_DONE\t-\tADON\t"},
        {"I/O_PINS:\t16", "I/O_PINS:\t16"},
        {"I/O_PINS:\t16 pins", "I/O_PINS:\t16\tpins"},
        {"RCSTA: SPEN   ", "RCSTA:\tSPEN\t\t\t"},
        {"A/B n/ /", "A/B\tn/\t/"},
        {"//n /nn", "/_\t_n"},
        {"", ""},
    };
    // The input is added to the message because the loop would otherwise not tell which pair
    // failed.
    for (const auto& [in, out] : cases) EXPECT_EQ(ConvertTabs(in), out) << in;
}

}  // namespace test_builder_lines
}  // namespace pinforge
