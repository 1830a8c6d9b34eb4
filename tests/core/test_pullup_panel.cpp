#include "core/choices/chip_selection.h"
#include "core/choices/pullup_offer.h"

#include <gtest/gtest.h>

#include "core/chip/record_decoder.h"

using namespace pinforge;

namespace test_pullup_panel {

ChipProfile ProfileOf(const std::vector<std::string>& lines) {
    ChipProfile profile;
    PortStore ports;
    DecodeReport report;
    for (const auto& line : lines) DecodeRecordLine(line, profile, ports, report);
    profile.ComputeAnyPresent();
    return profile;
}

const std::string kWpub0To3 = "WPUB:\t-\t-\t-\t-\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t";

struct PanelCase {
    const char* title;
    std::vector<std::string> lines;
    bool group, latches, portA, portB, gpio;
    std::vector<std::string> items;
};

class PullupPanelCase : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PullupPanelCase, ShowsWhatTheChipHas) {
    const auto& c = GetParam();
    const PullupPanel panel = ComputePullupPanel(ProfileOf(c.lines));
    EXPECT_EQ(panel.showGroup, c.group);
    EXPECT_EQ(panel.showLatches, c.latches);
    EXPECT_EQ(panel.showPort[PullupPortA], c.portA);
    EXPECT_EQ(panel.showPort[PullupPortB], c.portB);
    EXPECT_EQ(panel.showPort[PullupGpio], c.gpio);
    EXPECT_EQ(panel.latchItems, c.items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PullupPanelCase,
    ::testing::Values(
        PanelCase{"NoPullupBits", {"INTCON:\tGIE\tPEIE\t"}, false, false, false, false, false, {}},
        PanelCase{"ActiveLowPortB", {"OPTION_REG:\tnRBPU\tINTEDG\t"}, true, false, false, true, false, {}},
        PanelCase{"ActiveHighPortB", {"OPTION_REG:\tRBPU\tINTEDG\t"}, true, false, false, true, false, {}},
        PanelCase{"PortA", {"INTCON2:\tRAPU\t"}, true, false, true, false, false, {}},
        PanelCase{"Gpio", {"OPTION_REG:\tnGPPU\tINTEDG\t"}, true, false, false, false, true, {}},
        PanelCase{"WpubBits0To3", {kWpub0To3}, true, true, false, false, false, {"RB3", "RB2", "RB1", "RB0"}},
        PanelCase{"PortAItemsBeforePortB",
                  {kWpub0To3, "WPUA:\t-\t-\tWPUA5\t-\t-\t-\t-\tWPUA0\t", "OPTION_REG:\tnRBPU\t"}, true, true,
                  false, true, false, {"RA5", "RA0", "RB3", "RB2", "RB1", "RB0"}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(PullupReport, PortWideBitsInFixedOrderThenLatchRegisters) {
    EXPECT_EQ(PullupReport(ProfileOf({"OPTION_REG:\tRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t"})),
              std::vector<std::string>{"RBPU OPTION_REG.7"});
    EXPECT_EQ(PullupReport(ProfileOf({"OPTION_REG:\tnGPPU\tINTEDG\t-\t-\t-\t-\t-\t-\t", kWpub0To3,
                                      "INTCON2:\tnRBPU\t-\t-\t-\t-\t-\t-\t-\t", "WPUA:\tWPUA0\t"})),
              (std::vector<std::string>{"nRBPU INTCON2.7", "nGPPU OPTION_REG.7", "WPUA[]", "WPUB[]"}));
    EXPECT_TRUE(PullupReport(ProfileOf({"INTCON:\tGIE\t"})).empty());
}

}  // namespace test_pullup_panel
