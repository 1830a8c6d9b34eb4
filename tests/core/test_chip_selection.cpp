#include "core/choices/chip_selection.h"

#include "core/choices/pullup_offer.h"
#include "build_paths.h"
#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;

namespace test_chip_selection {

std::string Record(const std::string& name, const std::string& adcPins, const std::vector<std::string>& body) {
    std::string text = "PIC_NAME:\t" + name + "\r\nMAX_MHZ:\t20\r\nCODE_SPACE:\t3584\r\nEEPROM_BYTES:\t128\r\n"
                       "RAM_BYTES:\t224\r\nI/O_PINS:\t16\r\n";
    if (!adcPins.empty()) text += "ADC_PINS:\t" + adcPins + "\r\n";
    text += "ADC_BITS:\t10\r\nCOMPARATORS:\t2\r\nHARDWARE_PWM:\t1\r\n";
    for (const auto& line : body) text += line + "\r\n";
    return text + "<END>\r\n\r\n";
}

// No ADC; port-wide pull-ups, comparators and latch bits.
const std::string kNoAdc = Record("16F628", "0", {
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t",
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t",
    "CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t",
    "OPTION_REG:\tnRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t",
    "WPUB:\tWPUB7\tWPUB6\tWPUB5\tWPUB4\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t"});

// An ADC with ANSEL bits, on GPIO; no pull-ups.
const std::string kAdc = Record("12F675", "4", {
    "GPIO:\t-\t-\tGP5\tGP4\tGP3\tGP2\tGP1\tGP0\t",
    "ADCON0:\tADFM\tVCFG\t-\t-\tCHS1\tCHS0\tGO_DONE\tADON\t",
    "ANSEL:\t-\tADCS2\tADCS1\tADCS0\tANS3\tANS2\tANS1\tANS0\t"});

// Its record has no "ADC_PINS:" line.
const std::string kNoPinLine = Record("12F629", "", {"GPIO:\t-\t-\tGP5\tGP4\tGP3\tGP2\tGP1\tGP0\t"});

class ChipSelectionTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string db = dir.write(kDatabaseFileName, kNoAdc + kAdc + kNoPinLine);
    ChipProfile profile;
    PortStore ports;

    ChipSelection Select(const std::string& name) { return SelectChip(db, name, profile, ports); }
};

void ExpectReset(const ChipProfile& p, const PortStore& ports) {
    for (const auto& bit : p.PullupBits) EXPECT_FALSE(bit.Present);
    EXPECT_FALSE(p.AdcsBits.AnyPresent || p.ChsBits.AnyPresent || p.AnsBits.AnyPresent || p.WpubBits.AnyPresent);
    for (bool b : p.AnsBits.Present) EXPECT_FALSE(b);
    for (bool b : p.WpubBits.Present) EXPECT_FALSE(b);
    EXPECT_FALSE(p.AdonBit.Present || p.AdfmBit.Present);
    EXPECT_FALSE(p.HasCmcon || p.HasCm2);
    EXPECT_EQ(p.AdcBits, -1);
    EXPECT_TRUE(p.AnalogSelectList.empty());
    EXPECT_TRUE(p.Registers.empty());
    for (int port = 0; port < kPortCount; ++port) {
        for (bool pin : p.PortPins[port]) EXPECT_FALSE(pin);
        for (bool flag : ports.PortConfigure[port]) EXPECT_FALSE(flag);
    }
}

TEST_F(ChipSelectionTest, ChipWithAdcAfterOneWithoutKeepsNoLeftoverFlags) {
    Select("16F628");
    ASSERT_TRUE(profile.HasCmcon && profile.WpubBits.AnyPresent);
    const std::string rbpuRef = profile.PullupBits[nRBPU].BitRef;

    const ChipSelection s = Select("12F675");
    ASSERT_TRUE(s.record.found);
    EXPECT_FALSE(profile.PullupBits[nRBPU].Present);
    EXPECT_EQ(profile.PullupBits[nRBPU].BitRef, rbpuRef);  // references are kept, flags are not
    EXPECT_FALSE(profile.WpubBits.AnyPresent);
    EXPECT_FALSE(profile.HasCmcon || profile.HasCm2);
    EXPECT_FALSE(ports.PortPresent(PORTA) || ports.PortPresent(PORTB));
    EXPECT_TRUE(ports.PortPresent(GPIO));
    EXPECT_FALSE(profile.PortPins[PORTB][0]);
    EXPECT_EQ(profile.AdcPinCount, 4);
    EXPECT_TRUE(profile.AnsBits.AnyPresent);
    EXPECT_TRUE(profile.AdcsBits.Present[2]);
    EXPECT_EQ(s.adc.clockSources.size(), 8u);
    EXPECT_EQ(s.adc.channelCodes.size(), 4u);
    EXPECT_EQ(s.adc.checkItems, (std::vector<std::string>{"AN0 is analog", "AN1 is analog", "AN2 is analog",
                                                          "AN3 is analog"}));
    EXPECT_EQ(profile.AnalogSelectList.front(), "ANSEL.0");
    EXPECT_EQ(s.report.portTabs, std::vector<std::string>{"GPIO"});
    EXPECT_FALSE(ComputePullupPanel(profile).showGroup);
}

TEST_F(ChipSelectionTest, ChipWithoutAdcAfterOneWithHasNoAdcFlags) {
    Select("12F675");
    const ChipSelection s = Select("16F628");
    EXPECT_FALSE(profile.AnsBits.AnyPresent || profile.AdcsBits.AnyPresent || profile.ChsBits.AnyPresent);
    EXPECT_FALSE(profile.AdonBit.Present || profile.AdfmBit.Present);
    EXPECT_TRUE(profile.AnalogSelectList.empty());
    EXPECT_TRUE(s.adc.checkItems.empty() && s.adc.clockSources.empty() && s.adc.channelCodes.empty());
    EXPECT_EQ(s.adc.showCheckList, std::nullopt);
    EXPECT_FALSE(ports.PortPresent(GPIO));
    EXPECT_EQ(profile.AdcPinCount, 0);
}

TEST_F(ChipSelectionTest, RecordWithoutAdcPinLineKeepsThePinCount) {
    Select("12F675");
    Select("12F629");
    EXPECT_EQ(profile.AdcPinCount, 4);
}

TEST_F(ChipSelectionTest, ReportStartsWithTheChipNameInUpperCase) {
    const ChipSelection s = Select("12f675");
    EXPECT_EQ(s.upperName, "12F675");
    ASSERT_TRUE(s.record.found);
    ASSERT_GE(s.report.infoLines.size(), 2u);
    EXPECT_EQ(s.report.infoLines[0], "Chip: PIC12F675");
    EXPECT_EQ(s.report.infoLines[1], "Max Speed: 20 MHz");
    EXPECT_EQ(s.report.adcBitsRead, std::vector<int>{10});
}

TEST_F(ChipSelectionTest, UnknownOrEmptyNameKeepsResetValues) {
    for (const char* name : {"18F452", ""}) {
        Select("16F628");
        ports.PortTris[PORTB][2] = true;
        const ChipSelection s = Select(name);
        EXPECT_FALSE(s.record.found) << name;
        EXPECT_FALSE(s.record.error);
        EXPECT_TRUE(s.report.infoLines.empty());
        EXPECT_TRUE(s.report.portTabs.empty());
        EXPECT_EQ(s.adc.showCheckList, std::nullopt);
        ExpectReset(profile, ports);
        EXPECT_TRUE(ports.PortTris[PORTB][2]);
    }
}

TEST_F(ChipSelectionTest, SelectingTheSameChipAgainClearsConfigureTicksOnly) {
    Select("16F628");
    ports.PortConfigure[PORTB][3] = true;
    ports.PortTris[PORTB][3] = true;
    ports.PortInitState[PORTB][4] = true;
    const std::vector<std::string> refsBefore = profile.AnalogSelectList;
    Select("16F628");
    EXPECT_FALSE(ports.PortConfigure[PORTB][3]);
    EXPECT_TRUE(ports.PortPresent(PORTB));
    EXPECT_TRUE(ports.PortTris[PORTB][3]);
    EXPECT_TRUE(ports.PortInitState[PORTB][4]);
    EXPECT_EQ(profile.Registers.size(), 5u);  // not doubled by the second selection
    EXPECT_EQ(profile.AnalogSelectList, refsBefore);
}

TEST_F(ChipSelectionTest, UnreadableDatabaseReportsAndLeavesTheProfileReset) {
    Select("16F628");
    const ChipSelection s = SelectChip((dir.path() / "gone.txt").string(), "16F628", profile, ports);
    ASSERT_TRUE(s.record.error);
    EXPECT_NE(s.record.error->find("gone.txt"), std::string::npos);
    EXPECT_TRUE(s.report.infoLines.empty());
    ExpectReset(profile, ports);
}

TEST(BundledDatabase, EveryChipSelectsWithMatchingAnalogLists) {
    const ChipList list = LoadChipList(test::BundledDatabase());
    ASSERT_FALSE(list.error);
    ASSERT_FALSE(list.names.empty());
    ChipProfile profile;
    PortStore ports;
    for (const auto& name : list.names) {
        const ChipSelection s = SelectChip(test::BundledDatabase(), name, profile, ports);
        ASSERT_TRUE(s.record.found) << name;
        EXPECT_EQ(s.report.infoLines.front(), "Chip: PIC" + name);
        EXPECT_EQ(profile.AnalogSelectList.size(), s.adc.checkItems.size()) << name;
        EXPECT_EQ(profile.AnalogSelectPresent.size(), s.adc.checkItems.size()) << name;
        EXPECT_FALSE(s.report.portTabs.empty()) << name;
    }
}

}  // namespace test_chip_selection
