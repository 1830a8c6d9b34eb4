// What PBP needs told about the clock and the converter: the oscillator
// calibration on the chips whose program must load it, ADC_BITS for a
// right-justified result set up by registers, and the conversion clock's TAD
// against the family's minimum.

#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "core/chip/adc_timing.h"
#include "core/chip/chip_database.h"
#include "core/chip/oscillator_calibration.h"
#include "core/commands/chip_commands.h"
#include "core/text/ascii.h"
#include "build_paths.h"
#include "vendor_include.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_clock_defines {

bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

std::vector<std::string> Header(const std::string& chip, const HeaderChoices& choices) {
    const CommandResult result = HeaderForChoices(BundledDatabase(), chip, choices);
    EXPECT_FALSE(result.error) << chip << ": " << result.error.value_or("");
    return result.lines;
}

// The calibration rows against the include files: a 14-bit chip (it has
// PCLATH) with an OSCCAL register keeps its factory value in program memory
// for the program to load; the row's 1K or 2K is the record's program size
// (CODE_SPACE in bytes of 14-bit words: 1792 for 1K, 3584 for 2K).
TEST(OscillatorCalibration, EveryChipWithACalibrationWordAndNoOther) {
    PINFORGE_SKIP_WITHOUT_INCLUDE_FILES();
    int rows = 0;
    LineReader reader(BundledDatabase());
    for (const auto& chip : LoadChipList(BundledDatabase()).names) {
        const VendorInclude inc = ReadVendorInclude(chip);
        const bool loads = inc.Declares("OSCCAL") && inc.Declares("PCLATH");
        const auto row = OscillatorCalibrationFor(ToUpperAscii(chip));
        EXPECT_EQ(loads, row.has_value()) << chip;
        if (!row) continue;
        ++rows;
        const ChipRecord record = FindChipRecord(BundledDatabase(), ToUpperAscii(chip));
        std::string words;
        for (const auto& line : record.lines)
            if (line.rfind("CODE_SPACE:\t", 0) == 0) words = line.substr(12);
        EXPECT_EQ(std::string(row->define), words == "3584" ? "OSCCAL_2K" : "OSCCAL_1K") << chip << " " << words;
    }
    EXPECT_GE(rows, 4);
}

TEST(OscillatorCalibration, WrittenWhenTheInternalOscillatorRunsTheChip) {
    HeaderChoices internal;
    internal.osc = "4";
    internal.internal = true;
    EXPECT_TRUE(HasLine(Header("12F675", internal), "DEFINE OSCCAL_1K 1"));
    EXPECT_TRUE(HasLine(Header("16F676", internal), "DEFINE OSCCAL_1K 1"));

    // The configuration words alone select the internal oscillator.
    HeaderChoices config;
    config.config = true;
    config.configSettings = {"FOSC=INTRCIO"};
    EXPECT_TRUE(HasLine(Header("12F629", config), "DEFINE OSCCAL_1K 1"));

    // A crystal, or a chip that calibrates itself: nothing to load.
    HeaderChoices crystal;
    crystal.osc = "4";
    EXPECT_FALSE(HasLine(Header("12F675", crystal), "DEFINE OSCCAL_1K 1"));
    EXPECT_FALSE(HasLine(Header("12F683", internal), "DEFINE OSCCAL_1K 1"));
}

TEST(AdcBitsDefine, RightJustifiedRegistersTellPbpTheResolution) {
    HeaderChoices c;
    c.adc = "registers";
    c.justify = "right";
    EXPECT_TRUE(HasLine(Header("16F877A", c), "DEFINE ADC_BITS 10"));
    EXPECT_TRUE(HasLine(Header("18F4620", c), "DEFINE ADC_BITS 10"));
    c.justify = "left";  // ADRESH holds the top 8 bits: PBP's default reads them
    EXPECT_FALSE(HasLine(Header("16F877A", c), "DEFINE ADC_BITS 10"));
}

TEST(ConversionClock, TadAgainstTheFamilysMinimum) {
    struct Case {
        const char* chip;
        const char* item;
        double mhz;
        bool warned;
    };
    const Case cases[] = {
        {"12F675", "00 = FOSC/2", 4, true},      // 0.5 us against 1.6 us
        {"12F675", "01 = FOSC/8", 4, false},     // 2 us
        {"16F877A", "010 = FOSC/32", 20, false}, // 1.6 us: the limit itself
        {"16F877A", "101 = FOSC/16", 20, true},  // 0.8 us
        {"16F877A", "011 = FRC", 64, false},     // its own clock
        {"16F1827", "101 = FOSC/16", 16, false}, // 1.0 us on the enhanced mid-range
        {"16F1827", "001 = FOSC/8", 16, true},
        {"18F4620", "001 = FOSC/8", 10, false},  // 0.8 us against 0.7 us
        {"18F452", "001 = FOSC/8", 10, true},    // against 1.6 us
    };
    for (const Case& c : cases) {
        const auto warning = TadWarning(c.chip, c.item, c.mhz);
        EXPECT_EQ(warning.has_value(), c.warned) << c.chip << " " << c.item << " " << c.mhz;
    }
    const auto warning = TadWarning("12F675", "00 = FOSC/2", 4);
    ASSERT_TRUE(warning);
    EXPECT_EQ(*warning, "the A/D clock FOSC/2 gives a TAD of 0.5 us at 4 MHz, below the 12F675's minimum of "
                        "1.6 us; choose a slower clock or FRC");
    EXPECT_EQ(TadMicroseconds("110 = FOSC/64", 20).value_or(0), 3.2);
    EXPECT_FALSE(TadMicroseconds("011 = FRC", 20));
}

// "Oscillator Speed" with the configuration written picks the crystal option
// that runs it, unless the configuration names the oscillator setting.
TEST(CrystalFollowsTheSpeed, ToolPicksTheCrystalOptionForTheSpeed) {
    struct Case {
        const char* chip;
        const char* mhz;
        std::vector<std::string> settings;
        const char* wanted;  // a line of the #CONFIG block
    };
    const Case cases[] = {
        {"16F877A", "20", {}, "_FOSC_HS"},
        {"16F877A", "4", {}, "_FOSC_XT"},
        {"16F877A", "20", {"FOSC=EXTRC"}, "_FOSC_EXTRC"},  // named: the user's pick wins
        {"18F4520", "20", {}, "CONFIG OSC = HS"},
        {"18F4520", "40", {}, "CONFIG OSC = HSPLL"},       // 10 MHz crystal and the 4x PLL
    };
    for (const Case& c : cases) {
        HeaderChoices choices;
        choices.osc = c.mhz;
        choices.config = true;
        choices.configSettings = c.settings;
        std::string block;
        for (const auto& line : Header(c.chip, choices)) block += line + "\n";
        EXPECT_NE(block.find(c.wanted), std::string::npos) << c.chip << " at " << c.mhz << ":\n" << block;
    }
}

}  // namespace test_clock_defines
