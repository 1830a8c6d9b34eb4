// The size facts of a chip from its include file, its linker script and the
// family tables.

#include "core/importer/chip_facts.h"

#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;

namespace test_importer_facts {

MemoryRegion Region(RegionKind kind, const std::string& name, std::uint64_t start, std::uint64_t end,
                    bool isProtected = false) {
    return {kind, name, start, end, isProtected};
}

LinkerScript Script(std::vector<MemoryRegion> regions) { return {std::move(regions), std::nullopt}; }

constexpr auto Code = RegionKind::CodePage;
constexpr auto Data = RegionKind::DataBank;
constexpr auto Share = RegionKind::ShareBank;
constexpr auto Access = RegionKind::AccessBank;

TEST(ChipFacts, CodeSpaceByCore) {
    struct Case {
        const char* title;
        std::string chip;
        LinkerScript script;
        int core;
        long bytes;
    };
    const std::vector<Case> cases = {
        {"12-bit core: configuration word at 0xFFF, 256 words", "10F200",
         Script({Region(Code, "page", 0, 0xFF), Region(Code, ".idlocs", 0x100, 0x103, true),
                 Region(Code, ".config", 0xFFF, 0xFFF, true)}),
         12, 384},
        {"14-bit core: four pages, eedata and ID words not counted", "16F877A",
         Script({Region(Code, "page0", 0, 0x7FF), Region(Code, "page1", 0x800, 0xFFF),
                 Region(Code, "page2", 0x1000, 0x17FF), Region(Code, "page3", 0x1800, 0x1FFF),
                 Region(Code, ".idlocs", 0x2000, 0x2003, true), Region(Code, ".config", 0x2007, 0x2007, true),
                 Region(Code, "eedata", 0x2100, 0x21FF, true)}),
         14, 14336},
        {"the oscillator calibration word is program memory", "12F675",
         Script({Region(Code, "page", 0, 0x3FE), Region(Code, ".oscval", 0x3FF, 0x3FF, true),
                 Region(Code, ".config", 0x2007, 0x2007, true)}),
         14, 1792},
        {"flash data memory is not program memory", "12F519",
         Script({Region(Code, "page0", 0, 0x1FF), Region(Code, "page1", 0x200, 0x3FF),
                 Region(Code, "flashdata", 0x400, 0x43F, true), Region(Code, ".config", 0xFFF, 0xFFF, true)}),
         12, 1536},
        {"PIC18 in bytes", "18F452",
         Script({Region(Code, "page", 0, 0x7FFF), Region(Code, "config", 0x300000, 0x30000D, true),
                 Region(Code, "eedata", 0xF00000, 0xF000FF, true)}),
         16, 32768},
        {"PIC18 J: the configuration bytes at the top belong to program memory", "18F67J50",
         Script({Region(Code, "page", 0, 0x1FFF7), Region(Code, "config", 0x1FFF8, 0x1FFFD, true),
                 Region(Code, "devid", 0x3FFFFE, 0x3FFFFF, true)}),
         16, 131072},
        {"no code page at all", "16F999", Script({}), 14, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoreBits(c.chip, c.script), c.core) << c.title;
        EXPECT_EQ(CodeSpaceBytes(c.core, c.script), c.bytes) << c.title;
    }
}

TEST(ChipFacts, EepromFromTheDataEepromRegion) {
    EXPECT_EQ(EepromBytes(Script({Region(Code, "page", 0, 0x3FF), Region(Code, "eedata", 0x2100, 0x213F, true)})),
              64);
    EXPECT_EQ(EepromBytes(Script({Region(Code, "page", 0, 0x3FF)})), 0);  // a chip without EEPROM
    // 16LF18313 calls its EEPROM at 0xF000 flash data; 12F519's flash data
    // at 0x400 is no EEPROM.
    EXPECT_EQ(EepromBytes(Script({Region(Code, "flashdata", 0xF000, 0xF0FF, true)})), 256);
    EXPECT_EQ(EepromBytes(Script({Region(Code, "flashdata", 0x400, 0x43F, true)})), 0);
}

TEST(ChipFacts, RamCountsEachSharedBankOnce) {
    struct Case {
        const char* title;
        LinkerScript script;
        long bytes;
    };
    const std::vector<Case> cases = {
        {"16F877A: banked GPR plus one copy of the shared 16 bytes",
         Script({Region(Data, "sfr0", 0, 0x1F, true), Region(Data, "gpr0", 0x20, 0x6F), Region(Data, "gpr1", 0xA0, 0xEF),
                 Region(Data, "gpr2", 0x110, 0x16F), Region(Data, "gpr3", 0x190, 0x1EF),
                 Region(Share, "gprnobnk", 0x70, 0x7F), Region(Share, "gprnobnk", 0xF0, 0xFF, true),
                 Region(Share, "gprnobnk", 0x170, 0x17F, true), Region(Share, "gprnobnk", 0x1F0, 0x1FF, true)}),
         368},
        {"16F72: banks 2 and 3 are protected mirrors of shared banks 0 and 1",
         Script({Region(Share, "gpr0", 0x20, 0x3F), Region(Share, "gpr2", 0x120, 0x13F, true),
                 Region(Share, "gprnobnk", 0x40, 0x7F), Region(Share, "gprnobnk", 0xC0, 0xFF, true),
                 Region(Share, "gpr1", 0xA0, 0xBF), Region(Share, "gpr3", 0x1A0, 0x1BF, true)}),
         128},
        {"16F1459: a shared bank protected everywhere but mirroring nothing is RAM",
         Script({Region(Data, "dpr0", 0x20, 0x6F), Region(Share, "dprnobank", 0x70, 0x7F, true),
                 Region(Share, "dprnobank", 0xF0, 0xFF, true)}),
         96},
        {"PIC18: the access bank counts, SFR banks do not",
         Script({Region(Access, "accessram", 0, 0x7F), Region(Access, "accesssfr", 0xF80, 0xFFF, true),
                 Region(Data, "gpr0", 0x80, 0xFF), Region(Data, "bankedsfr", 0xF00, 0xF5F, true)}),
         256},
        {"protected banks are not the program's", Script({Region(Data, "usbport", 0x1A0, 0x1DF, true)}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RamBytes(c.script), c.bytes) << c.title;
}

IncludeFile Include(std::vector<std::string> registers, std::vector<IncludeBitSection> sections) {
    IncludeFile inc;
    std::uint32_t address = 0x10;
    for (auto& r : registers) inc.registers.push_back({r, address++});
    inc.sections = std::move(sections);
    return inc;
}

std::vector<IncludeBit> Bits(const std::string& prefix, std::initializer_list<int> numbers, int firstBit = 0) {
    std::vector<IncludeBit> bits;
    int bit = firstBit;
    for (int n : numbers) bits.push_back({prefix + std::to_string(n), bit++ % 8});
    return bits;
}

TEST(ChipFacts, AdcChannelsFromWhatTheIncludeFileShows) {
    const std::vector<std::string> adc = {"ADRESH", "ADRESL", "ADCON0"};
    struct Case {
        const char* title;
        IncludeFile inc;
        int channels;
    };
    const std::vector<Case> cases = {
        {"no result register, no converter, whatever the bits say",
         Include({"ADCON0"}, {{"ANSEL", Bits("ANS", {0, 1, 2, 3})}}), 0},
        {"one select bit per channel (12F675's ANSEL)",
         Include(adc, {{"ANSEL", Bits("ANS", {0, 1, 2, 3})}, {"GPIO", Bits("AN", {0, 1, 2, 3, 4})}}), 4},
        {"ANSEL and ANSELH numbered on (16F887)",
         Include(adc, {{"ANSEL", Bits("ANS", {0, 1, 2, 3, 4, 5, 6, 7})}, {"ANSELH", Bits("ANS", {8, 9, 10, 11, 12, 13})}}),
         14},
        {"AN pin names over several ports beat per-pin selects (16F1947)",
         Include(adc, {{"PORTA", Bits("AN", {0, 1, 2})}, {"PORTF", Bits("AN", {3, 4})},
                       {"ANSELA", Bits("ANSA", {0, 1, 2})}, {"ANSELE", Bits("ANSE", {0, 1, 2})},
                       {"ANSELF", Bits("ANSF", {0, 1})}}),
         5},
        {"AN names of PORTA only, per-pin selects on more ports (18F45K50)",
         Include(adc, {{"PORTA", Bits("AN", {0, 1})}, {"ANSELA", Bits("ANSA", {0, 1})},
                       {"ANSELB", Bits("ANSB", {0, 1, 2})}}),
         5},
        {"per-pin selects alone", Include(adc, {{"ANSELA", Bits("ANSA", {0, 1, 2, 4})}}), 4},
        {"PCFG bits of ANCON, one per channel (18F..J)",
         Include(adc, {{"ANCON0", Bits("PCFG", {0, 1, 2, 3})}, {"ANCON1", Bits("PCFG", {10, 11}, 2)}}), 6},
        {"only the channel select's width (16F877A)",
         Include(adc, {{"ADCON0", Bits("CHS", {0, 1, 2}, 3)}, {"ADCON1", Bits("PCFG", {0, 1, 2, 3})}}), 8},
    };
    for (const auto& c : cases) EXPECT_EQ(CountAdcChannels(c.inc), c.channels) << c.title;
}

TEST(ChipFacts, AdcResolutionComparatorsAndCcpModules) {
    EXPECT_EQ(AdcBitsOf(Include({"ADCON0"}, {})), 0);
    EXPECT_EQ(AdcBitsOf(Include({"ADRES", "ADCON0"}, {})), 8);
    EXPECT_EQ(AdcBitsOf(Include({"ADRESH", "ADRESL"}, {})), 10);
    EXPECT_EQ(AdcBitsOf(Include({"ADRESH", "ADRESL"}, {{"ADCON1", Bits("CHSN", {0, 1, 2})}})), 12);
    EXPECT_EQ(AdcBitsOf(Include({"ADRESH", "ADRESL"}, {{"ADCON2", {{"ADRMD", 3}}}})), 12);

    EXPECT_EQ(CountComparators(Include({}, {{"CMCON", {{"C1OUT_CMCON", 6}, {"C2OUT_CMCON", 7}, {"CM0", 0}}},
                                            {"CMOUT", {{"MC1OUT", 0}, {"MC2OUT", 1}}}})),
              2);
    EXPECT_EQ(CountComparators(Include({}, {{"CMCON", {{"COUT", 6}, {"CINV", 4}}}})), 1);
    EXPECT_EQ(CountComparators(Include({}, {{"CMSTAT", Bits("COUT", {1, 2, 3})}})), 3);
    EXPECT_EQ(CountComparators(Include({}, {{"INTCON", {{"C1OUTEN", 0}, {"CCP1OUT", 1}}}})), 0);

}

TEST(ChipFacts, CcpModulesCountOncePerAddress) {
    const auto count = [](std::vector<IncludeRegister> registers) {
        IncludeFile inc;
        inc.registers = std::move(registers);
        return CountCcpModules(inc);
    };
    // ECCP1CON as an alias of CCP1CON; registers that are no module control.
    EXPECT_EQ(count({{"CCP1CON", 0xFBD}, {"ECCP1CON", 0xFBD}, {"CCP2CON", 0xFBA}, {"CCPTMRS0", 0xF49},
                     {"CCPR1L", 0xFBE}, {"PWM3CON", 0xF50}}),
              2);
    // 18F458: ECCP1 is a module of its own beside CCP1.
    EXPECT_EQ(count({{"CCP1CON", 0xFBD}, {"ECCP1CON", 0xFBA}}), 2);
    // Without readable addresses the module number decides.
    EXPECT_EQ(count({{"CCP1CON", std::nullopt}, {"ECCP1CON", std::nullopt}, {"CCP2CON", std::nullopt}}), 2);
}

TEST(ChipFacts, IoPinsCountEachPortRegisterOnce) {
    // 12F615 calls one register both GPIO and PORTA.
    IncludeFile inc;
    inc.registers = {{"GPIO", 5}, {"PORTA", 5}, {"PORTB", 6}};
    inc.sections = {{"GPIO", Bits("GP", {0, 1, 2, 3, 4, 5})},
                    {"PORTA", Bits("RA", {0, 1, 2, 3, 4, 5})},
                    {"PORTB", Bits("RB", {0, 1})}};
    ASSERT_EQ(DistinctPortSections(inc).size(), 2u);
    EXPECT_EQ(DistinctPortSections(inc)[0]->registerName, "GPIO");
    EXPECT_EQ(CountPortPins(inc), 8);
}

TEST(FamilyTable, PatternsMatchTheWholeName) {
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"16F84", "16F84", true},      {"16F84", "16F84A", false}, {"16F8*", "16F84A", true},
        {"10F2##", "10F222", true},    {"10F2##", "10F22", false}, {"10F2##", "10F2AB", false},
        {"18F*K22*", "18F14K22LIN", true}, {"18F*K22*", "18F4520", false}, {"1?F*", "12F675", true},
        {"*", "", true},               {"16F1*", "16F18313", true},
        // Stars that must give back what they took.
        {"*F*8", "16F1828", true},     {"*A*A", "AAXA", true},      {"1*#*K", "18F45K", true},
        {"*2", "16F22", true},         {"**84", "16F84", true},     {"*?*#", "16F84A", false},
        {"", "", true},                {"", "1", false},            {"16F84*", "16F8", false},
    };
    for (const auto& [pattern, name, match] : cases)
        EXPECT_EQ(MatchesChipPattern(pattern, name), match) << pattern << " / " << name;
    EXPECT_EQ(FamilyName("16LF1947"), "16F1947");
    EXPECT_EQ(FamilyName("12HV615"), "12F615");
    EXPECT_EQ(FamilyName("16F84A"), "16F84A");
}

// A row of stars (which took the recursive matcher longer than anyone waits)
// matches or fails at once.
TEST(FamilyTable, ALongRowOfStarsFinishesAtOnce) {
    const std::string stars(28, '*');
    EXPECT_FALSE(MatchesChipPattern(stars + "X", "18F45K22LINEXTRALONGNAME1234"));
    EXPECT_TRUE(MatchesChipPattern(stars + "4", "18F45K22LINEXTRALONGNAME1234"));
    std::string alternating;
    for (int i = 0; i < 200; ++i) alternating += "*1";
    EXPECT_FALSE(MatchesChipPattern(alternating + "X", std::string(300, '1')));
}

TEST(FamilyTable, FirstMatchingRowWinsAndLfChipsTakeTheirFamilyRow) {
    TempDir dir;
    const FamilyTable table = ReadFamilyTable(dir.write("mhz.txt",
        "# a comment line\r\n"
        "\r\n"
        "16F84   10   # without A\r\n"
        "16F8*   20\r\n"
        "16LF1*  16\r\n"
        "16F1*   32\r\n"), 1, 1);
    ASSERT_FALSE(table.error) << *table.error;
    ASSERT_EQ(table.rows.size(), 4u);
    auto mhz = [&](const std::string& chip) {
        const FamilyRow* row = FindFamilyRow(table, chip);
        return row ? row->values[0] : std::string("none");
    };
    EXPECT_EQ(mhz("16F84"), "10");
    EXPECT_EQ(mhz("16F84A"), "20");
    EXPECT_EQ(mhz("16LF1947"), "16");  // its own row first
    EXPECT_EQ(mhz("16LF84A"), "20");   // else the F chip's
    EXPECT_EQ(mhz("12F675"), "none");
}

TEST(FamilyTable, BadRowsNameFileAndLine) {
    TempDir dir;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"16F84 10\n16F8* 20 30\n", ":2: expected a pattern and 1 value"},
        {"16F84\n", ":1: expected a pattern and 1 value"},
        {"\n\n16f84 10\n", ":3: the pattern \"16f84\""},
    };
    for (const auto& [text, message] : cases) {
        const std::string path = dir.write("bad.txt", text);
        const FamilyTable table = ReadFamilyTable(path, 1, 1);
        ASSERT_TRUE(table.error) << text;
        EXPECT_NE(table.error->find(path + message), std::string::npos) << *table.error;
    }
    EXPECT_TRUE(ReadFamilyTable((dir.path() / "none.txt").string(), 1, 1).error);
}

TEST(ChipFacts, TablesGiveClockCorrectionsAndMissingPins) {
    TempDir dir;
    FactTables tables;
    tables.maxMhz = ReadFamilyTable(dir.write("mhz.txt", "18F4550 48\n18F* 40\n"), 1, 1);
    tables.adcCorrections = ReadFamilyTable(dir.write("adc.txt", "18F4550 13 -\n18F4523 - 12\n"), 2, 2);
    tables.portPins = ReadFamilyTable(dir.write("pins.txt", "16C84 PORTA=0-4 PORTB=0-7 PORTC=0-7\n"), 1, 11);

    const IncludeFile usb = Include({"ADRESH", "ADRESL"}, {{"PORTA", Bits("AN", {0, 1, 2, 3, 4})}});
    const ChipFacts f4550 = ComputeChipFacts("18F4550", usb, Script({}), tables);
    EXPECT_EQ(f4550.maxMhz, "48");
    EXPECT_EQ(f4550.adcPins, 13);
    EXPECT_EQ(f4550.adcBits, 10);
    const ChipFacts f4523 = ComputeChipFacts("18LF4523", usb, Script({}), tables);
    EXPECT_EQ(f4523.maxMhz, "40");
    EXPECT_EQ(f4523.adcPins, 5);
    EXPECT_EQ(f4523.adcBits, 12);
    EXPECT_EQ(ComputeChipFacts("16C84", usb, Script({}), tables).maxMhz, "");

    // 16C84's include file declares PORTA and PORTB but names no pins; a
    // port it does not declare (PORTC) gets none, and named pins stay.
    IncludeFile old = Include({"PORTA", "PORTB"}, {{"STATUS", {{"C", 0}}}});
    AddMissingPortPins(old, tables.portPins, "16C84");
    ASSERT_EQ(old.sections.size(), 3u);
    EXPECT_EQ(old.sections[1].registerName, "PORTA");
    EXPECT_EQ(CountPortPins(old), 13);
    IncludeFile named = Include({"PORTA"}, {{"PORTA", Bits("RA", {0})}});
    AddMissingPortPins(named, tables.portPins, "16C84");
    EXPECT_EQ(CountPortPins(named), 1);

    EXPECT_EQ(ParsePortPinRange("PORTE=0-2")->high, 2);
    for (const char* bad : {"PORTE", "PORTE=2-0", "PORTE=0-8", "PORTK=0-7", "PORTE=0..7"})
        EXPECT_FALSE(ParsePortPinRange(bad)) << bad;
}

}  // namespace test_importer_facts
