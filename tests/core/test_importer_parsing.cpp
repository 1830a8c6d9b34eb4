// Reading the vendor's include files and linker scripts, and naming bits as
// the device files do.

#include "core/importer/bit_names.h"
#include "core/importer/include_file.h"
#include "core/importer/chip_facts.h"
#include "core/importer/linker_script.h"

#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;

namespace test_importer_parsing {

// Keeps the bits in the order given, because that order carries meaning: ChooseBitNames prefers
// the first listed of several names at one position.
IncludeBitSection Section(const std::string& reg, std::vector<IncludeBit> bits) { return {reg, std::move(bits)}; }

// Joins the names with single spaces, so that one string comparison checks every position and a
// failure prints the whole row. The expected strings below read it as bit 7 first.
std::string Names(const RegisterBitNames& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
    return text;
}

TEST(IncludeFile, ReadsRegisterListAndBitSectionsOnly) {
    TempDir dir;
    const std::string path = dir.write("p16f999.inc",
        ";==========================================================================\r\n"
        "W                EQU  H'0000'\r\n"
        ";----- Register Files -----------------------------------------------------\r\n"
        ";-----Bank0------------------\r\n"
        "PORTA            EQU  H'0005'\r\n"
        "STATUS           EQU  H'0003'\r\n"
        ";-----Bank1------------------\r\n"
        "OPTION_REG       EQU  H'0081'\r\n"
        ";;;;;----- OPTION Bits --------------------------------------------------------\r\n"
        ";----- OPTION_REG Bits -----------------------------------------------------\r\n"
        "PS0              EQU  H'0000'\r\n"
        "NOT_RBPU         EQU  H'0007'    ; active low\r\n"
        "; DT             EQU  H'0007'\r\n"
        "FAR              EQU  H'0009'\r\n"
        "\r\n"
        ";----- PORTA Bits -----------------------------------------------------\r\n"
        "RA0 equ H'0000'\r\n"
        ";==========================================================================\r\n"
        ";       RAM Definitions\r\n"
        "       __MAXRAM  H'01FF'\r\n"
        "_CONFIG          EQU  H'2007'\r\n"
        ";----- CONFIG Options --------------------------------------------------\r\n"
        "_FOSC_LP             EQU  H'3FFC'    ; LP oscillator\r\n");
    const IncludeFile inc = ReadIncludeFile(path);
    ASSERT_FALSE(inc.error);
    // W stands before the Register Files heading and is not counted, and the Bank1 line does not
    // end the list. The three registers keep the file's order, not the address order: PORTA at 5
    // comes before STATUS at 3.
    ASSERT_EQ(inc.registers.size(), 3u);
    EXPECT_EQ(inc.registers[0].name, "PORTA");
    EXPECT_EQ(inc.registers[0].address, 5u);
    EXPECT_EQ(inc.registers[2].name, "OPTION_REG");
    EXPECT_EQ(inc.registers[2].address, 0x81u);
    // The line with several leading semicolons opens no section, and neither does the CONFIG
    // Options heading.
    ASSERT_EQ(inc.sections.size(), 2u);
    EXPECT_EQ(inc.sections[0].registerName, "OPTION_REG");
    ASSERT_EQ(inc.sections[0].bits.size(), 2u);  // the bit at position 9 is no bit of a byte
    EXPECT_EQ(inc.sections[0].bits[1].name, "NOT_RBPU");
    EXPECT_EQ(inc.sections[0].bits[1].bit, 7);
    EXPECT_EQ(inc.sections[1].registerName, "PORTA");
    // RA0 is read despite the lower-case equ, while _CONFIG and _FOSC_LP, which follow the ruled
    // line, must not be added to PORTA, the section opened last.
    EXPECT_EQ(inc.sections[1].bits.size(), 1u);  // nothing of the configuration block
}

TEST(IncludeFile, MissingFileAndGarbageDoNotStopTheReader) {
    TempDir dir;
    const IncludeFile missing = ReadIncludeFile((dir.path() / "p16f999.inc").string());
    ASSERT_TRUE(missing.error);
    EXPECT_NE(missing.error->find("p16f999.inc"), std::string::npos);

    std::string garbage(4096, '\0');
    // Since 37 is odd, i * 37 modulo 256 runs through all 256 byte values before repeating, so the
    // 4096 bytes hold each value 16 times, NUL and line ends included.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 37) % 256);
    // After the noise come a well-formed heading, an equate whose number breaks off after H', and
    // 100000 characters without a line end. The newline in front gives the heading a line of its
    // own; without it the heading would be the tail of the noise.
    const IncludeFile junk =
        ReadIncludeFile(dir.write("junk.inc", garbage + "\n;----- X Bits ---\nA EQU H'\n" + std::string(100000, 'Z')));
    EXPECT_FALSE(junk.error);
    ASSERT_EQ(junk.sections.size(), 1u);
    EXPECT_TRUE(junk.sections[0].bits.empty());
}

TEST(IncludeFile, ReadsMpasmNumbers) {
    // H'1F' is 1 * 16 + 15 = 31, and a bare 31 is read as decimal, not as 0x31 = 49. No value
    // comes back for a digit outside the radix, for empty quotes, or for H'123456789AB', whose 11
    // hex digits do not fit the 32 bits of the result.
    const std::vector<std::pair<std::string, std::optional<std::uint32_t>>> cases = {
        {"H'1F'", 31}, {"h'0f80'", 0xF80}, {"0x1F", 31}, {"D'31'", 31}, {"B'101'", 5},
        {".31", 31},   {"31", 31},         {"H'G1'", std::nullopt}, {"X", std::nullopt},
        {"H''", std::nullopt}, {"H'123456789AB'", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseMpasmNumber(text), value) << text;
}

TEST(LinkerScript, ReadsRegionsOfThePlainBuild) {
    TempDir dir;
    // _DEBUGCODESTART is used inside another definition but is not itself defined, so the #ELSE
    // branch counts. The inner #IFDEF in the skipped branch has its own #FI, which must close just
    // that level; otherwise the #ELSE after it would lose its #IFDEF.
    const LinkerScript script = ReadLinkerScript(dir.write("16f999_g.lkr",
        "// File: 16f999_g.lkr\n"
        "#DEFINE _CODEEND _DEBUGCODESTART - 1\n"
        "LIBPATH .\n"
        "CODEPAGE   NAME=page0      START=0x0               END=0x7FF\n"
        "#IFDEF _DEBUGCODESTART\n"
        "  CODEPAGE   NAME=page1      START=0x800             END=_CODEEND\n"
        "  #IFDEF _EXTENDEDMODE\n"
        "    DATABANK NAME=gpre START=0x0 END=0x5F\n"
        "  #FI\n"
        "#ELSE\n"
        "  CODEPAGE   NAME=page1      START=0x800             END=0xFFF   // comment\n"
        "#FI\n"
        "////CODEPAGE   NAME=page2      START=0x1000            END=0x17FF\n"
        "CODEPAGE   NAME=eedata     START=0x2100            END=0x21FF         PROTECTED\n"
        "SHAREBANK  NAME=gprnobnk   START=0x70            END=0x7F\n"
        "ACCESSBANK NAME=accessram  START=0x0               END=0x5F\n"
        "DATABANK   NAME=gpr0       START=0x20              END=0x6F           SHADOW=linear0:0x2000\n"
        "LINEARMEM  NAME=linear0    START=0x2000            END=0x21EF         PROTECTED\n"
        "DATABANK   NAME=odd        START=0x90              END=0x80\n"
        "SECTION    NAME=PROG0      ROM=page0\n"));
    ASSERT_FALSE(script.error);
    // Left are page0, page1, eedata, gprnobnk, accessram, gpr0 and linear0. Dropped are the two
    // regions of the skipped branch, the commented-out page2, the bank odd, whose end 0x80 lies
    // below its start 0x90, and the SECTION line.
    ASSERT_EQ(script.regions.size(), 7u);
    EXPECT_EQ(script.regions[1].name, "page1");
    EXPECT_EQ(script.regions[1].end, 0xFFFu);
    EXPECT_EQ(script.regions[2].kind, RegionKind::CodePage);
    EXPECT_TRUE(script.regions[2].isProtected);
    // END is the last address inside the region, so the size is 0x21FF - 0x2100 + 1 = 0x100.
    EXPECT_EQ(script.regions[2].Size(), 256u);
    EXPECT_EQ(script.regions[3].kind, RegionKind::ShareBank);
    EXPECT_FALSE(script.regions[3].isProtected);
    EXPECT_EQ(script.regions[4].kind, RegionKind::AccessBank);
    EXPECT_EQ(script.regions[5].kind, RegionKind::DataBank);
    EXPECT_EQ(script.regions[6].kind, RegionKind::LinearMem);
}

// A region far beyond any PIC (which overflowed the summed sizes, so the
// import wrote an empty CODE_SPACE and succeeded) stops the reading with
// the file and the line; the highest PIC address still reads, and sums of
// many such regions stay exact.
TEST(LinkerScript, AddressesBeyondAnyPicAreAnError) {
    TempDir dir;
    const std::string path = dir.write("16f999_g.lkr",
        "CODEPAGE   NAME=page0      START=0x0               END=0x7FF\n"
        "\n"
        "CODEPAGE   NAME=page1      START=0x800             END=0x1000000000000000\n");
    const LinkerScript script = ReadLinkerScript(path);
    ASSERT_TRUE(script.error);
    EXPECT_NE(script.error->find(path + ":3: the address 0x1000000000000000 is beyond"), std::string::npos)
        << *script.error;

    std::string many;
    // All 300 pages cover the same range and each counts in full: 300 * 16777216 = 5033164800
    // words, more than 32 bits can hold. With 14-bit words that makes 8808038400 bytes.
    for (int i = 0; i < 300; ++i) many += "CODEPAGE NAME=page" + std::to_string(i) + " START=0x0 END=0xFFFFFF\n";
    const LinkerScript largest = ReadLinkerScript(dir.write("18f999_g.lkr", many));
    ASSERT_FALSE(largest.error) << *largest.error;
    EXPECT_EQ(ProgramWords(largest), 300LL * 0x1000000);
    EXPECT_EQ(CodeSpaceBytes(14, largest), 300LL * 0x1000000 * 14 / 8);
}

TEST(BitNames, NotAndXNotYBecomeTheDeviceFileSpelling) {
    // A leading NOT_ becomes n and an inner _NOT_ becomes /n, so NOT_A_NOT_B takes both steps.
    // Where nothing follows NOT_ there is no name to negate, and the text stays as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NOT_RBPU", "nRBPU"},   {"GO_NOT_DONE", "GO/nDONE"}, {"R_NOT_W", "R/nW"},
        {"NOT_A_NOT_B", "nA/nB"}, {"ADON", "ADON"},           {"GIE_GIEH", "GIE_GIEH"},
        {"NOT_", "NOT_"},         {"X_NOT_", "X_NOT_"},
    };
    for (const auto& [include, device] : cases) EXPECT_EQ(DeviceBitName(include), device) << include;
}

TEST(BitNames, EachBitTakesOneNameBit7First) {
    struct Case {
        const char* title;
        IncludeBitSection section;
        std::string names;
    };
    // In the first row T0IF and TMR0IF share bit 2, and the earlier one stays; bits 3 to 6 have no
    // name. In the WPUA row WPU0 is listed before WPUA0 at bit 0 and still loses, so there the
    // register's own name outranks the list order.
    const std::vector<Case> cases = {
        {"aliases: the first listed wins; missing bits are dashes",
         Section("INTCON", {{"RBIF", 0}, {"INTF", 1}, {"T0IF", 2}, {"GIE", 7}, {"TMR0IF", 2}, {"GIEH", 7}}),
         "GIE - - - - T0IF INTF RBIF"},
        {"the active-low form wins over its positive form, wherever it stands",
         Section("INTCON2", {{"RBIP", 0}, {"RBPU", 7}, {"INTEDG0", 6}, {"NOT_RBPU", 7}}),
         "nRBPU INTEDG0 - - - - - RBIP"},
        {"GO_NOT_DONE listed first stays, though NOT_DONE and DONE stand too",
         Section("ADCON0", {{"ADON", 0}, {"GO_NOT_DONE", 2}, {"GO", 2}, {"NOT_DONE", 2}, {"DONE", 2},
                            {"CHS0", 3}, {"CHS1", 4}, {"CHS2", 5}, {"ADCS0", 6}, {"ADCS1", 7}}),
         "ADCS1 ADCS0 CHS2 CHS1 CHS0 GO/nDONE - ADON"},
        {"the register's own name as a suffix is dropped, another register's is not",
         Section("CMCON", {{"C1OUT_CMCON", 6}, {"C2OUT_CMCON", 7}, {"CM0", 0}, {"C1OUT_CM1CON0", 5}}),
         "C2OUT C1OUT C1OUT_CM1CON0 - - - - CM0"},
        {"pull-up latches take their register's name, wherever it stands",
         Section("WPUA", {{"WPU0", 0}, {"WPU1", 1}, {"WPU5", 5}, {"WPUA0", 0}, {"WPUA1", 1}, {"WPUA5", 5}}),
         "- - WPUA5 - - - WPUA1 WPUA0"},
        {"a section without bits gives dashes only", Section("EMPTY", {}), "- - - - - - - -"},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(ChooseBitNames(c.section)), c.names) << c.title;
}

TEST(BitNames, PortsKeepTheirPinNames) {
    // A six-pin GPIO with its aliases, and a PORTA whose other functions
    // (analog inputs, an active-low MCLR) must not take the pins' places.
    EXPECT_EQ(Names(PortPinNames(Section("GPIO", {{"GP0", 0}, {"GP1", 1}, {"GP2", 2}, {"GP3", 3}, {"GP4", 4},
                                                  {"GP5", 5}, {"GPIO0", 0}, {"GPIO5", 5}, {"RA4", 4}}))),
              "- - GP5 GP4 GP3 GP2 GP1 GP0");
    // A pin name must carry the port's letter and its own bit number: RB1 at bit 1 has the wrong
    // letter and RA1 at bit 2 the wrong number, so both positions stay dashes. AN0 is listed
    // before RA0 but does not take bit 0.
    EXPECT_EQ(Names(PortPinNames(Section("PORTA", {{"AN0", 0}, {"RA0", 0}, {"NOT_MCLR", 5}, {"RA7", 7},
                                                   {"RB1", 1}, {"RA1", 2}}))),
              "RA7 - - - - - - RA0");
    // The CAN chips (18F458, 18F46K80) suffix two pins with the port's name;
    // another register's suffix is no pin of this port.
    EXPECT_EQ(Names(PortPinNames(Section("PORTB", {{"RB0_PORTB", 0}, {"RB1_PORTB", 1}, {"RB2", 2},
                                                   {"RB3_TRISB", 3}, {"INT0", 0}}))),
              "- - - - - RB2 RB1 RB0");
    EXPECT_TRUE(IsPortRegister("PORTJ"));
    EXPECT_TRUE(IsPortRegister("GPIO"));
    // PORTJ is accepted and PORTK is not, and just one letter may follow PORT, so PORTAB is no
    // port.
    EXPECT_FALSE(IsPortRegister("PORTK"));
    EXPECT_FALSE(IsPortRegister("PORTAB"));
}

}  // namespace test_importer_parsing
