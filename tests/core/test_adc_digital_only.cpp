// Chips with analog selects but no converter (16F1454): the ADC page shows
// with "All Analog Ports to Digital" alone, and that box, from the window or
// from pinforge-header, makes their pins digital.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "core/choices/chip_selection.h"
#include "core/choices/header_choices.h"
#include "core/commands/chip_commands.h"
#include "build_paths.h"
#include "vendor_include.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_adc_digital_only {

ChipSelection Select(const std::string& chip, ChipProfile& profile) {
    PortStore ports;
    return SelectChip(BundledDatabase(), chip, profile, ports);
}

TEST(AdcDigitalOnly, ChipsWithAnalogSelectsAndNoConverter) {
    std::set<std::string> digitalOnly;
    for (const auto& chip : LoadChipList(BundledDatabase()).names) {
        ChipProfile profile;
        const ChipSelection s = Select(chip, profile);
        if (s.report.adcDigitalOnly) {
            digitalOnly.insert(chip);
            EXPECT_TRUE(s.report.showAdcTab) << chip;
            EXPECT_EQ(profile.AdcPinCount, 0) << chip;
        }
    }
    // 16F1454: ANSELA and ANSELC; the others: the comparator inputs of ANSEL,
    // which their Comparator page reaches too.
    EXPECT_EQ(digitalOnly, (std::set<std::string>{"12F609", "12HV609", "16F1454", "16F610", "16F631",
                                                  "16HV610", "16LF1454"}));
    // Chips with a converter keep the whole page; chips with neither no page.
    ChipProfile profile;
    EXPECT_FALSE(Select("16F877A", profile).report.adcDigitalOnly);
    EXPECT_FALSE(Select("16F628A", profile).report.showAdcTab);
}

TEST(AdcDigitalOnly, AllDigitalWritesTheAnalogOffLinesAndSetUpIsRefused) {
    HeaderChoices allDigital;
    allDigital.allDigital = true;
    for (const char* chip : {"16F1454", "16LF1454"}) {
        const CommandResult r = HeaderForChoices(BundledDatabase(), chip, allDigital);
        ASSERT_FALSE(r.error) << *r.error;
        EXPECT_EQ(r.lines, (std::vector<std::string>{"ANSELA = 0", "ANSELC = 0"})) << chip;

        ChipProfile profile;
        const ChipSelection s = Select(chip, profile);
        const ChipOffer offer = OfferAfterChipSelection(s, profile);
        EXPECT_TRUE(offer.adcPage);
        EXPECT_FALSE(offer.adcSetup);
    }
    HeaderChoices setUp;
    setUp.adc = "defines";
    const CommandResult r = HeaderForChoices(BundledDatabase(), "16F1454", setUp);
    ASSERT_TRUE(r.error);
    EXPECT_NE(r.error->find("no converter"), std::string::npos) << *r.error;
    EXPECT_NE(r.error->find("All Analog Ports to Digital"), std::string::npos) << *r.error;
}

// Over the whole database, against the include files: every register with
// analog selects (ANSELx, ANCONx) is in reach of --all-digital, which the
// window's boxes mirror.
TEST(AdcDigitalOnly, EveryAnalogSelectRegisterIsInReach) {
    PINFORGE_SKIP_WITHOUT_INCLUDE_FILES();
    static const std::regex kRegister(R"(ANSEL[A-Z0-9]?|ANCON[0-3])");
    static const std::regex kSelect(R"(ANS[A-Z]?\d+|ANSEL\d+|AN\d+|PCFG\d+)");
    HeaderChoices allDigital;
    allDigital.allDigital = true;
    for (const auto& chip : LoadChipList(BundledDatabase()).names) {
        std::set<std::string> selectRegisters, listed;
        for (const IncludeEqu& equ : ReadVendorInclude(chip).equates) {
            if (equ.registerFile) listed.insert(equ.name);
            else if (std::regex_match(equ.section, kRegister) && std::regex_match(equ.name, kSelect))
                selectRegisters.insert(equ.section);
        }
        std::set<std::string> expected;
        for (const auto& reg : selectRegisters)
            if (listed.count(reg)) expected.insert(reg);
        if (expected.empty()) continue;
        const CommandResult r = HeaderForChoices(BundledDatabase(), chip, allDigital);
        ASSERT_FALSE(r.error) << chip << ": " << *r.error;
        bool any = false;
        for (const auto& line : r.lines)
            for (const auto& reg : expected)
                if (line.rfind(reg, 0) == 0) any = true;
        EXPECT_TRUE(any) << chip << ": --all-digital writes no analog-select line";
    }
}

}  // namespace test_adc_digital_only
