#include "core/choices/chip_selection.h"
#include "core/choices/adc_offer.h"

#include <gtest/gtest.h>

#include "core/chip/record_decoder.h"

using namespace pinforge;

namespace test_adc_tab {

ChipProfile ProfileOf(const std::vector<std::string>& lines, int adcPinCount = 8) {
    ChipProfile profile;
    profile.AdcPinCount = adcPinCount;
    PortStore ports;
    DecodeReport report;
    for (const auto& line : lines) DecodeRecordLine(line, profile, ports, report);
    profile.ComputeAnyPresent();
    return profile;
}

// Every population must keep the check list and the two parallel lists of
// the profile the same length.
AdcTabContent Populate(ChipProfile& profile, const std::string& name = "16F999") {
    AdcTabContent content = PopulateAdcTab(profile, name);
    EXPECT_EQ(profile.AnalogSelectList.size(), content.checkItems.size());
    EXPECT_EQ(profile.AnalogSelectPresent.size(), content.checkItems.size());
    return content;
}

// A register line with names for bits 7 ... 0; "-" fills the rest.
std::string Line(const std::string& reg, std::vector<std::string> names) {
    names.resize(8, "-");
    std::string line = reg + ":\t";
    for (const auto& n : names) line += n + "\t";
    return line;
}

std::vector<std::string> Items(const std::string& prefix, int from, int to, const std::string& suffix = " is analog") {
    std::vector<std::string> items;
    for (int n = from; n <= to; ++n) items.push_back(prefix + std::to_string(n) + suffix);
    return items;
}

TEST(IntToBin, LowestBitsMostSignificantFirst) {
    EXPECT_EQ(IntToBin(5, 3), "101");
    EXPECT_EQ(IntToBin(1, 4), "0001");
    EXPECT_EQ(IntToBin(255, 8), "11111111");
    EXPECT_EQ(IntToBin(9, 3), "001");
    EXPECT_EQ(IntToBin(5, 0), "");
    EXPECT_EQ(CodeEntry(7, 3), "111 (7)");
    EXPECT_EQ(CodeEntry(0, 1), "0 (0)");
}

TEST(AdcTab, ClockSourcesFollowTheHighestAdcsBit) {
    ChipProfile eight = ProfileOf({Line("ADCON1", {"ADFM", "ADCS2"}), Line("ADCON0", {"ADCS1", "ADCS0"})});
    const auto e = Populate(eight).clockSources;
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e.front(), "000 = FOSC/2");
    EXPECT_EQ(e[4], "100 = FOSC/4");
    EXPECT_EQ(e.back(), "111 = FRC");

    ChipProfile four = ProfileOf({Line("ADCON0", {"ADCS1", "ADCS0"})});
    EXPECT_EQ(Populate(four).clockSources,
              (std::vector<std::string>{"00 = FOSC/2", "01 = FOSC/8", "10 = FOSC/32", "11 = FRC"}));

    ChipProfile none = ProfileOf({Line("ADCON0", {"-", "ADCS0"})});
    EXPECT_TRUE(Populate(none).clockSources.empty());
}

TEST(AdcTab, ChannelCodesCoverTheHighestChsBit) {
    ChipProfile sixteen = ProfileOf({Line("ADCON0", {"-", "-", "CHS3", "CHS2", "CHS1", "CHS0", "GO_DONE", "ADON"})});
    const auto codes = Populate(sixteen).channelCodes;
    ASSERT_EQ(codes.size(), 16u);
    EXPECT_EQ(codes.front(), "0000 (0)");
    EXPECT_EQ(codes.back(), "1111 (15)");

    ChipProfile eight = ProfileOf({Line("ADCON0", {"ADCS1", "ADCS0", "CHS2", "CHS1", "CHS0"})});
    EXPECT_EQ(Populate(eight).channelCodes, (std::vector<std::string>{"000 (0)", "001 (1)", "010 (2)", "011 (3)",
                                                                      "100 (4)", "101 (5)", "110 (6)", "111 (7)"}));
    ChipProfile gap = ProfileOf({Line("ADCON0", {"-", "-", "-", "-", "CHS3"})});  // only CHS3: still 16 codes
    EXPECT_EQ(Populate(gap).channelCodes.size(), 16u);
}

TEST(AdcTab, PcfgBitsGiveConfigurationCodes) {
    ChipProfile sixteen = ProfileOf({Line("ADCON1", {"ADFM", "-", "-", "-", "PCFG3", "PCFG2", "PCFG1", "PCFG0"})});
    const auto c = Populate(sixteen);
    ASSERT_EQ(c.configCodes.size(), 16u);
    EXPECT_EQ(c.configCodes.back(), "1111 (15)");
    EXPECT_EQ(c.analogCaption, "Configuration (PCFG)");
    EXPECT_EQ(c.showCheckList, false);

    ChipProfile many = ProfileOf({Line("ADCON1", {"-", "PCFG6", "PCFG5", "PCFG4", "PCFG3", "PCFG2", "PCFG1", "PCFG0"})});
    const auto m = Populate(many).configCodes;
    ASSERT_EQ(m.size(), 128u);
    EXPECT_EQ(m.back(), "1111111 (127)");

    // Bits 8 to 15 do not count for the width.
    ChipProfile high = ProfileOf({Line("ANCON1", {"PCFG15", "PCFG14", "PCFG13", "PCFG12", "PCFG11", "PCFG10", "PCFG9", "PCFG8"})});
    const auto h = Populate(high);
    EXPECT_TRUE(h.configCodes.empty());
    EXPECT_EQ(h.showCheckList, false);
}

// --- The analog-select area ---------------------------------------------------

struct AreaCase {
    const char* title;
    std::vector<std::string> lines;
    int adcPinCount;
    std::string caption;
    std::optional<bool> showCheckList;
    std::vector<std::string> items;
    std::vector<std::string> refs;
};

class AnalogArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AnalogArea, ItemsAndReferences) {
    const auto& c = GetParam();
    ChipProfile profile = ProfileOf(c.lines, c.adcPinCount);
    const auto content = Populate(profile);
    EXPECT_EQ(content.analogCaption, c.caption);
    EXPECT_EQ(content.showCheckList, c.showCheckList);
    EXPECT_EQ(content.checkItems, c.items);
    EXPECT_EQ(profile.AnalogSelectList, c.refs);
    for (bool present : profile.AnalogSelectPresent) EXPECT_TRUE(present);
}

std::vector<std::string> Refs(const std::string& reg, std::vector<int> bits) {
    std::vector<std::string> refs;
    for (int b : bits) refs.push_back(reg + "." + std::to_string(b));
    return refs;
}
std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kAnsel = Line("ANSEL", {"ANS7", "ANS6", "ANS5", "ANS4", "ANS3", "ANS2", "ANS1", "ANS0"});
const std::string kAnselh = Line("ANSELH", {"-", "-", "ANS13", "ANS12", "ANS11", "ANS10", "ANS9", "ANS8"});

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalogArea,
    ::testing::Values(
        AreaCase{"NoAnalogSelectsLeaveVisibilityAlone", {Line("ADCON0", {"ADCS1"})}, 8, "", std::nullopt, {}, {}},
        AreaCase{"AnsaAndAnsbNamedByTheirPins",
                 {Line("ANSELA", {"-", "-", "-", "ANSA4", "ANSA3", "ANSA2", "ANSA1", "ANSA0"}),
                  Line("ANSELB", {"ANSB7", "ANSB6", "ANSB5", "ANSB4", "ANSB3", "ANSB2", "ANSB1"})},
                 8, "Configuration (ANSx)", true, Cat(Items("RA", 0, 4), Items("RB", 1, 7)),
                 Cat(Refs("ANSELA", {0, 1, 2, 3, 4}), Refs("ANSELB", {1, 2, 3, 4, 5, 6, 7}))},
        AreaCase{"PortGroupsInFixedOrderNotRecordOrder",
                 {Line("ANSELD", {"ANSD7"}), Line("ANSELB", {"-", "-", "-", "-", "-", "-", "-", "ANSB0"})},
                 8, "Configuration (ANSx)", true, {"RB0 is analog", "RD7 is analog"}, {"ANSELB.0", "ANSELD.7"}},
        AreaCase{"PortCsSelectsStandInPortOrder",
                 {Line("ANSELD", {"ANSD7"}), Line("ANSELC", {"ANSC7", "ANSC6"}),
                  Line("ANSELB", {"-", "-", "-", "-", "-", "-", "-", "ANSB0"})},
                 8, "Configuration (ANSx)", true, {"RB0 is analog", "RC6 is analog", "RC7 is analog", "RD7 is analog"},
                 {"ANSELB.0", "ANSELC.6", "ANSELC.7", "ANSELD.7"}},
        AreaCase{"AnsBitsAcrossAnselAndAnselh", {kAnsel, kAnselh}, 14, "Configuration (ANS)", true,
                 Items("AN", 0, 13), Cat(Refs("ANSEL", {0, 1, 2, 3, 4, 5, 6, 7}), Refs("ANSELH", {0, 1, 2, 3, 4, 5}))},
        AreaCase{"AnselAndAnselhBitNames",
                 {Line("ANSEL", {"-", "-", "-", "-", "ANSEL3", "ANSEL2", "ANSEL1", "ANSEL0"}),
                  Line("ANSELH", {"-", "-", "-", "-", "-", "-", "ANSELH1", "ANSELH0"})},
                 8, "Configuration (ANSEL)", true, {"AN0 is analog", "AN1 is analog", "AN2 is analog",
                 "AN3 is analog", "AN8 is analog", "AN9 is analog"},
                 {"ANSEL.0", "ANSEL.1", "ANSEL.2", "ANSEL.3", "ANSELH.0", "ANSELH.1"}},
        AreaCase{"PcfglAndPcfgh",
                 {Line("ADCON1", {"-", "-", "-", "-", "-", "-", "PCFGL1", "PCFGL0"}),
                  Line("ADCON2", {"-", "-", "-", "-", "-", "-", "-", "PCFGH0"})},
                 8, "Configuration (PCFG)", true, {"AN0 is analog", "AN1 is analog", "AN8 is analog"},
                 {"ADCON1.0", "ADCON1.1", "ADCON2.0"}},
        AreaCase{"PortSelectsReplacePcfglItems",
                 {Line("ADCON1", {"PCFGL0"}), Line("ADCON2", {"PCFGH0"}), Line("ANSELA", {"ANSA7"})},
                 8, "Configuration (ANSx)", true, {"RA7 is analog"}, {"ANSELA.7"}},
        AreaCase{"LaterAnselWinsOverPcfgCodes",
                 {Line("ADCON1", {"-", "-", "-", "-", "PCFG3", "PCFG2", "PCFG1", "PCFG0"}),
                  Line("ANSEL", {"-", "-", "-", "-", "-", "-", "-", "ANSEL0"})},
                 8, "Configuration (ANSEL)", true, {"AN0 is analog"}, {"ANSEL.0"}},
        AreaCase{"AnselAddsToAnsItems", {Line("ADCON1", {"ANS1"}), Line("ANSEL", {"ANSEL0"})}, 8,
                 "Configuration (ANSEL)", true, {"AN1 is analog", "AN0 is analog"}, {"ADCON1.7", "ANSEL.7"}},
        AreaCase{"AnBitsBoundedByThePinCount",
                 {Line("ADCON1", {"AN7", "AN6", "AN5", "AN4", "AN3", "AN2", "AN1", "AN0"})}, 5,
                 "Configuration (AN)", true, Items("AN", 0, 4), Refs("ADCON1", {0, 1, 2, 3, 4})},
        AreaCase{"AnBitsReplaceEarlierItems", {kAnsel, Line("ADCON0", {"AN1", "AN0"})}, 8, "Configuration (AN)",
                 true, Items("AN", 0, 1), {"ADCON0.6", "ADCON0.7"}},
        AreaCase{"NoAdcPinsNoAnItems", {Line("ADCON0", {"AN1", "AN0"})}, 0, "Configuration (AN)", true, {}, {}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(AdcTab, EachPopulationStartsFromEmptyLists) {
    ChipProfile profile = ProfileOf({kAnsel});
    profile.AnalogSelectList = {"OLD.1", "OLD.2"};
    profile.AnalogSelectPresent = {true, false};
    Populate(profile);
    EXPECT_EQ(profile.AnalogSelectList.front(), "ANSEL.0");
    EXPECT_EQ(profile.AnalogSelectList.size(), 8u);
}

// --- Fixed lists for named chips -----------------------------------------------

TEST(AdcTab, Pic16F1947ShowsItsSeventeenItemsEvenWithoutItsBits) {
    ChipProfile bare = ProfileOf({});
    const auto c = Populate(bare, "16F1947");
    ASSERT_EQ(c.checkItems.size(), 17u);
    EXPECT_EQ(c.checkItems[4], "AN4 (RA5) is analog");
    EXPECT_EQ(c.checkItems[5], "AN16 (RF0) is analog");
    EXPECT_EQ(c.checkItems[16], "AN12 (RG4) is analog");
    EXPECT_EQ(c.analogItems[16].name, "AN12");
    EXPECT_EQ(c.analogCaption, "Configuration (ANSx)");
    EXPECT_EQ(c.showCheckList, true);
    for (bool present : bare.AnalogSelectPresent) EXPECT_FALSE(present);
}

TEST(AdcTab, Pic16F1946ListTiesItemsToTheTableBits) {
    ChipProfile p = ProfileOf({Line("ANSELA", {"-", "-", "ANSA5", "ANSA4", "ANSA3", "ANSA2", "ANSA1", "ANSA0"}),
                               Line("ANSELE", {"-", "-", "-", "-", "-", "ANSE2", "ANSE1", "ANSE0"}),
                               Line("ANSELF", {"ANSF7", "ANSF6", "ANSF5", "ANSF4", "ANSF3", "ANSF2", "ANSF1", "ANSF0"}),
                               Line("ANSELG", {"-", "-", "-", "ANSG4", "ANSG3", "ANSG2", "ANSG1"})});
    Populate(p, "16F1946");
    const std::vector<std::string> expected = {
        "ANSELA.0", "ANSELA.1", "ANSELA.2", "ANSELA.3", "ANSELA.5", "ANSELF.0", "ANSELF.1", "ANSELF.2", "ANSELF.3",
        "ANSELF.4", "ANSELF.5", "ANSELF.6", "ANSELF.7", "ANSELG.1", "ANSELG.2", "ANSELG.3", "ANSELG.4"};
    EXPECT_EQ(p.AnalogSelectList, expected);
    for (bool present : p.AnalogSelectPresent) EXPECT_TRUE(present);
    // Port E's selects are left out of the list, and so out of the header.
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(p.AnseBits.Present[n]);
    EXPECT_FALSE(p.AnseBits.AnyPresent);
    EXPECT_TRUE(p.AnsaBits.Present[4]);
}

struct FixedCase {
    const char* name;
    std::size_t items;
    bool clearsPortD;
};

class FixedList : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedList, TableItemsAndClearedFlags) {
    const auto& c = GetParam();
    ChipProfile p = ProfileOf({Line("ANSELA", {"-", "-", "ANSA5", "ANSA4", "ANSA3", "ANSA2", "ANSA1", "ANSA0"}),
                               Line("ANSELB", {"ANSB7", "ANSB6", "ANSB5", "ANSB4", "ANSB3", "ANSB2", "ANSB1", "ANSB0"}),
                               Line("ANSELD", {"ANSD7", "ANSD6"}),
                               Line("ANSELE", {"-", "-", "-", "-", "-", "ANSE2", "ANSE1", "ANSE0"})});
    const auto content = Populate(p, c.name);
    ASSERT_EQ(content.checkItems.size(), c.items);
    EXPECT_EQ(content.checkItems[5], "AN12 (RB0) is analog");
    EXPECT_EQ(p.AnalogSelectList[5], "ANSELB.0");
    EXPECT_EQ(p.AnalogSelectList[10], "ANSELB.5");
    if (c.items == 14) {
        EXPECT_EQ(p.AnalogSelectList[13], "ANSELE.2");
    }
    EXPECT_FALSE(p.AnsaBits.Present[4]);
    EXPECT_FALSE(p.AnsbBits.Present[6] || p.AnsbBits.Present[7]);
    EXPECT_TRUE(p.AnsbBits.Present[5]);
    EXPECT_EQ(p.AnsdBits.AnyPresent, !c.clearsPortD);
    EXPECT_EQ(p.AnsdBits.Present[7], !c.clearsPortD);
    EXPECT_TRUE(p.AnseBits.AnyPresent);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedList,
                         ::testing::Values(FixedCase{"16F1939", 14, true}, FixedCase{"16LF727", 14, true},
                                           FixedCase{"16F722", 11, false}, FixedCase{"16LF726", 11, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdcTab, OnlyTheExactNameTakesAFixedList) {
    ChipProfile p = ProfileOf({Line("ANSELA", {"ANSA7"})});
    const auto content = Populate(p, "16F19470");
    EXPECT_EQ(content.checkItems, std::vector<std::string>{"RA7 is analog"});
}

// The pin data gives a per-port select its channel and a channel's select
// its pin; the names of format 1 set-up files number the per-port selects
// in the order found, port C's left out as they were then.
TEST(AdcTab, ItemsNameTheirPinsAndChannelsByThePinData) {
    ChipProfile p = ProfileOf({Line("ANSELA", {"-", "-", "-", "-", "-", "-", "ANSA1", "ANSA0"}),
                               Line("ANSELB", {"-", "-", "-", "-", "-", "-", "-", "ANSB0"}),
                               Line("ANSELC", {"ANSC7"}), Line("ANSELD", {"-", "-", "-", "-", "-", "-", "-", "ANSD0"})});
    ChipPins pins;
    pins.chip = "18F99K22";
    for (auto [name, channel] : {std::pair{"RA0", 0}, {"RA1", 1}, {"RB0", 12}, {"RC7", 19}})
        pins.pins.push_back({name, {name}, channel, SerialRole::None, 0, OscillatorRole::None, false});
    pins.pins.push_back({"RD0", {"RD0"}, std::nullopt, SerialRole::None, 0, OscillatorRole::None, false});
    p.Pins = pins;
    const auto c = Populate(p);
    EXPECT_EQ(c.checkItems, (std::vector<std::string>{"AN0 (RA0) is analog", "AN1 (RA1) is analog", "AN12 (RB0) is analog",
                                                      "AN19 (RC7) is analog", "RD0 is analog"}));
    std::vector<std::string> names, former;
    for (const auto& item : c.analogItems) {
        names.push_back(item.name);
        former.push_back(item.formerName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"RA0", "RA1", "RB0", "RC7", "RD0"}));
    EXPECT_EQ(former, (std::vector<std::string>{"AN0", "AN1", "AN2", "", "AN3"}));
    EXPECT_EQ(FindAnalogItems(c, "an12"), std::vector<std::size_t>{2});
    EXPECT_EQ(FindAnalogItems(c, "rc7"), std::vector<std::size_t>{3});
    EXPECT_TRUE(FindAnalogItems(c, "AN3").empty()) << "a channel no item has";

    // A channel's select takes its pin from the pin data.
    ChipProfile ans = ProfileOf({kAnsel});
    ans.Pins = pins;
    const auto a = Populate(ans);
    EXPECT_EQ(a.checkItems[1], "AN1 (RA1) is analog");
    EXPECT_EQ(a.checkItems[2], "AN2 is analog");
    EXPECT_EQ(a.analogItems[1].name, "AN1");
}

}  // namespace test_adc_tab
