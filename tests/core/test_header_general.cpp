// General section: oscillator, boot loader, pull-up bits, individual latches.

#include <gtest/gtest.h>

#include "core/chip/osc_limit.h"
#include "test_header_support.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_header_general {

// Checks the general lines of the header: oscillator, boot loader, pull-up bits and individual
// latches. The profile says which register bits the chip has, the options say what the user chose,
// and a line needs both where it names a register. Tests fill a profile by hand with Mark or
// decode it from register lines, then compare the generated lines exactly, order included. Several
// keep one options object and tick more boxes between calls, so later expectations build on
// earlier settings. The speed warning is checked through its own functions, since it never changes
// the header.
TEST(HeaderGeneral, NothingTickedWritesNothing) {
    ChipProfile profile;
    Mark(profile.PullupBits[nRBPU], "OPTION_REG.7");
    Mark(profile.WpubBits, "WPUB", {0, 1});
    HeaderOptions options;
    options.latchItems = {{"RB1", true}, {"RB0", false}};
    EXPECT_EQ(Generate(profile, options), Lines{});
}

// The fraction is dropped, not rounded: "3.58 MHz" gives 3, where rounding would give 4 and look
// the same as the next item.
TEST(HeaderGeneral, OscillatorValueIsWholeMegahertz) {
    const struct { int index; const char* line; } cases[] = {
        {0, "DEFINE OSC 3"},   // "3.58 MHz"
        {1, "DEFINE OSC 4"},
        {6, "DEFINE OSC 20"},
        {8, "DEFINE OSC 25"},
        {13, "DEFINE OSC 64"},
    };
    for (const auto& c : cases) {
        HeaderOptions options;
        options.oscSpeed = true;
        options.oscSpeedIndex = c.index;
        EXPECT_EQ(Generate(ChipProfile{}, options), Lines{c.line}) << kOscSpeedItems[c.index];
    }
}

TEST(HeaderGeneral, OscillatorIndexOutsideTheListWritesNoLine) {
    HeaderOptions options;
    options.oscSpeed = true;
    // These are the nearest invalid indexes on either side of the list. The cast is needed because
    // size() is unsigned and a braced list in a range-for must have a single element type.
    for (int index : {-1, static_cast<int>(kOscSpeedItems.size())}) {
        options.oscSpeedIndex = index;
        EXPECT_EQ(Generate(ChipProfile{}, options), Lines{}) << index;
    }
}

// "Oscillator Speed" against the chip's Max Speed: only items above it are
// marked; a chip whose record gives no speed (0) marks nothing.
TEST(HeaderGeneral, SpeedAboveTheChipsMaxIsWarned) {
    const int mhz20 = 6, mhz24 = 7, mhz3_58 = 0;
    // A speed equal to the maximum is not above it.
    EXPECT_FALSE(OscSpeedAboveMax(20, mhz20));
    EXPECT_TRUE(OscSpeedAboveMax(20, mhz24));
    EXPECT_FALSE(OscSpeedAboveMax(0, mhz24));
    EXPECT_FALSE(OscSpeedAboveMax(20, 99));  // outside the list
    // The comparison keeps the fraction that the OSC line drops: 3.58 is above 3.5, while the
    // written value 3 would not be.
    EXPECT_TRUE(OscSpeedAboveMax(3.5, mhz3_58));
    EXPECT_FALSE(OscSpeedWarning(20, "16F628", mhz20));
    // Index 13 is the 64 MHz item. The expected text also fixes the number format: whole values
    // have no decimals, while 2.5 and 3.58 below keep theirs.
    EXPECT_EQ(OscSpeedWarning(4, "10F200", 13),
              "64 MHz is above the 10F200's Max Speed of 4 MHz; the header is written as chosen");
    EXPECT_EQ(OscSpeedWarning(2.5, "X", mhz3_58),
              "3.58 MHz is above the X's Max Speed of 2.5 MHz; the header is written as chosen");
}

// The oscillator index is left at its default, so the second expectation also pins that default to
// an item that writes 4.
TEST(HeaderGeneral, BootLoaderFollowsTheOscillator) {
    HeaderOptions options;
    options.bootloader = true;
    EXPECT_EQ(Generate(ChipProfile{}, options), Lines{"DEFINE LOADER_USED 1"});
    options.oscSpeed = true;
    EXPECT_EQ(Generate(ChipProfile{}, options), (Lines{"DEFINE OSC 4", "DEFINE LOADER_USED 1"}));
}

// One row per pull-up bit and choice. The options hold only "Enabled", so a
// pair with neither button selected is the same as "Disabled".
TEST(HeaderGeneral, PullUpBitDigitFollowsPolarity) {
    // Two chip bits can answer to one port choice: RAPU and nRAPU both follow PullupPortA, but the
    // n form is active low, so its digits are swapped.
    struct Row {
        PullupBit bit;
        PullupPort port;
        const char* digitEnabled;
        const char* digitOtherwise;
    };
    const Row rows[] = {
        {RAPU, PullupPortA, "1", "0"},
        {nRAPU, PullupPortA, "0", "1"},
        {RBPU, PullupPortB, "1", "0"},
        {nRBPU, PullupPortB, "0", "1"},
        {GPPU, PullupGpio, "1", "0"},
        {nGPPU, PullupGpio, "0", "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(kPullupBitNames[row.bit]);
        // A fresh profile per row keeps bits marked for earlier rows from adding lines.
        ChipProfile profile;
        Mark(profile.PullupBits[row.bit], "REG.7");
        HeaderOptions options;
        EXPECT_EQ(Generate(profile, options), Lines{}) << "box unticked";
        options.pullups[row.port].box = true;
        // The box alone already writes a line. With enabled still false, RBPU gets 0 and nRBPU
        // gets 1, the values that turn the pull-ups off.
        EXPECT_EQ(Generate(profile, options), Lines{std::string("REG.7 = ") + row.digitOtherwise});
        options.pullups[row.port].enabled = true;
        EXPECT_EQ(Generate(profile, options), Lines{std::string("REG.7 = ") + row.digitEnabled});
    }
}

// The only marked bit belongs to the GPIO choice, whose box stays unticked, so ticking the boxes
// of ports A and B must not reach it.
TEST(HeaderGeneral, PullUpBoxForABitTheChipLacksWritesNothing) {
    ChipProfile profile;
    Mark(profile.PullupBits[nGPPU], "OPTION_REG.7");
    HeaderOptions options;
    options.pullups[PullupPortA].box = options.pullups[PullupPortB].box = true;
    options.pullups[PullupPortA].enabled = options.pullups[PullupPortB].enabled = true;
    EXPECT_EQ(Generate(profile, options), Lines{});
}

TEST(HeaderGeneral, AllSixPullUpLinesInFixedOrder) {
    ChipProfile profile;
    // Record order deliberately differs from the writing order.
    const char* refs[] = {"INTCON2.7", "OPTION_REG.7", "INTCON2.6", "OPTION_REG.6", "X.1", "X.0"};
    // The references are handed out by enum value, so reordering PullupBit changes which bit gets
    // which one. The expected lines start with the third and fourth, then go back to the first and
    // second.
    for (int b = 0; b < 6; ++b) Mark(profile.PullupBits[b], refs[b]);
    HeaderOptions options;
    options.pullups[PullupPortA].box = options.pullups[PullupPortB].box = options.pullups[PullupGpio].box = true;
    options.pullups[PullupPortB].enabled = true;
    EXPECT_EQ(Generate(profile, options),
              (Lines{"INTCON2.6 = 0", "OPTION_REG.6 = 1",    // RAPU, nRAPU: disabled
                     "INTCON2.7 = 1", "OPTION_REG.7 = 0",    // RBPU, nRBPU: enabled
                     "X.1 = 0", "X.0 = 1"}));                // GPPU, nGPPU: disabled
}

// Lines come out in the order of the list, not by bit number. The item's text supplies register
// and bit: RA5 leads to WPUA.5, and its tick to the digit 1. An item given by name alone counts as
// unticked.
TEST(HeaderGeneral, LatchLinesFollowTheListAndItsTicks) {
    const struct {
        const char* name;
        bool wpua, wpub;
        std::vector<HeaderOptions::LatchItem> items;
        Lines expected;
    } cases[] = {
        {"WPUB only, all unticked, bit 7 first", false, true,
         {{"RB7"}, {"RB6"}, {"RB5"}, {"RB4"}, {"RB3"}, {"RB2"}, {"RB1"}, {"RB0"}},
         {"WPUB.7 = 0", "WPUB.6 = 0", "WPUB.5 = 0", "WPUB.4 = 0", "WPUB.3 = 0", "WPUB.2 = 0",
          "WPUB.1 = 0", "WPUB.0 = 0"}},
        {"both registers, ticks kept", true, true,
         {{"RA5", true}, {"RA0", false}, {"RB7", false}, {"RB2", true}},
         {"WPUA.5 = 1", "WPUA.0 = 0", "WPUB.7 = 0", "WPUB.2 = 1"}},
        {"an item naming neither port or no bit gives no line", true, false,
         {{"RC1", true}, {"RA", true}, {"RA3", true}},
         {"WPUA.3 = 1"}},
        {"no WPU bit on the chip", false, false, {{"RA3", true}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChipProfile profile;
        if (c.wpua) Mark(profile.WpuaBits, "WPUA", {0, 3, 5});
        if (c.wpub) Mark(profile.WpubBits, "WPUB", {0, 1, 2, 3, 4, 5, 6, 7});
        HeaderOptions options;
        options.latchItems = c.items;
        // The items are already filled in here, so this shows that the list has no effect until
        // its own box is ticked.
        EXPECT_EQ(Generate(profile, options), Lines{}) << "Individual Latches unticked";
        options.pullUpLatches = true;
        EXPECT_EQ(Generate(profile, options), c.expected);
    }
}

// On chips whose pull-ups have one active-low master enable that no port box
// writes (nWPUEN, nRABPU), a ticked latch must also clear it: it resets to 1,
// which holds every pull-up off.
TEST(HeaderGeneral, TickedLatchTurnsOnTheMasterEnable) {
    const struct {
        const char* name;
        const char* masterLine;  // the register line holding the chip's enable
        // RB1 stays unticked in these cases, so this flag alone decides whether any latch is
        // ticked.
        bool tickRb0;
        Lines expected;
    } cases[] = {
        {"nWPUEN (16F1827)", "OPTION_REG: nWPUEN INTEDG TMR0CS TMR0SE PSA PS2 PS1 PS0", true,
         {"WPUB.1 = 0", "WPUB.0 = 1", "OPTION_REG.7 = 0"}},
        {"nRABPU (18F14K50)", "INTCON2: nRABPU INTEDG0 INTEDG1 INTEDG2 - TMR0IP - RABIP", true,
         {"WPUB.1 = 0", "WPUB.0 = 1", "INTCON2.7 = 0"}},
        {"no latch ticked: the enable stays as it is",
         "OPTION_REG: nWPUEN INTEDG TMR0CS TMR0SE PSA PS2 PS1 PS0", false,
         {"WPUB.1 = 0", "WPUB.0 = 0"}},
        {"nRBPU has its own PORTB box (16F886)",
         "OPTION_REG: nRBPU INTEDG T0CS T0SE PSA PS2 PS1 PS0", true, {"WPUB.1 = 0", "WPUB.0 = 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is decoded rather than marked by hand because the enable has to be found by
        // its name in a register line. nWPUEN comes first of eight, so it is bit 7 and gives
        // OPTION_REG.7 = 0.
        const ChipProfile profile = DecodedProfile({"WPUB: - - - - - - WPUB1 WPUB0", c.masterLine});
        HeaderOptions options;
        options.pullUpLatches = true;
        options.latchItems = {{"RB1", false}, {"RB0", c.tickRb0}};
        // The enable is cleared after the latch lines. The nRBPU case expects no such line,
        // because that bit is left to the PORTB pull-up box, which is unticked here.
        EXPECT_EQ(Generate(profile, options), c.expected);
    }
}

}  // namespace test_header_general
