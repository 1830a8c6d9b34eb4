// The Config page's core: the #CONFIG block and the words it gives, the
// command line's SETTING=OPTION choices, what the oscillator options ask of
// the board, and the warnings where the choices meet the other pages.

#include <gtest/gtest.h>

#include "core/header/config_block.h"
#include "core/choices/config_choices.h"
#include "core/chip/config_file.h"
#include "core/choices/config_warnings.h"
#include "core/chip/oscillator_options.h"
#include "core/choices/header_choices.h"
#include "core/commands/chip_commands.h"
#include "build_paths.h"

using namespace pinforge;

namespace test_config_block {

// Gives the tests one chip's settings, words and options from the bundled configuration-bits file.
// A lookup that fails is recorded with EXPECT, because ASSERT cannot be used in a function that
// returns a value; the caller then goes on with whatever configuration the lookup holds.
ChipConfig Bundled(const std::string& chip) {
    const ConfigLookup lookup = ReadChipConfig(test::BundledConfigBits(), chip);
    EXPECT_TRUE(lookup.found && !lookup.error) << chip;
    return lookup.config;
}

// Turns SETTING=OPTION texts into choices: one option index per setting, in the order of
// config.settings. It starts from the erased choices, so a setting the list leaves out keeps its
// erased option, and the expected lines and words below include those too.
ConfigChoices Choose(const ChipConfig& config, const std::vector<std::string>& settings) {
    ConfigChoices choices = ErasedChoices(config);
    for (const auto& s : settings) {
        const auto error = ApplyConfigChoice(config, s, choices);
        // The message dereferences the error only when the expectation fails, that is, only when
        // there is an error to read.
        EXPECT_FALSE(error) << *error;
    }
    return choices;
}

// Checks the three forms a block can take and, next to each, the numeric words for the same
// choices, so that the text and the values cannot drift apart.
TEST(ConfigBlock, EveryFamilysBlockAndWords) {
    // One word: every setting in the word's one __config line.
    const ChipConfig f877a = Bundled("16F877A");
    // Only four of the nine settings are named here; the other five appear in the expected line at
    // their erased options, such as _BOREN_ON and _CP_OFF.
    ConfigChoices c = Choose(f877a, {"FOSC=HS", "WDTE=OFF", "PWRTE=ON", "LVP=OFF"});
    EXPECT_EQ(ConfigBlockLines(f877a, c),
              (std::vector<std::string>{"#CONFIG",
                                        "    __config _FOSC_HS & _WDTE_OFF & _PWRTE_ON & _BOREN_ON & _LVP_OFF & "
                                        "_CPD_OFF & _WRT_OFF & _DEBUG_OFF & _CP_OFF",
                                        "#ENDCONFIG"}));
    // From the erased 0x3FFF, HS clears bit 0, WDTE=OFF bit 2, PWRTE=ON bit 3 (it is active low)
    // and LVP=OFF bit 7: 0x3FFF - 0x8D = 0x3F72.
    EXPECT_EQ(WordValues(f877a, c), (std::vector<std::uint32_t>{0x3F72}));  // as gpasm assembles it
    EXPECT_EQ(WordValues(f877a, ErasedChoices(f877a)), (std::vector<std::uint32_t>{0x3FFF}));

    // Two words: one line per word, named.
    const ChipConfig f1827 = Bundled("16F1827");
    c = Choose(f1827, {"FOSC=INTOSC", "MCLRE=OFF", "LVP=OFF"});
    const auto lines = ConfigBlockLines(f1827, c);
    // The opening line, one line per word and the closing line; asserted first because the lines
    // are indexed next.
    ASSERT_EQ(lines.size(), 4u);
    // rfind with position 0 is a prefix test: the rest of this long line is left unpinned.
    EXPECT_EQ(lines[1].rfind("    __config _CONFIG1, _FOSC_INTOSC & _WDTE_ON & _PWRTE_OFF & _MCLRE_OFF & ", 0), 0u);
    EXPECT_EQ(lines[2], "    __config _CONFIG2, _WRT_OFF & _PLLEN_ON & _STVREN_ON & _BORV_LO & _DEBUG_OFF & _LVP_OFF");
    // INTOSC clears bits 0 and 1 and MCLRE=OFF bit 6 of the first word, 0x3FFF - 0x43 = 0x3FBC;
    // LVP=OFF clears bit 13 of the second, giving 0x1FFF.
    EXPECT_EQ(WordValues(f1827, c), (std::vector<std::uint32_t>{0x3FBC, 0x1FFF}));

    // PIC18: one CONFIG line per setting; bytes start from gpasm's unprogrammed values.
    const ChipConfig f4520 = Bundled("18F4520");
    // Lower case and spaces around the equals sign are accepted, yet the block is written with the
    // file's own spelling, "OSC = HS".
    c = Choose(f4520, {"osc = hs", "PBADEN=OFF"});
    const auto pic18 = ConfigBlockLines(f4520, c);
    EXPECT_EQ(pic18[1], "    CONFIG OSC = HS");
    EXPECT_NE(std::find(pic18.begin(), pic18.end(), "    CONFIG PBADEN = OFF"), pic18.end());
    EXPECT_EQ(pic18.back(), "#ENDCONFIG");
    const auto bytes = WordValues(f4520, c);
    EXPECT_EQ(bytes[0], 0x02u);  // CONFIG1H: HS, FCMEN and IESO off
    // WordValues follows the order of config.words, so this name check is what makes index 3 below
    // mean CONFIG3H.
    EXPECT_EQ(f4520.words[3].name, "CONFIG3H");
    EXPECT_EQ(WordValues(f4520, ErasedChoices(f4520))[3], 0x83u);
    // PBADEN=OFF clears bit 1 of the erased byte: 0x83 becomes 0x81.
    EXPECT_EQ(bytes[3], 0x81u);

    // A setting at an UNPROGRAMMED state gets no line and keeps its bits.
    const ChipConfig f1220 = Bundled("18F1220");
    const int borv = FindConfigSetting(f1220, "BORV");
    // Without this check the loop below would pass for the wrong reason if the chip had no BORV
    // setting at all.
    ASSERT_GE(borv, 0);
    for (const auto& line : ConfigBlockLines(f1220, ErasedChoices(f1220))) EXPECT_EQ(line.find("BORV"), std::string::npos);
}

// The same choices object goes through one accepted choice and then every refusal, so the last
// line can show that XT survived them.
TEST(ConfigBlock, ChoicesByNameAndWhatARefusalSays) {
    const ChipConfig f877a = Bundled("16F877A");
    ConfigChoices c = ErasedChoices(f877a);
    EXPECT_FALSE(ApplyConfigChoice(f877a, " fosc = xt ", c));
    EXPECT_EQ(f877a.settings[0].options[c[0]].name, "XT");
    const struct {
        const char* given;
        const char* message;
    } refusals[] = {
        {"OSC=HS", "PIC16F877A has no configuration setting \"OSC\"; it has FOSC, WDTE, PWRTE, BOREN, LVP, CPD, WRT, "
                   "DEBUG, CP"},
        {"FOSC=INTOSC", "The configuration setting FOSC of PIC16F877A has no option \"INTOSC\"; it has LP, XT, HS, EXTRC"},
        {"FOSC", "give the option as FOSC=OPTION, one of LP, XT, HS, EXTRC"},
    };
    for (const auto& r : refusals) {
        const auto error = ApplyConfigChoice(f877a, r.given, c);
        ASSERT_TRUE(error) << r.given;
        // A substring search, so the error may carry more text around the expected message.
        EXPECT_NE(error->find(r.message), std::string::npos) << *error;
    }
    EXPECT_EQ(f877a.settings[0].options[c[0]].name, "XT");  // a refusal changes nothing
}

// Each row pairs a description with the bounds read from it, in MHz: "DC - 160 kHz" gives 0 to
// 0.16. An empty bound means that side is open, and ">" or "<" makes a bound exclusive. The last
// two rows hold numbers that are not the option's own range, so they must give no bounds.
TEST(OscillatorOptions, RangesFromTheIncludeFilesDescriptions) {
    const struct {
        const char* description;
        std::optional<double> min, max;
        bool minExclusive, maxExclusive;
    } cases[] = {
        {"ECM, External Clock, Medium Power Mode (0.5-4 MHz): device clock supplied", 0.5, 4.0, false, false},
        {"HS oscillator (High power, 16 MHz - 25 MHz)", 16.0, 25.0, false, false},
        {"HS oscillator, medium power 4MHz to 16MHz", 4.0, 16.0, false, false},
        {"EC oscillator (Low power, DC - 160 kHz)", 0.0, 0.16, false, false},
        {"EC oscillator (medium power, 500 kHz-16 MHz)", 0.5, 16.0, false, false},
        {"HS oscillator (high power > 16 MHz)", 16.0, std::nullopt, true, false},
        {"EC oscillator (low power, <500 kHz)", std::nullopt, 0.5, false, true},
        {"HS (crystal oscillator) above 4 MHz; PFM set to high power", 4.0, std::nullopt, true, false},
        {"HS oscillator, PLL enabled (Clock Frequency = 4 x FOSC1)", std::nullopt, std::nullopt, false, false},
        {"Divide by 2 (8 MHz oscillator input)", std::nullopt, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        // A fresh mode for each row, so a bound found in one description cannot carry over to the
        // next.
        OscillatorMode mode;
        ReadFrequencyRange(c.description, mode);
        // Presence is asserted before the values are compared, since dereferencing an empty
        // optional is undefined.
        ASSERT_EQ(mode.minMHz.has_value(), c.min.has_value()) << c.description;
        ASSERT_EQ(mode.maxMHz.has_value(), c.max.has_value()) << c.description;
        if (c.min) { EXPECT_DOUBLE_EQ(*mode.minMHz, *c.min) << c.description; }
        if (c.max) { EXPECT_DOUBLE_EQ(*mode.maxMHz, *c.max) << c.description; }
        EXPECT_EQ(mode.minExclusive, c.minExclusive) << c.description;
        EXPECT_EQ(mode.maxExclusive, c.maxExclusive) << c.description;
    }
}

TEST(OscillatorOptions, WhichOptionsAreTheInternalOscillatorAndWhichNeedACrystal) {
    // Turns option indexes into names for readable comparisons. The indexes count within the
    // chip's oscillator setting, so the helper is for chips that have one.
    auto names = [](const ChipConfig& config, const std::vector<int>& options) {
        std::vector<std::string> out;
        const auto& setting = config.settings[static_cast<std::size_t>(OscillatorSettingIndex(config))];
        for (int o : options) out.push_back(setting.options[static_cast<std::size_t>(o)].name);
        return out;
    };
    const ChipConfig f877a = Bundled("16F877A"), f1827 = Bundled("16F1827"), f4550 = Bundled("18F4550");
    EXPECT_TRUE(InternalOscillatorOptions(f877a).empty());
    EXPECT_EQ(names(f1827, InternalOscillatorOptions(f1827)), (std::vector<std::string>{"INTOSC"}));
    EXPECT_EQ(names(f4550, InternalOscillatorOptions(f4550)),
              (std::vector<std::string>{"INTOSCIO_EC", "INTOSC_EC", "INTOSC_XT", "INTOSC_HS"}));

    const auto& fosc = f877a.settings[static_cast<std::size_t>(OscillatorSettingIndex(f877a))];
    // The 16F877A lists its options as LP, XT, HS, EXTRC, so indexes 1, 2 and 3 here are XT, HS
    // and EXTRC.
    const OscillatorMode xt = DescribeOscillatorOption(f877a, fosc.options[1]);
    EXPECT_EQ(xt.source, ClockSource::Crystal);
    EXPECT_TRUE(xt.Accepts(4.0));
    EXPECT_TRUE(xt.IsAbove(8.0));
    const OscillatorMode hs = DescribeOscillatorOption(f877a, fosc.options[2]);
    // HS starts over 4 MHz, so exactly 4.0 counts as below its range, while XT above accepts the
    // same speed: the shared limit belongs to one option only.
    EXPECT_TRUE(hs.IsBelow(4.0));
    EXPECT_TRUE(hs.Accepts(20.0));
    EXPECT_EQ(DescribeOscillatorOption(f877a, fosc.options[3]).source, ClockSource::ExternalRC);

    const auto& f4550osc = f4550.settings[static_cast<std::size_t>(OscillatorSettingIndex(f4550))];
    // Looked up by name because the position in this longer list is not obvious.
    const OscillatorMode hspll = DescribeOscillatorOption(f4550, f4550osc.options[static_cast<std::size_t>(
        FindConfigOption(f4550osc, "HSPLL_HS"))]);
    EXPECT_EQ(hspll.source, ClockSource::Crystal);
    EXPECT_TRUE(hspll.pll);
    const OscillatorMode ech = DescribeOscillatorOption(
        f1827, f1827.settings[0].options[static_cast<std::size_t>(FindConfigOption(f1827.settings[0], "ECH"))]);
    EXPECT_EQ(ech.source, ClockSource::ExternalClock);
    EXPECT_DOUBLE_EQ(*ech.maxMHz, 32.0);
}

TEST(ConfigWarnings, CrystalOutOfItsRangeAndMclrOnAnOutputPin) {
    ChipProfile profile;
    PortStore ports;
    // SelectChip works on the profile and ports passed in, and the later selections reuse the same
    // two objects. The 16F877A checks must therefore come before the next chip is selected.
    const ChipSelection selection = SelectChip(test::BundledDatabase(), "16F877A", profile, ports);
    const ChipConfig& f877a = selection.configuration.config;
    ASSERT_FALSE(f877a.empty());
    // Captures by reference, so it reads the profile and ports as they stand at the call.
    auto warnings = [&](const std::vector<std::string>& settings, std::optional<double> mhz) {
        return ConfigWarnings(f877a, Choose(f877a, settings), mhz, profile, ports);
    };
    EXPECT_EQ(warnings({"FOSC=XT"}, 20.0),
              (std::vector<std::string>{"FOSC = XT is for crystals of 100 kHz to 4 MHz, but \"Oscillator Speed\" "
                                        "is 20 MHz: HS is meant for it."}));
    // 4 MHz lies on the limit between the two options: HS excludes it and XT includes it, hence
    // the advice to take XT.
    EXPECT_EQ(warnings({"FOSC=HS"}, 4.0),
              (std::vector<std::string>{"FOSC = HS is for crystals over 4 MHz up to 20 MHz, but \"Oscillator "
                                        "Speed\" is 4 MHz: XT is meant for it."}));
    EXPECT_TRUE(warnings({"FOSC=HS"}, 20.0).empty());
    EXPECT_TRUE(warnings({"FOSC=XT"}, std::nullopt).empty());  // "Oscillator Speed" unticked
    // An RC network runs to 4 MHz; the erased EXTRC at a crystal's speed cannot.
    EXPECT_EQ(warnings({"FOSC=EXTRC"}, 20.0),
              (std::vector<std::string>{"FOSC = EXTRC runs the chip from an RC network, which reaches 4 MHz at "
                                        "most, but \"Oscillator Speed\" is 20 MHz."}));
    // The RC network's 4 MHz limit is inclusive.
    EXPECT_TRUE(warnings({"FOSC=EXTRC"}, 4.0).empty());

    // 16F1827: MCLR shares RA5; the descriptions do not say so.
    const ChipSelection s1827 = SelectChip(test::BundledDatabase(), "16F1827", profile, ports);
    const ChipConfig& f1827 = s1827.configuration.config;
    EXPECT_EQ(MclrPin(f1827, profile), (PortPin{PORTA, 5}));
    // Marks RA5 as set on the Ports page; the direction on the next line then makes it an output.
    ports.PortConfigure[PORTA][5] = true;
    ports.PortTris[PORTA][5] = false;  // Output
    // The erased choice for MCLRE is ON, so the conflict arises without naming the setting. No
    // speed is passed, which leaves the pin warning as the only one expected.
    EXPECT_EQ(ConfigWarnings(f1827, ErasedChoices(f1827), std::nullopt, profile, ports),
              (std::vector<std::string>{"MCLRE = ON makes RA5 the reset pin (MCLR), but the Ports page sets RA5 "
                                        "as an output."}));
    EXPECT_TRUE(ConfigWarnings(f1827, Choose(f1827, {"MCLRE=OFF"}), std::nullopt, profile, ports).empty());
    ports.PortTris[PORTA][5] = true;  // Input
    // MCLRE is still ON here: an input pin does not conflict with the reset function.
    EXPECT_TRUE(ConfigWarnings(f1827, ErasedChoices(f1827), std::nullopt, profile, ports).empty());

    // The pin named in the descriptions: RE3 on 18F4550, GP3 on 12F675.
    const ChipSelection s4550 = SelectChip(test::BundledDatabase(), "18F4550", profile, ports);
    EXPECT_EQ(MclrPin(s4550.configuration.config, profile), (PortPin{PORTE, 3}));
    const ChipSelection s675 = SelectChip(test::BundledDatabase(), "12F675", profile, ports);
    EXPECT_EQ(MclrPin(s675.configuration.config, profile), (PortPin{GPIO, 3}));
}

TEST(ConfigHeader, TheBlockOpensTheHeaderOnlyWhenAskedAndNeedsConfigurationWords) {
    HeaderChoices choices;
    choices.osc = "20";
    // With the configuration not asked for, the speed alone gives a single DEFINE line and no
    // block.
    auto header = HeaderForChoices(test::BundledDatabase(), "16F877A", choices);
    EXPECT_EQ(header.lines, (std::vector<std::string>{"DEFINE OSC 20"}));
    choices.config = true;
    choices.configSettings = {"FOSC=HS"};
    header = HeaderForChoices(test::BundledDatabase(), "16F877A", choices);
    ASSERT_FALSE(header.error) << *header.error;
    // Three lines of block, since this chip has one configuration word, followed by the DEFINE.
    ASSERT_EQ(header.lines.size(), 4u);
    EXPECT_EQ(header.lines[0], "#CONFIG");
    EXPECT_EQ(header.lines[2], "#ENDCONFIG");
    EXPECT_EQ(header.lines[3], "DEFINE OSC 20");
    // A chip whose include file gives no configuration words.
    header = HeaderForChoices(test::BundledDatabase(), "16C62", choices);
    // The choices still ask for a configuration, so a chip without configuration words must give
    // an error and not a header that silently lacks the block.
    ASSERT_TRUE(header.error);
    EXPECT_NE(header.error->find("no configuration words"), std::string::npos);
}

}  // namespace test_config_block
