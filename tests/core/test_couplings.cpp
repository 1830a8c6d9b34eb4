// The coupled boxes of the ADC and Comparator pages, as the window and the
// header's choices both follow them.

#include <gtest/gtest.h>

#include "core/choices/chip_offer.h"
#include "core/choices/couplings.h"
#include "core/choices/header_choices.h"
#include "build_paths.h"

using namespace pinforge;

namespace test_couplings {

// configure, all-analog, comparators
AnalogBoxes Boxes(bool configure, bool allAnalog, bool comparators) { return {configure, allAnalog, comparators}; }

struct Case {
    const char* what;
    AnalogBoxes before;
    AnalogBox box;
    bool ticked;
    AnalogBoxes after;
};

TEST(AnalogCouplings, EachBoxMovesTheOthers) {
    const Case cases[] = {
        {"configure unticks all-analog, the comparators stay", Boxes(0, 1, 1), AnalogBox::ConfigureAdc, true,
         Boxes(1, 0, 1)},
        {"configure from nothing", Boxes(0, 0, 0), AnalogBox::ConfigureAdc, true, Boxes(1, 0, 0)},
        {"unticking configure ticks all-analog and so the comparators", Boxes(1, 0, 0), AnalogBox::ConfigureAdc,
         false, Boxes(0, 1, 1)},
        {"all-analog unticks configure and ticks the comparators", Boxes(1, 0, 0), AnalogBox::AdcAllAnalog, true,
         Boxes(0, 1, 1)},
        {"unticking all-analog unticks the comparators", Boxes(0, 1, 1), AnalogBox::AdcAllAnalog, false,
         Boxes(0, 0, 0)},
        {"the comparators tick all-analog while the converter is not configured", Boxes(0, 0, 0),
         AnalogBox::CompAllAnalog, true, Boxes(0, 1, 1)},
        {"... and untick it", Boxes(0, 1, 1), AnalogBox::CompAllAnalog, false, Boxes(0, 0, 0)},
        {"the comparators stand alone while it is", Boxes(1, 0, 0), AnalogBox::CompAllAnalog, true,
         Boxes(1, 0, 1)},
        {"... unticked too", Boxes(1, 0, 1), AnalogBox::CompAllAnalog, false, Boxes(1, 0, 0)},
        {"a box set to what it holds changes nothing", Boxes(0, 1, 0), AnalogBox::AdcAllAnalog, true,
         Boxes(0, 1, 0)},
        {"... configure unticked again", Boxes(0, 0, 1), AnalogBox::ConfigureAdc, false, Boxes(0, 0, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(SetAnalogBox(c.before, c.box, c.ticked), c.after) << c.what;
}

// Whatever the clicks, configure and all-analog never stand ticked together,
// and all-analog never stands without the comparators.
TEST(AnalogCouplings, ClicksKeepTheBoxesConsistent) {
    const AnalogBox boxes[] = {AnalogBox::ConfigureAdc, AnalogBox::AdcAllAnalog, AnalogBox::CompAllAnalog};
    for (int start = 0; start < 8; ++start) {
        const AnalogBoxes from = Boxes(start & 1, start & 2, start & 4);
        if ((from.configureAdc && from.adcAllAnalog) || (from.adcAllAnalog && !from.compAllAnalog)) continue;
        for (AnalogBox box : boxes)
            for (bool ticked : {false, true}) {
                const AnalogBoxes to = SetAnalogBox(from, box, ticked);
                EXPECT_FALSE(to.configureAdc && to.adcAllAnalog) << start << int(box) << ticked;
                EXPECT_TRUE(!to.adcAllAnalog || to.compAllAnalog) << start << int(box) << ticked;
            }
    }
}

// Choices applied on top of a set-up with the converter configured (a file
// opened, then --comparators-off) tick the comparators and leave the
// converter configured, as a click on the Comparator page does.
TEST(AnalogCouplings, ChoicesOnTopOfAConfiguredConverterKeepIt) {
    ChipProfile profile;
    PortStore ports;
    const ChipSelection selection = SelectChip(test::BundledDatabase(), "16F877A", profile, ports);
    const ChipOffer offer = OfferAfterChipSelection(selection, profile);
    HeaderOptions options = OptionsAfterChipSelection(selection, profile);
    HeaderChoices fromFile;
    fromFile.adc = "defines";
    ASSERT_FALSE(ApplyHeaderChoices(fromFile, offer, profile, options, ports));
    HeaderChoices onTop;
    onTop.comparatorsOff = true;
    ASSERT_FALSE(ApplyHeaderChoices(onTop, offer, profile, options, ports));
    EXPECT_EQ(AnalogBoxesOf(options), Boxes(1, 0, 1));
    EXPECT_TRUE(options.pbpDefines);
}

}  // namespace test_couplings
