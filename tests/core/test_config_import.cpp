// Reading the configuration sections of the vendor's include files (one
// fixture of each style) and the configuration-bits file that holds them.

#include <gtest/gtest.h>

#include "core/chip/config_file.h"
#include "core/importer/config_section.h"

#include "build_paths.h"
#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;

namespace test_config_import {

// A one-word mid-range chip: aliases, a name without "_", a description-less line.
const char* kMidRange = R"(;----- STATUS Bits -----
C                EQU  H'0000'

_CONFIG          EQU  H'2007'

;----- CONFIG Options --------------------------------------------------
_FOSC_LP             EQU  H'3FFC'    ; LP oscillator
_LP_OSC              EQU  H'3FFC'    ; LP oscillator
_HS_OSC              EQU  H'3FFE'    ; HS oscillator
_FOSC_HS             EQU  H'3FFE'    ; HS oscillator
_FOSC_EXTRC          EQU  H'3FFF'    ; RC oscillator

_WDT_OFF             EQU  H'3FFB'    ; WDT disabled
_WDTE_OFF            EQU  H'3FFB'
_WDTE_ON             EQU  H'3FFF'    ; WDT enabled
_WDT_ON              EQU  H'3FFF'    ; WDT enabled

_CPD_ON              EQU  H'3EFF'    ; Data EEPROM code-protected
DATA_CP_ON           EQU  H'3EFF'    ; Data EEPROM code-protected
_CPD_OFF             EQU  H'3FFF'    ; Data EEPROM code protection off

;----- DEVID Equates --------------------------------------------------
_DEVID1          EQU  H'2006'
)";

// Two words with 16-bit masks, as the enhanced mid-range files write them.
const char* kEnhanced = R"(_CONFIG1         EQU  H'8007'
_CONFIG2         EQU  H'8008'

;----- CONFIG1 Options --------------------------------------------------
_FOSC_XT         EQU  H'FFF9'    ; XT Oscillator
_FOSC_INTOSC     EQU  H'FFFC'    ; INTOSC oscillator: I/O function on CLKIN pin
_FOSC_ECH        EQU  H'FFFF'    ; ECH, External Clock, High Power Mode (4-32 MHz)

_MCLRE_OFF       EQU  H'FFBF'    ; MCLR/VPP pin function is digital input
_MCLRE_ON        EQU  H'FFFF'    ; MCLR/VPP pin function is MCLR

;----- CONFIG2 Options --------------------------------------------------
_BORV_HI         EQU  H'FBFF'    ; high trip point
_BORV_LO         EQU  H'FFFF'    ; low trip point
_BORV_19         EQU  H'FFFF'    ; low trip point

;;;; Begin: Added in gputils
_DEBUG_ON        EQU  H'2FFF'    ; In-Circuit Debugger enabled
_DEBUG_OFF       EQU  H'3FFF'    ; In-Circuit Debugger disabled

;;;; End: Added in gputils
_LVP_OFF         EQU  H'DFFF'    ; High-voltage on MCLR/VPP must be used for programming
_LVP_ON          EQU  H'FFFF'    ; Low-voltage programming enabled

        LIST
)";

// Settings and options come from the listing in the leading comment block, their bit values from
// the equates below it: "OSC = XT" belongs to _OSC_XT_1H, whose suffix names the byte CONFIG1H.
// The two parts have to stay in step, since the tests expect every listed option to be found with
// its equate's symbol. CONFIG4L has an address but neither a listing nor options, on purpose.
const char* kPic18 = R"(;==========================================================================
;
;   IMPORTANT: For the PIC18 devices, the __CONFIG directive has been
;              superseded by the CONFIG directive.  The following settings
;              are available for this device.
;
;   Oscillator Selection bits:
;     OSC = XT             XT oscillator
;     OSC = HS             HS oscillator
;     OSC = RCIO6          External RC oscillator, port function on RA6
;
;   Brown-out Reset Voltage bits:
;     BORV = 45            VBOR set to 4.5V
;     BORV = 27            VBOR set to 2.7V
;
;   PORTB A/D Enable bit:
;     PBADEN = OFF         PORTB<4:0> pins are configured as digital I/O on Reset
;     PBADEN = ON          PORTB<4:0> pins are configured as analog input channels on Reset
;
;==========================================================================
_CONFIG1H        EQU  H'300001'
_CONFIG2L        EQU  H'300002'
_CONFIG3H        EQU  H'300005'
_CONFIG4L        EQU  H'300006'

;----- CONFIG1H Options --------------------------------------------------
_OSC_XT_1H           EQU  H'F1'    ; XT oscillator
_OSC_HS_1H           EQU  H'F2'    ; HS oscillator
_OSC_RCIO6_1H        EQU  H'F7'    ; External RC oscillator, port function on RA6

;----- CONFIG2L Options --------------------------------------------------
_BORV_45_2L          EQU  H'F3'    ; VBOR set to 4.5V
_BORV_27_2L          EQU  H'FB'    ; VBOR set to 2.7V

;----- CONFIG3H Options --------------------------------------------------
_PBADEN_OFF_3H       EQU  H'FD'    ; digital
_PBADEN_ON_3H        EQU  H'FF'    ; analog
)";

// Byte address to the value the byte holds when unprogrammed. These values are not all ones
// (CONFIG1H gives 0x07, not 0xFF), so the erased option of a PIC18 setting cannot be found by
// looking for a mask of all ones, as it can in the mid-range fixtures.
const std::map<std::uint32_t, std::uint32_t> kPic18Defaults{
    {0x300001, 0x07}, {0x300002, 0x1F}, {0x300005, 0x83}, {0x300006, 0x85}};

// Joins each option as "name=symbol", so that one comparison covers the names, the symbols, their
// order and their count. An alias that was not merged shows up as an extra entry. The symbols are
// expected without the leading underscore the include file gives them.
std::vector<std::string> OptionNames(const ConfigSetting& setting) {
    std::vector<std::string> names;
    for (const auto& option : setting.options) names.push_back(option.name + "=" + option.symbol);
    return names;
}

// FOSC and WDT each come in two spellings here. Lines of equal value have to end up as one option,
// or the option lists would hold duplicates and the erased option would be ambiguous.
TEST(ConfigSectionImport, MidRangeOneWordMergesAliasesUnderTheSettingsName) {
    TempDir dir;
    const auto got = ReadConfigSection(dir.write("p16f877a.inc", kMidRange), "16F877A", {});
    ASSERT_FALSE(got.error);
    // The streamed text is evaluated only when the assertion fails, that is when a notice exists,
    // so the dereference does not touch an empty optional on the passing path.
    ASSERT_FALSE(got.notice) << *got.notice;
    const ChipConfig& c = got.config;
    EXPECT_EQ(c.style, ConfigStyle::ConfigWords);
    ASSERT_EQ(c.words.size(), 1u);
    // The fields are name, address, width in bits, erased value and the mask of bits the settings
    // use. The mask is the union of the settings' bits: FOSC 0x0003, WDT 0x0004 (3FFB clears bit
    // 2) and CPD 0x0100 (3EFF clears bit 8) give 0x0107.
    EXPECT_EQ(c.words[0], (ConfigWord{"CONFIG", 0x2007, 14, 0x3FFF, 0x0107}));
    ASSERT_EQ(c.settings.size(), 3u);
    EXPECT_EQ(c.settings[0].name, "FOSC");
    EXPECT_EQ(OptionNames(c.settings[0]),
              (std::vector<std::string>{"LP=FOSC_LP", "HS=FOSC_HS", "EXTRC=FOSC_EXTRC"}));
    // A setting's bits are those its options clear from the erased word: 3FFC clears bits 0 and 1,
    // 3FFE clears bit 0 and 3FFF none, so the union is 0x3.
    EXPECT_EQ(c.settings[0].bits, 0x3u);
    // An index into the options, not a value. EXTRC is third in the merged list and its mask 3FFF
    // equals the erased word.
    EXPECT_EQ(c.settings[0].erasedOption, 2);
    // Both prefixes name every value: the first listed (WDT) wins; the
    // description comes from an alias where the chosen line has none.
    EXPECT_EQ(c.settings[1].name, "WDT");
    // The prefix is chosen once for the whole setting, not line by line: _WDTE_ON stands before
    // _WDT_ON in the file, yet the symbol expected is WDT_ON because WDT was the first prefix met.
    EXPECT_EQ(OptionNames(c.settings[1]), (std::vector<std::string>{"OFF=WDT_OFF", "ON=WDT_ON"}));
    EXPECT_EQ(c.settings[1].options[0].description, "WDT disabled");
    EXPECT_EQ(c.settings[2].name, "CPD");  // DATA_CP_ON did not end the options
    EXPECT_EQ(c.settings[2].options[1].description, "Data EEPROM code protection off");
}

TEST(ConfigSectionImport, EnhancedMidRangeTwoWords) {
    TempDir dir;
    const auto got = ReadConfigSection(dir.write("p16f1827.inc", kEnhanced), "16F1827", {});
    ASSERT_FALSE(got.notice) << *got.notice;
    const ChipConfig& c = got.config;
    ASSERT_EQ(c.words.size(), 2u);
    // The masks are 16 bits wide but the word is 14, so the erased value is 3FFF and not FFFF. The
    // used bits are 0x0007 from FOSC (FFF9 clears bits 1 and 2, FFFC bits 0 and 1) plus 0x0040
    // from MCLRE (FFBF).
    EXPECT_EQ(c.words[0], (ConfigWord{"CONFIG1", 0x8007, 14, 0x3FFF, 0x0047}));
    // DEBUG's gputils masks leave bits 14 and 15 clear: only bit 12 counts.
    EXPECT_EQ(c.words[1], (ConfigWord{"CONFIG2", 0x8008, 14, 0x3FFF, 0x3400}));
    // FOSC and MCLRE from CONFIG1, then BORV, DEBUG and LVP from CONFIG2. LVP is the last because
    // the ";;;;" lines around DEBUG must not end the options of CONFIG2.
    ASSERT_EQ(c.settings.size(), 5u);
    EXPECT_EQ(c.settings[0].word, "CONFIG1");
    EXPECT_EQ(c.settings[0].options[2].description, "ECH, External Clock, High Power Mode (4-32 MHz)");
    // BORV_LO and BORV_19 share the mask FFFF, so they are one option and the name listed first is
    // kept.
    EXPECT_EQ(OptionNames(c.settings[2]), (std::vector<std::string>{"HI=BORV_HI", "LO=BORV_LO"}));
    EXPECT_EQ(c.settings[2].word, "CONFIG2");
    EXPECT_EQ(c.settings[3].name, "DEBUG");
    // DEBUG_ON (2FFF) and DEBUG_OFF (3FFF) differ in bit 12 alone. Comparing them with FFFF
    // instead would also claim bits 14 and 15, which lie outside the 14-bit word.
    EXPECT_EQ(c.settings[3].bits, 0x1000u);
    EXPECT_EQ(c.settings[3].options[c.settings[3].erasedOption].name, "OFF");
    EXPECT_EQ(c.settings[4].name, "LVP");
}

TEST(ConfigSectionImport, Pic18SettingsFromTheListingWithGpasmsUnprogrammedBytes) {
    TempDir dir;
    const auto got = ReadConfigSection(dir.write("p18f4520.inc", kPic18), "18F4520", kPic18Defaults);
    ASSERT_FALSE(got.notice) << *got.notice;
    const ChipConfig& c = got.config;
    EXPECT_EQ(c.style, ConfigStyle::ConfigDirectives);
    // CONFIG4L holds no listed setting and is left out.
    ASSERT_EQ(c.words.size(), 3u);
    // Here the erased value is the table's 0x07, while the used bits still come from the equates:
    // F1 clears bits 1 to 3, F2 clears bits 0, 2 and 3, F7 clears bit 3, together 0x0F.
    EXPECT_EQ(c.words[0], (ConfigWord{"CONFIG1H", 0x300001, 8, 0x07, 0x0F}));
    EXPECT_EQ(c.words[2], (ConfigWord{"CONFIG3H", 0x300005, 8, 0x83, 0x02}));
    ASSERT_EQ(c.settings.size(), 3u);
    EXPECT_EQ(c.settings[0].description, "Oscillator Selection bits");
    EXPECT_EQ(OptionNames(c.settings[0]),
              (std::vector<std::string>{"XT=OSC_XT_1H", "HS=OSC_HS_1H", "RCIO6=OSC_RCIO6_1H"}));
    EXPECT_EQ(c.settings[0].erasedOption, 2);  // 0x07: RCIO6
    EXPECT_EQ(c.settings[0].options[1].description, "HS oscillator");
    // BORV erases to 11, which no option names: an UNPROGRAMMED option keeps it.
    const ConfigSetting& borv = c.settings[1];
    // BORV uses bits 2 and 3 (F3 clears both, FB clears bit 2), so the options hold 00 and 10. The
    // unprogrammed byte 0x1F has both bits set. The added option goes last, which leaves the
    // listed options' indexes unchanged, and gets index 2.
    EXPECT_EQ(borv.options.back().name, kUnprogrammedOptionName);
    EXPECT_EQ(borv.options.back().symbol, kUnwrittenSymbol);
    EXPECT_EQ(borv.erasedOption, 2);
    EXPECT_EQ(c.settings[2].options[c.settings[2].erasedOption].name, "ON");  // 0x83: PBADEN set
}

TEST(ConfigSectionImport, Pic18WithoutEquatesTakesItsBytesFromGpasmsTable) {
    // The J chips' files list the settings, with no equates and no addresses.
    const char* listing = R"(;   IMPORTANT: For the PIC18 devices, the __CONFIG directive has been
;              superseded by the CONFIG directive.
;
;   Watchdog Timer Enable bit:
;     WDTEN = OFF          WDT disabled (control is placed on SWDTEN bit)
;     WDTEN = ON           WDT enabled
;
;   Oscillator Selection bits:
;     FOSC = HS            HS oscillator
;     FOSC = ECPLL         EC oscillator, PLL enabled
;
;==========================================================================
)";
    // Each entry gives the byte address, the setting and the options' values in place. Unlike the
    // equates, these are plain values with the other bits zero, not masks with the other bits one.
    const std::vector<TableConfigSetting> table{
        {0x3FF8, "WDTEN", {{"OFF", 0x00}, {"ON", 0x01}}},
        {0x3FFA, "FOSC", {{"HS", 0x00}, {"ECPLL", 0x03}}},
    };
    const std::map<std::uint32_t, std::uint32_t> defaults{{0x3FF8, 0xE1}, {0x3FF9, 0xF4}, {0x3FFA, 0xC7}};
    TempDir dir;
    const auto got = ReadConfigSection(dir.write("p18f24j10.inc", listing), "18F24J10", defaults, table);
    ASSERT_FALSE(got.notice) << *got.notice;
    const ChipConfig& c = got.config;
    ASSERT_EQ(c.words.size(), 2u);
    // With no equates to name the bytes, the names follow from the addresses: 0x3FF8 is CONFIG1L
    // and 0x3FFA, two bytes on, is CONFIG2L. The byte between them, 0x3FF9, has an unprogrammed
    // value but no setting, so it yields no word.
    EXPECT_EQ(c.words[0], (ConfigWord{"CONFIG1L", 0x3FF8, 8, 0xE1, 0x01}));
    EXPECT_EQ(c.words[1], (ConfigWord{"CONFIG2L", 0x3FFA, 8, 0xC7, 0x03}));
    ASSERT_EQ(c.settings.size(), 2u);
    EXPECT_EQ(c.settings[0].description, "Watchdog Timer Enable bit");
    // Symbols built from the table are the setting and option joined, without the byte suffix
    // (such as _1H) that symbols taken from equates carry.
    EXPECT_EQ(OptionNames(c.settings[0]), (std::vector<std::string>{"OFF=WDTEN_OFF", "ON=WDTEN_ON"}));
    // The table's value is turned into a mask like those of the equates by setting the bits
    // outside the setting: WDTEN uses bit 0, OFF is 0x00, so the mask is 0xFE.
    EXPECT_EQ(c.settings[0].options[0].mask, 0xFEu);
    EXPECT_EQ(c.settings[0].options[0].description, "WDT disabled (control is placed on SWDTEN bit)");
    // The unprogrammed byte 0xC7 holds 11 in the two FOSC bits, which is ECPLL's value 0x03.
    EXPECT_EQ(c.settings[1].options[c.settings[1].erasedOption].name, "ECPLL");
    // Without the table such a file gives nothing.
    EXPECT_TRUE(ReadConfigSection(dir.write("p18f24j10.inc", listing), "18F24J10", defaults).config.empty());
}

TEST(ConfigSectionImport, Pic18SettingsWhoseEquatesCannotBeReadComeFromGpasmsTable) {
    // As the 18F452 family and the USB chips write them: OSC's equates in the
    // older form, an option misspelled (PORTBE), a heading holding " = ".
    const char* file = R"(;   IMPORTANT: For the PIC18 devices, the __CONFIG directive has been
;              superseded by the CONFIG directive.
;
;   USB Clock Selection bit (used in Full-Speed USB mode only; UCFG:FSEN = 1):
;     USBDIV = 1           USB clock source comes directly from the primary oscillator block
;     USBDIV = 2           USB clock source comes from the 96 MHz PLL divided by 2
;
;   Oscillator Selection bits:
;     OSC = XT             XT oscillator
;     OSC = HS             HS oscillator
;
;   CCP2 MUX bit:
;     CCP2MX = PORTB       CCP2 input/output is multiplexed with RB3
;     CCP2MX = PORTC       CCP2 input/output is multiplexed with RC1
;
;==========================================================================
_CONFIG1L        EQU  H'300000'
_CONFIG1H        EQU  H'300001'
_CONFIG3H        EQU  H'300005'

_USBDIV_1_1L         EQU  H'DF'    ; USB clock source comes directly from the primary oscillator block
_USBDIV_2_1L         EQU  H'FF'    ; USB clock source comes from the 96 MHz PLL divided by 2
_XT_OSC_1H           EQU  H'F9'    ; XT oscillator
_HS_OSC_1H           EQU  H'FA'    ; HS oscillator
_CCP2MX_PORTBE_3H    EQU  H'FE'    ; CCP2 input/output is multiplexed with RB3
_CCP2MX_PORTC_3H     EQU  H'FF'    ; CCP2 input/output is multiplexed with RC1
)";
    const std::vector<TableConfigSetting> table{
        // A name given twice (18F65J94's four RESERVED) is the first value only,
        // the one a CONFIG line that names it gets.
        {0x300001, "OSC", {{"XT", 0x01}, {"HS", 0x02}, {"HS", 0x03}}},
        {0x300005, "CCP2MX", {{"PORTB", 0x00}, {"PORTC", 0x01}}},
    };
    const std::map<std::uint32_t, std::uint32_t> defaults{{0x300000, 0x20}, {0x300001, 0x07}, {0x300005, 0x01}};
    TempDir dir;
    const std::string path = dir.write("p18f2455.inc", file);
    // The source is chosen setting by setting. USBDIV has matching equates and keeps them although
    // a table is passed; OSC and CCP2MX find no equate for every listed option and take theirs
    // from the table.
    const auto got = ReadConfigSection(path, "18F2455", defaults, table);
    ASSERT_FALSE(got.notice) << *got.notice;
    const ChipConfig& c = got.config;
    ASSERT_EQ(c.settings.size(), 3u);
    EXPECT_EQ(c.settings[0].name, "USBDIV");  // from its equates
    EXPECT_EQ(c.settings[0].description, "USB Clock Selection bit (used in Full-Speed USB mode only; UCFG:FSEN = 1)");
    EXPECT_EQ(OptionNames(c.settings[0]), (std::vector<std::string>{"1=USBDIV_1_1L", "2=USBDIV_2_1L"}));
    const ConfigSetting& osc = c.settings[1];
    EXPECT_EQ(osc.word, "CONFIG1H");  // named by the file's byte equate
    EXPECT_EQ(osc.bits, 0x03u);
    // The second HS entry, 0x03, is not kept. The erased byte 0x07 holds 11 in OSC's bits, which
    // neither XT (01) nor HS (10) names, so an UNPROGRAMMED option is added. Had the duplicate
    // been kept, HS would wrongly appear to be the erased choice.
    EXPECT_EQ(OptionNames(osc), (std::vector<std::string>{"XT=OSC_XT", "HS=OSC_HS", "UNPROGRAMMED=-"}));
    // HS is 0x02 within the bits 0x03, and the six bits outside are set: 0xFC | 0x02 = 0xFE.
    EXPECT_EQ(osc.options[1].mask, 0xFEu);
    EXPECT_EQ(osc.options[1].description, "HS oscillator");
    EXPECT_EQ(osc.description, "Oscillator Selection bits");
    // The option name is the listing's PORTB, not the equate's PORTBE. The symbol lacks the _3H
    // suffix, which shows that the whole setting came from the table, PORTC included, though
    // PORTC's own equate does match.
    EXPECT_EQ(OptionNames(c.settings[2]), (std::vector<std::string>{"PORTB=CCP2MX_PORTB", "PORTC=CCP2MX_PORTC"}));
    EXPECT_EQ(c.settings[2].word, "CONFIG3H");
    ASSERT_EQ(c.words.size(), 3u);
    // The used bits are 0x03 from the table's values. The older equates F9 and FA play no part, or
    // bit 2 would be counted as well.
    EXPECT_EQ(c.words[1], (ConfigWord{"CONFIG1H", 0x300001, 8, 0x07, 0x03}));

    // A listed setting that neither the equates nor the table give is never
    // dropped unseen.
    const auto without = ReadConfigSection(path, "18F2455", defaults, {table[1]});
    // One unresolved setting empties the whole result: USBDIV and CCP2MX could still be read, but
    // a partial configuration would look complete to the caller.
    EXPECT_TRUE(without.config.empty());
    ASSERT_TRUE(without.notice);
    EXPECT_NE(without.notice->find("the setting OSC"), std::string::npos) << *without.notice;
}

// Tells three outcomes apart: no section at all is silent, a section that cannot be used gives a
// notice, and a file that cannot be read gives an error. In the first two cases the configuration
// is empty.
TEST(ConfigSectionImport, WhatTheFileDoesNotGive) {
    TempDir dir;
    // No configuration section: nothing, no notice.
    auto got = ReadConfigSection(dir.write("p16c5x.inc", ";----- STATUS Bits -----\nC EQU H'0000'\n"), "16C5X", {});
    EXPECT_TRUE(got.config.empty());
    EXPECT_FALSE(got.notice);
    // PIC18 bytes missing from the table of unprogrammed values.
    got = ReadConfigSection(dir.write("p18f4520.inc", kPic18), "18F4520", {});
    EXPECT_TRUE(got.config.empty());
    ASSERT_TRUE(got.notice);
    EXPECT_NE(got.notice->find("unprogrammed"), std::string::npos);
    // Options not grouped by setting (the oldest files run them together).
    got = ReadConfigSection(dir.write("p16c62.inc", "_CONFIG1 EQU H'2007'\n;----- CONFIG1 Options -----\n"
                                                    "_CP_OFF EQU H'3FBF'\n_PWRTE_OFF EQU H'3FB7'\n"),
                            "16C62", {});
    EXPECT_TRUE(got.config.empty());
    EXPECT_TRUE(got.notice);
    // A missing file is an error.
    got = ReadConfigSection((dir.path() / "none.inc").string(), "16F84", {});
    EXPECT_TRUE(got.error);
}

TEST(ConfigBitsFile, RecordsReadBackAsWritten) {
    TempDir dir;
    const auto mid = ReadConfigSection(dir.write("a.inc", kEnhanced), "16F1827", {}).config;
    const auto pic18 = ReadConfigSection(dir.write("b.inc", kPic18), "18F4520", kPic18Defaults).config;
    const std::string path = dir.write("bits.txt", ConfigRecordText(mid) + ConfigRecordText(pic18));
    // Both records sit in one file, so finding the second means passing over the first. Comparing
    // the whole ChipConfig makes the test fail if the written text loses anything that the
    // comparison covers.
    for (const auto& expected : {mid, pic18}) {
        const ConfigLookup got = ReadChipConfig(path, expected.chip);
        EXPECT_TRUE(got.found);
        EXPECT_FALSE(got.error) << *got.error;
        EXPECT_EQ(got.config, expected);
    }
    // Exact names only: 16F18 is no 16F1827.
    EXPECT_FALSE(ReadChipConfig(path, "16F18").found);
    EXPECT_TRUE(ReadChipConfig((dir.path() / "missing.txt").string(), "16F1827").error);
}

// A word's value is written in as many upper-case hex digits as the word is
// wide, zeros first; bits beyond the word are not written.
TEST(ConfigBitsFile, WordValuesAreWrittenAsWideAsTheWord) {
    struct Case {
        int width;
        std::uint32_t value;
        const char* written;
    };
    // The digit count is the width divided by four, rounded up: 14 bits take 4 digits and 12 bits
    // take 3. The value 0x1FF in an 8-bit word loses bit 8 and is written FF.
    for (const Case& c : {Case{14, 0x3FFF, "3FFF"}, Case{14, 0x0003, "0003"}, Case{12, 0, "000"},
                          Case{8, 0x1FF, "FF"}, Case{8, 0x0A, "0A"}, Case{16, 0xABCD, "ABCD"}}) {
        ConfigWord word;
        word.width = c.width;
        EXPECT_EQ(WordHex(word, c.value), c.written) << c.width << " bits, " << c.value;
    }
}

// A cut file gave a shorter #CONFIG block as if whole: now the record is
// refused with the file and the line, and no settings are given.
TEST(ConfigBitsFile, ACutOrDamagedRecordGivesNoSettings) {
    TempDir dir;
    const ConfigLookup bundled = ReadChipConfig(test::BundledConfigBits(), "16F877A");
    ASSERT_TRUE(bundled.found && !bundled.error);
    const std::string text = ConfigRecordText(bundled.config);
    const std::string other = ConfigRecordText(ReadChipConfig(test::BundledConfigBits(), "16F628A").config);
    struct Case {
        std::string file, says;
    };
    const std::string cutAt = "SETTING:\tCONFIG\tLVP";
    // Changes the first occurrence of from in a copy of the record. If the text is not there, find
    // returns npos and replace throws std::out_of_range, so a case cannot run on an undamaged
    // record unnoticed.
    auto replaced = [&](std::string from, std::string to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    for (const Case& c : {
             Case{other + text.substr(0, text.find(cutAt)), "line 52: the file ends inside the record of 16F877A (line 36), before its <END> line: the file is cut"},
             Case{other + text.substr(0, text.find(cutAt) + 5), "line 53: the file ends inside the record of 16F877A"},
             Case{other + text.substr(0, text.find("<END>")) + other, "line 70: in the record of 16F877A, the record has no <END> line before"},
             Case{other + replaced("2007\t14\t3FFF\t2FCF", "2007\t14\t3FFF\t2FDF"), "record of 16F877A (line 36): the word CONFIG says its settings use the bits 2FDF"},
         }) {
        const std::string path = dir.write("bits.txt", c.file);
        const ConfigLookup got = ReadChipConfig(path, "16F877A");
        // A damaged record still counts as found, so a caller can tell it from a chip that has no
        // record and has to look at error before using the configuration.
        EXPECT_TRUE(got.found);
        ASSERT_TRUE(got.error);
        EXPECT_NE(got.error->find(path + ", " + c.says), std::string::npos) << *got.error;
        EXPECT_TRUE(got.config.empty());
        // The record before it is whole and still read.
        EXPECT_FALSE(ReadChipConfig(path, "16F628A").error);
    }
}

TEST(ConfigBitsFile, MalformedRecordsAreRefusedWithTheLine) {
    // Each case pairs a record's lines, without the chip's name and <END>, with a part of the
    // message expected. The case with a NUL passes the length 28 because a string built from the
    // literal alone would stop before the NUL. In the LP case the erased word 3FFF holds 11 in
    // FOSC's bits while LP's mask 3FFC holds 00, so LP cannot be the erased option.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"WORD:\tCONFIG\t2007\t14\t3FFF"}, "line 1"},
        {{"WORD:\tCONFIG\tzz\t14\t3FFF\t0003"}, "hexadecimal"},
        {{"WORD:\tCONFIG\tFFF\t12\tFFFF\t01C"}, "the erased or used value of the word CONFIG is wider than its 12 bits"},
        {{"SETTING:\tCONFIG\tFOSC\t3\tHS\t"}, "not in a listed word"},
        {{"OPTION:\tHS\tFOSC_HS\t3FFE\t"}, "before any SETTING"},
        {{"WORD:\tCONFIG\t2007\t14\t3FFF\t0003", "SETTING:\tCONFIG\tFOSC\t3\tHS\t",
          "OPTION:\tLP\tFOSC_LP\t3FFC\t"},
         "no option HS"},
        {{"GARBAGE"}, "not a key"},
        {{"STYLE:\tWORDS", ""}, "line 2 of the record: \"\" is not a key"},
        {{"STYLE:\tWORDS", std::string("WORD:\tCONFIG\t2007\t14\t3FFF\t0\0", 28)}, "line 2 of the record: the line holds a NUL"},
        // Inconsistent with its words: a setting lost, an erased option that
        // is not what the erased word holds, no style, no setting at all.
        {{"STYLE:\tWORDS", "WORD:\tCONFIG\t2007\t14\t3FFF\t0007", "SETTING:\tCONFIG\tFOSC\t3\tHS\t",
          "OPTION:\tHS\tFOSC_HS\t3FFF\t"},
         "the word CONFIG says its settings use the bits 7, but the settings listed use 3"},
        {{"STYLE:\tWORDS", "WORD:\tCONFIG\t2007\t14\t3FFF\t0003", "SETTING:\tCONFIG\tFOSC\t3\tLP\t",
          "OPTION:\tLP\tFOSC_LP\t3FFC\t"},
         "the erased option LP of the setting FOSC does not hold the erased bits of the word CONFIG"},
        {{"WORD:\tCONFIG\t2007\t14\t3FFF\t0003", "SETTING:\tCONFIG\tFOSC\t3\tHS\t",
          "OPTION:\tHS\tFOSC_HS\t3FFF\t"},
         "no STYLE line"},
        {{"STYLE:\tWORDS"}, "no SETTING line"},
    };
    for (const auto& [lines, message] : cases) {
        // A new object for each case, so that words or settings parsed before one refusal cannot
        // affect the next case.
        ChipConfig config;
        const auto error = ParseConfigRecord(lines, config);
        ASSERT_TRUE(error) << lines.front();
        EXPECT_NE(error->find(message), std::string::npos) << *error;
    }
}

}  // namespace test_config_import
