#include "core/choices/chip_selection.h"
#include "core/chip/record_decoder.h"

#include <functional>

#include <gtest/gtest.h>

using namespace pinforge;

namespace test_record_decoder {

struct Decoded {
    ChipProfile profile;
    PortStore ports;
    DecodeReport report;
};

Decoded Decode(const std::vector<std::string>& lines, int adcPinCount = 0) {
    Decoded d;
    d.profile.AdcPinCount = adcPinCount;
    for (const auto& line : lines) DecodeRecordLine(line, d.profile, d.ports, d.report);
    return d;
}

// --- Named bits: Present and BitRef --------------------------------------

using BitSelector = std::function<std::pair<bool, std::string>(const ChipProfile&)>;

template <int W>
BitSelector Bit(BitGroup<W> ChipProfile::*group, int n) {
    return [group, n](const ChipProfile& p) { return std::pair((p.*group).Present[n], (p.*group).BitRef[n]); };
}
BitSelector Reg(RegisterBit ChipProfile::*bit) {
    return [bit](const ChipProfile& p) { return std::pair((p.*bit).Present, (p.*bit).BitRef); };
}
BitSelector Pullup(PullupBit which) {
    return [which](const ChipProfile& p) { return std::pair(p.PullupBits[which].Present, p.PullupBits[which].BitRef); };
}

struct BitCase {
    const char* title;
    std::vector<std::string> lines;
    BitSelector bit;
    bool present;
    std::string bitRef;  // checked only when present
};

class NamedBit : public ::testing::TestWithParam<BitCase> {};

TEST_P(NamedBit, PresenceAndReference) {
    const auto& c = GetParam();
    const auto [present, ref] = c.bit(Decode(c.lines).profile);
    EXPECT_EQ(present, c.present);
    if (c.present) {
        EXPECT_EQ(ref, c.bitRef);
    }
}

const std::string kOption = "OPTION_REG:\tRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t";
const std::string kOptionN = "OPTION_REG:\tnRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t";
const std::string kAdcon0 = "ADCON0:\tADFM\tADCS1\tADCS0\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t";
const std::string kAnsel = "ANSEL:\tANSEL7\tANSEL6\tANSEL5\tANSEL4\tANSEL3\tANSEL2\tANSEL1\tANSEL0\t";
const std::string kAncon1K22 = "ANCON1:\tANSEL15\tANSEL14\tANSEL13\tANSEL12\tANSEL11\tANSEL10\tANSEL9\tANSEL8\t";

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedBit,
    ::testing::Values(
        BitCase{"RbpuInOptionRegIsBit7", {kOption}, Pullup(RBPU), true, "OPTION_REG.7"},
        BitCase{"ActiveLowNameIsNotTheActiveHighOne", {kOptionN}, Pullup(RBPU), false, ""},
        BitCase{"ActiveLowNameHasItsOwnEntry", {kOptionN}, Pullup(nRBPU), true, "OPTION_REG.7"},
        BitCase{"AdfmInFirstPlaceIsBit7", {kAdcon0}, Reg(&ChipProfile::AdfmBit), true, "ADCON0.7"},
        BitCase{"AdonInLastPlaceIsBit0", {kAdcon0}, Reg(&ChipProfile::AdonBit), true, "ADCON0.0"},
        BitCase{"ChsInTheMiddle", {kAdcon0}, Bit(&ChipProfile::ChsBits, 2), true, "ADCON0.4"},
        BitCase{"LineWithoutColonGivesReferenceStartingWithFullStop",
                {"ADCON0\tADCS1\tADCS0\tCHS2\tCHS1\tCHS0\tGO_DONE\t-\tADON\t"}, Bit(&ChipProfile::AdcsBits, 1),
                true, ".7"},
        BitCase{"LineWithoutClosingTabGivesSmallerNumbers",
                {"ADCON0:\tADCS1\tADCS0\tCHS2\tCHS1\tCHS0\tGO_DONE\t-\tADON"}, Bit(&ChipProfile::AdcsBits, 1),
                true, "ADCON0.6"},
        BitCase{"LastNameWithoutClosingTabGoesNegative",
                {"ADCON0:\tADCS1\tADCS0\tCHS2\tCHS1\tCHS0\tGO_DONE\t-\tADON"}, Reg(&ChipProfile::AdonBit), true,
                "ADCON0.-1"},
        BitCase{"SameBitInTwoLinesTakesTheLaterRegister",
                {"ADCON1:\tADFM\t-\t-\t-\tPCFG3\tPCFG2\tPCFG1\tPCFG0\t",
                 "ADCON2:\t-\t-\t-\t-\t-\tADFM\t-\t-\t"},
                Reg(&ChipProfile::AdfmBit), true, "ADCON2.2"},
        BitCase{"AnselNamesMatchTheirOwnBit", {kAnsel}, Bit(&ChipProfile::AnselBits, 1), true, "ANSEL.1"},
        BitCase{"Ansel10DoesNotCountAsAnsel1", {kAncon1K22}, Bit(&ChipProfile::AnselBits, 1), false, ""},
        BitCase{"Ansel23DoesNotCountAsAnsel2",
                {"ANCON2:\tANSEL23\tANSEL22\tANSEL21\tANSEL20\tANSEL19\tANSEL18\tANSEL17\tANSEL16\t"},
                Bit(&ChipProfile::AnselBits, 2), false, ""},
        BitCase{"AnselIsNotAnsePortBit", {kAnsel}, Bit(&ChipProfile::AnseBits, 0), false, ""},
        BitCase{"Pcfg10DoesNotCountAsPcfg1", {"ANCON1:\t-\t-\t-\t-\tPCFG11\tPCFG10\t-\t-\t"},
                Bit(&ChipProfile::PcfgBits, 1), false, ""},
        BitCase{"Ans12DoesNotCountAsAns1", {"ANSELH:\t-\t-\tANS13\tANS12\tANS11\tANS10\tANS9\tANS8\t"},
                Bit(&ChipProfile::AnsBits, 1), false, ""},
        BitCase{"An1InItsPlace", {"ADCON1:\tAN7\tAN6\tAN5\tAN4\tAN3\tAN2\tAN1\tAN0\t"},
                Bit(&ChipProfile::AnBits, 1), true, "ADCON1.1"},
        BitCase{"PortAnselBits", {"ANSELB:\t-\t-\tANSB5\tANSB4\tANSB3\tANSB2\tANSB1\tANSB0\t"},
                Bit(&ChipProfile::AnsbBits, 5), true, "ANSELB.5"},
        BitCase{"KeyAtTheVeryStartDoesNotCount", {"\tADFM\t-\t-\t"}, Reg(&ChipProfile::AdfmBit), false, ""},
        BitCase{"AdonWithTrailingTabAloneSetsPresent", {"X:ADON\t"}, Reg(&ChipProfile::AdonBit), true, ""}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(RecordDecoder, Ancon1WithPcfg15To8SetsThoseBitsOnly) {
    const auto d = Decode({"ANCON1:\tPCFG15\tPCFG14\tPCFG13\tPCFG12\tPCFG11\tPCFG10\tPCFG9\tPCFG8\t"});
    for (int n = 0; n < 16; ++n) EXPECT_EQ(d.profile.PcfgBits.Present[n], n >= 8) << n;
    EXPECT_EQ(d.profile.PcfgBits.BitRef[15], "ANCON1.7");
    EXPECT_EQ(d.profile.PcfgBits.BitRef[8], "ANCON1.0");
    EXPECT_TRUE(d.profile.HasPcfg15);
    EXPECT_TRUE(d.profile.HasAncon1);
}

TEST(RecordDecoder, LatchBitsAreFlagsOnly) {
    const auto d = Decode({"WPUB:\t-\t-\t-\t-\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t", "WPUA:\tWPUA5\t"});
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(d.profile.WpubBits.Present[n], n <= 3) << n;
        EXPECT_EQ(d.profile.WpuaBits.Present[n], n == 5) << n;
    }
}

TEST(RecordDecoder, AdfmShowsJustification) {
    EXPECT_TRUE(Decode({kAdcon0}).report.showJustification);
    EXPECT_FALSE(Decode({kOption}).report.showJustification);
}

// --- Register-presence flags ----------------------------------------------

struct FlagCase {
    const char* title;
    std::string line;
    bool ChipProfile::*flag;
    bool set;
};

class PresenceFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(PresenceFlag, SetByTheLine) {
    const auto& c = GetParam();
    EXPECT_EQ(Decode({c.line}).profile.*c.flag, c.set);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresenceFlag,
    ::testing::Values(
        FlagCase{"CmconLine", "CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t", &ChipProfile::HasCmcon, true},
        FlagCase{"Cmcon0IsAnotherRegister", "CMCON0:\t-\tCOUT\t-\tCINV\tCIS\tCM2\tCM1\tCM0\t",
                 &ChipProfile::HasCmcon, false},
        FlagCase{"CmconNamedInsideAnotherLine", "CM2CON1:\tMC1OUT\tMC2OUT\tCMCON\t", &ChipProfile::HasCmcon, false},
        FlagCase{"Cm2AnywhereInTheLine", "CM2CON0:\tC2ON\tC2OUT\t", &ChipProfile::HasCm2, true},
        FlagCase{"Adcon1NeedsTheColon", "ADCON1\tADFM\t", &ChipProfile::HasAdcon1, false},
        FlagCase{"Adcon2Line", "ADCON2:\tADFM\t", &ChipProfile::HasAdcon2, true},
        FlagCase{"AdshrAsPlainText", "WDTCON:\tREGSLP\t-\t-\tADSHR\t", &ChipProfile::HasAdshr, true},
        FlagCase{"Pcfg6AsPlainText", "ADCON1:\t-\tPCFG6\t", &ChipProfile::HasPcfg6, true},
        FlagCase{"Cmen0AsPlainText", "CMCON:\tCMEN0\t", &ChipProfile::HasCmen0, true}),
    [](const auto& info) { return std::string(info.param.title); });

// --- Fact lines -------------------------------------------------------------

struct FactCase {
    const char* title;
    std::string line;
    std::string infoLine;
};

class FactLine : public ::testing::TestWithParam<FactCase> {};

TEST_P(FactLine, AddsItsInfoLine) {
    const auto& c = GetParam();
    EXPECT_EQ(Decode({c.line}).report.infoLines, std::vector<std::string>{c.infoLine});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FactLine,
    ::testing::Values(FactCase{"MaxMhz", "MAX_MHZ:\t20", "Max Speed: 20 MHz"},
                      FactCase{"EmptyMaxMhz", "MAX_MHZ:\t", "Max Speed: not known"},
                      FactCase{"CodeSpace", "CODE_SPACE:\t7168", "Code Space: 7168 bytes"},
                      FactCase{"Eeprom", "EEPROM_BYTES:\t256", "EEPROM Space: 256 bytes"},
                      FactCase{"Ram", "RAM_BYTES:\t368", "RAM: 368 bytes"},
                      FactCase{"IoPins", "I/O_PINS:\t16", "# I/O Pins: 16"},
                      FactCase{"AdcPins", "ADC_PINS:\t7", "# ADC Pins: 7"},
                      FactCase{"AdcBits", "ADC_BITS:\t10", "ADC Resolution: 10 bits"},
                      FactCase{"Comparators", "COMPARATORS:\t2", "# Comparators: 2"},
                      FactCase{"Pwm", "HARDWARE_PWM:\t1", "# CCP/ECCP: 1"},
                      FactCase{"ValueCutToHundredCharacters", "RAM_BYTES:\t" + std::string(120, '9'),
                               "RAM: " + std::string(100, '9') + " bytes"}),
    [](const auto& info) { return std::string(info.param.title); });

struct AdcPinsCase {
    const char* title;
    std::string value;
    int pinCount;  // starting from 42
    bool showTab;
};

class AdcPins : public ::testing::TestWithParam<AdcPinsCase> {};

TEST_P(AdcPins, CountAndTab) {
    const auto& c = GetParam();
    const auto d = Decode({"ADC_PINS:\t" + c.value}, 42);
    EXPECT_EQ(d.profile.AdcPinCount, c.pinCount);
    EXPECT_EQ(d.report.showAdcTab, c.showTab);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdcPins,
                         ::testing::Values(AdcPinsCase{"Thirteen", "13", 13, true},
                                           AdcPinsCase{"Zero", "0", 0, false},
                                           AdcPinsCase{"OneDigit", "5", 5, true},
                                           AdcPinsCase{"OnlyTheFirstTwoDigits", "123", 12, true},
                                           AdcPinsCase{"SecondCharacterNoDigit", "1x", 1, true},
                                           AdcPinsCase{"LeadingZeroShowsNoTab", "07", 7, false},
                                           AdcPinsCase{"EmptyKeepsTheCount", "", 42, false},
                                           AdcPinsCase{"NoDigitKeepsTheCount", "x3", 42, false},
                                           AdcPinsCase{"SignKeepsTheCount", "-3", 42, false}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST(RecordDecoder, AdcBitsReadsWholeNumbersOnly) {
    const auto d = Decode({"ADC_BITS:\t12", "ADC_BITS:\t10x", "ADC_BITS:\t", "ADC_BITS:\t99999999999"});
    EXPECT_EQ(d.profile.AdcBits, 12);
    EXPECT_EQ(d.report.adcBitsRead, std::vector<int>{12});
    EXPECT_EQ(d.report.infoLines.size(), 4u);
    EXPECT_EQ(Decode({"ADC_BITS:\tabc"}).profile.AdcBits, -1);
}

TEST(RecordDecoder, ComparatorTabFollowsTheFirstDigit) {
    EXPECT_FALSE(Decode({"COMPARATORS:\t0"}).report.showComparatorTab);
    EXPECT_TRUE(Decode({"COMPARATORS:\t2"}).report.showComparatorTab);
    EXPECT_FALSE(Decode({"COMPARATORS:\t"}).report.showComparatorTab);
}

struct ResolutionCase {
    int adcBits;
    AdcResolution before;
    bool show12, show10;
    AdcResolution after;
};

class Resolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(Resolution, HidesButtonsAboveTheChipsResolution) {
    const auto& c = GetParam();
    const auto b = ApplyAdcBitsRule(c.adcBits, ResolutionButtons{true, true, c.before});
    EXPECT_EQ(b.show12, c.show12);
    EXPECT_EQ(b.show10, c.show10);
    EXPECT_EQ(b.checked, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, Resolution,
                         ::testing::Values(ResolutionCase{8, AdcResolution::Bits12, false, false, AdcResolution::Bits8},
                                           ResolutionCase{10, AdcResolution::Bits12, false, true, AdcResolution::Bits10},
                                           ResolutionCase{12, AdcResolution::Bits12, true, true, AdcResolution::Bits12},
                                           ResolutionCase{0, AdcResolution::Bits10, false, false, AdcResolution::Bits8},
                                           ResolutionCase{10, AdcResolution::Bits8, false, true, AdcResolution::Bits8}));

// --- Serial ports and port lines ------------------------------------------

TEST(RecordDecoder, SerialTabsByTheirKeys) {
    const auto one = Decode({"TXSTA:\tCSRC\t"}).report;
    EXPECT_TRUE(one.showUsartTab);
    EXPECT_FALSE(one.showUsart1Tab || one.showUsart2Tab);
    const auto two = Decode({"TXSTA1:\tCSRC\t", "TXSTA2:\tCSRC\t"}).report;
    EXPECT_FALSE(two.showUsartTab);
    EXPECT_TRUE(two.showUsart1Tab && two.showUsart2Tab);
}

TEST(RecordDecoder, PortTabsInRecordOrderWithTheirPins) {
    const auto d = Decode({"PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t",
                           "PORTA:\t-\t-\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t"});
    EXPECT_EQ(d.report.portTabs, (std::vector<std::string>{"PORTB", "PORTA"}));
    for (int p = 0; p < kPortCount; ++p) EXPECT_EQ(d.ports.PortPresent(p), p == PORTA || p == PORTB) << p;
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(d.profile.PortPins[PORTA][n], n <= 5) << n;
        EXPECT_TRUE(d.profile.PortPins[PORTB][n]) << n;
    }
}

TEST(RecordDecoder, GpioAndPortLineWithoutClosingTab) {
    const auto d = Decode({"GPIO:\tGP5\tGP4\tGP3\tGP2\tGP1\tGP0", "PORTC:\tRC2\tRC1\tRC0"});
    EXPECT_EQ(d.report.portTabs, (std::vector<std::string>{"GPIO", "PORTC"}));
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(d.profile.PortPins[GPIO][n], n <= 5) << n;
        EXPECT_EQ(d.profile.PortPins[PORTC][n], n <= 2) << n;
    }
}

TEST(RecordDecoder, RecordWithoutPortLinesHasNoPort) {
    const auto d = Decode({"MAX_MHZ:\t20", kOption, kAdcon0});
    EXPECT_TRUE(d.report.portTabs.empty());
    for (int p = 0; p < kPortCount; ++p) {
        EXPECT_FALSE(d.ports.PortPresent(p));
        for (bool pin : d.profile.PortPins[p]) EXPECT_FALSE(pin);
    }
}

// --- Register lines kept in the profile -------------------------------------

TEST(RecordDecoder, KeepsRegisterLinesButNotFactLines) {
    const auto d = Decode({"MAX_MHZ:\t20", "ADC_PINS:\t7", kAdcon0, "no colon\tADON\t",
                           "PORTA:\tRA2\tRA1\tRA0", "CMCON0:\t-\tCOUT\t-\tCINV\tCIS\tCM2\tCM1\tCM0\t", kAdcon0});
    const auto& regs = d.profile.Registers;
    ASSERT_EQ(regs.size(), 4u);
    EXPECT_EQ(regs[0].name, "ADCON0");
    EXPECT_EQ(regs[0].bits, (std::vector<std::string>{"ADFM", "ADCS1", "ADCS0", "CHS2", "CHS1", "CHS0",
                                                      "GO_DONE", "ADON"}));
    EXPECT_EQ(regs[1].name, "PORTA");
    EXPECT_EQ(regs[1].bits, (std::vector<std::string>{"RA2", "RA1", "RA0"}));
    EXPECT_EQ(regs[2].name, "CMCON0");
    EXPECT_EQ(regs[2].BitOf("CM2"), 2);
    EXPECT_EQ(regs[2].BitOf("-"), 7);
    EXPECT_EQ(regs[2].BitOf("ADON"), -1);
    EXPECT_EQ(regs[3].name, "ADCON0");  // a register named twice is kept twice
    EXPECT_EQ(d.profile.FindRegister("ADCON0"), &regs[0]);
    EXPECT_EQ(d.profile.FindRegister("CMCON"), nullptr);
    EXPECT_FALSE(d.profile.HasCmcon);
    EXPECT_TRUE(d.profile.HasCm2);
}

TEST(RecordDecoder, OneLineCanMatchManyTests) {
    // A fact key inside a register line still gives its info line.
    const auto d = Decode({"ADCON1:\tADFM\tMAX_MHZ:\tPCFG3\t"});
    EXPECT_EQ(d.report.infoLines.size(), 1u);
    EXPECT_TRUE(d.profile.HasAdcon1);
    EXPECT_TRUE(d.profile.AdfmBit.Present);
    EXPECT_EQ(d.profile.PcfgBits.BitRef[3], "ADCON1.0");
}

TEST(RecordDecoder, InputOnlyPinsByTheirNames) {
    ChipProfile profile;
    PortStore ports;
    DecodeReport report;
    DecodeRecordLine("INPUT_ONLY:\tRC5\tRC4\tRE3\tGP3\tRX9\tRA\t", profile, ports, report);
    for (int port = 0; port < kPortCount; ++port)
        for (int n = 0; n < 8; ++n) {
            const bool expected = (port == PORTC && (n == 4 || n == 5)) || (port == PORTE && n == 3) ||
                                  (port == GPIO && n == 3);
            EXPECT_EQ(profile.InputOnlyPins[port][n], expected) << PortName(port) << "." << n;
        }
    EXPECT_TRUE(report.portTabs.empty());  // no port line
    profile.Reset();
    EXPECT_FALSE(profile.InputOnlyPins[PORTC][4]);
}

TEST(RecordDecoder, MaxMhzAsANumber) {
    for (const auto& [value, mhz] : std::vector<std::pair<std::string, double>>{
             {"20", 20}, {"41.667", 41.667}, {"", 0}, {"fast", 0}, {"20MHz", 0}}) {
        ChipProfile profile;
        PortStore ports;
        DecodeReport report;
        DecodeRecordLine("MAX_MHZ:\t" + value, profile, ports, report);
        EXPECT_DOUBLE_EQ(profile.MaxMhz, mhz) << value;
    }
}

}  // namespace test_record_decoder
