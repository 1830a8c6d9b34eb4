// Analog section: ADC set-up, comparator lines, analog-off lines and the
// register merge, on hand-built chip profiles.

#include <gtest/gtest.h>

#include "test_header_support.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_header_analog {

// Opens both gates of the ADC set-up and picks one of its two modes. The mode flags are kept
// opposite, so a test gets either the DEFINE lines or the register lines. The other options keep
// their defaults: 8 bits and a sample time of 50 come out when a test sets neither, and
// adcTabOnShow stays off, so nothing is merged.
HeaderOptions AdcOptions(bool pbpDefines) {
    HeaderOptions o;
    o.adcTabVisible = true;
    o.configureAdc = true;
    o.pbpDefines = pbpDefines;
    o.setRegistersDirectly = !pbpDefines;
    return o;
}

// --- A1: PBP definitions ---------------------------------------------------

TEST(HeaderAdc, PbpDefinesAreExactlyThreeLines) {
    // The profile passed below is empty, which shows that the DEFINE lines come from the options
    // alone and need no register bit of the chip.
    HeaderOptions o = AdcOptions(true);
    o.resolution = AdcResolution::Bits10;
    // A position in the clock list, counted from 0 and written in decimal, so the item with code
    // 010 gives ADC_CLOCK 2.
    o.pbpClockIndex = 2;  // "010 = FOSC/32"
    o.sampleTime = "50";
    EXPECT_EQ(Generate(ChipProfile{}, o),
              (Lines{"DEFINE ADC_BITS 10", "DEFINE ADC_CLOCK 2", "DEFINE ADC_SAMPLEUS 50"}));
}

// Each of the three lines is left out on its own when its option has no value: None for the
// resolution, -1 for the clock, an empty text for the sample time. Zero is a value: clock 0 and
// sample "0" are both written.
TEST(HeaderAdc, PbpDefinesResolutionAndEmptyLists) {
    const struct {
        AdcResolution resolution;
        int clock;
        const char* sample;
        Lines expected;
    } cases[] = {
        {AdcResolution::Bits8, 7, "500", {"DEFINE ADC_BITS 8", "DEFINE ADC_CLOCK 7", "DEFINE ADC_SAMPLEUS 500"}},
        {AdcResolution::Bits12, 0, "0", {"DEFINE ADC_BITS 12", "DEFINE ADC_CLOCK 0", "DEFINE ADC_SAMPLEUS 0"}},
        // No resolution button checked: no ADC_BITS line.
        {AdcResolution::None, 3, "50", {"DEFINE ADC_CLOCK 3", "DEFINE ADC_SAMPLEUS 50"}},
        // An empty clock list has no position: no ADC_CLOCK line at all.
        {AdcResolution::Bits10, -1, "50", {"DEFINE ADC_BITS 10", "DEFINE ADC_SAMPLEUS 50"}},
        {AdcResolution::Bits10, 1, "", {"DEFINE ADC_BITS 10", "DEFINE ADC_CLOCK 1"}},
    };
    for (const auto& c : cases) {
        HeaderOptions o = AdcOptions(true);
        o.resolution = c.resolution;
        o.pbpClockIndex = c.clock;
        o.sampleTime = c.sample;
        EXPECT_EQ(Generate(ChipProfile{}, o), c.expected) << c.clock << " " << c.sample;
    }
}

// Closes one gate at a time, in both modes. The profile has PCFG, CHS and ADON bits and the
// options hold a code and a clock position, so set-up lines would appear if either gate were
// ignored.
TEST(HeaderAdc, SetUpNeedsTheTabAndConfigureAdc) {
    ChipProfile profile;
    Mark(profile.PcfgBits, "ADCON1", {0, 1, 2, 3});
    MarkRefs(profile.ChsBits, {"ADCON0.3", "ADCON0.4", "ADCON0.5"});
    Mark(profile.AdonBit, "ADCON0.0");
    for (bool pbp : {true, false}) {
        for (int gate = 0; gate < 2; ++gate) {
            HeaderOptions o = AdcOptions(pbp);
            o.pbpClockIndex = 0;
            o.adcConfigText = "0110 (6)";
            (gate == 0 ? o.adcTabVisible : o.configureAdc) = false;
            EXPECT_EQ(Generate(profile, o), Lines{}) << pbp << gate;
            // The optional bits follow their own boxes only.
            o.channelSelect = true;
            // The code is spread over the CHS bits from the highest down: 001 gives ADCON0.5 = 0,
            // ADCON0.4 = 0, ADCON0.3 = 1.
            o.channelText = "001 (1)";
            o.adcInitialState = true;
            EXPECT_EQ(Generate(profile, o),
                      (Lines{"ADCON0.5 = 0", "ADCON0.4 = 0", "ADCON0.3 = 1", "ADCON0.0 = 1"}));
        }
    }
}

// --- A2: register configuration --------------------------------------------

TEST(HeaderAdc, RegisterModeFollowsTheFirstGroupTheChipHas) {
    enum Group { Ans, Pcfg, Ansa, Ansd, Ansg, An, Ansel, Anselh, None };
    const struct {
        const char* name;
        std::vector<Group> groups;
        bool checkList;  // else code mode; no lines at all for None
    } cases[] = {
        {"ANS wins over PCFG", {Ans, Pcfg}, true},
        {"PCFG wins over ANSA and AN", {Pcfg, Ansa, An}, false},
        {"ANSA", {Ansa}, true},
        {"ANSD", {Ansd}, true},
        {"ANSG", {Ansg}, true},
        {"AN", {An}, true},
        // The ANCONx bits ANSEL0.. of 18F..K80 and 18F..J94 chips.
        {"ANSELn", {Ansel}, true},
        {"ANSELHn", {Anselh}, true},
        {"PCFG wins over ANSELn", {Pcfg, Ansel}, false},
        {"none", {None}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChipProfile profile;
        for (Group g : c.groups) {
            switch (g) {
                case Ans: Mark(profile.AnsBits, "ANSEL", {0}); break;
                case Pcfg: Mark(profile.PcfgBits, "ADCON1", {0, 1}); break;
                case Ansa: Mark(profile.AnsaBits, "ANSELA", {0}); break;
                case Ansd: Mark(profile.AnsdBits, "ANSELD", {0}); break;
                case Ansg: Mark(profile.AnsgBits, "ANSELG", {0}); break;
                case An: Mark(profile.AnBits, "ADCON1", {0}); break;
                case Ansel: Mark(profile.AnselBits, "ANCON0", {0}); break;
                case Anselh: Mark(profile.AnselhBits, "ANCON1", {0}); break;
                case None: break;
            }
        }
        // Every row gets this entry, a tick and a configuration code, so both modes have something
        // to write and the output tells which one was taken. SEL belongs to no bit group, so a
        // SEL.0 line can come only from the check list. The row without groups shows that an entry
        // alone writes nothing.
        AddAnalogSelect(profile, "SEL.0");
        HeaderOptions o = AdcOptions(false);
        o.analogTicks = {true};
        o.adcConfigText = "10 (2)";
        const Lines lines = Generate(profile, o);
        if (c.groups[0] == None)
            EXPECT_EQ(lines, Lines{});
        else if (c.checkList)
            EXPECT_EQ(lines, Lines{"SEL.0 = 1"});
        else
            EXPECT_EQ(lines, (Lines{"ADCON1.1 = 1", "ADCON1.0 = 0"}));
    }
}

TEST(HeaderAdc, CheckListWritesEveryItemLastFirst) {
    ChipProfile profile;
    Mark(profile.AnsBits, "ANSEL", {0, 1, 2});
    // The marked AnsBits only switch the check list on. The lines take register and bit from these
    // entries, which is why ANSELH.0 is written though the group was marked for ANSEL alone.
    for (const char* ref : {"ANSEL.0", "ANSEL.1", "ANSELH.0"}) AddAnalogSelect(profile, ref);
    HeaderOptions o = AdcOptions(false);
    // An empty tick list does not mean an empty result: each entry is written as 0.
    EXPECT_EQ(Generate(profile, o), (Lines{"ANSELH.0 = 0", "ANSEL.1 = 0", "ANSEL.0 = 0"}));
    o.analogTicks = {true, false};  // the third item has no tick entry: unticked
    EXPECT_EQ(Generate(profile, o), (Lines{"ANSELH.0 = 0", "ANSEL.1 = 0", "ANSEL.0 = 1"}));
}

TEST(HeaderAdc, CheckListSkipsEntriesWhoseBitIsMissing) {
    // A fixed list of a named chip keeps the item, but a missing bit's
    // BitRef belongs to another chip.
    ChipProfile profile;
    Mark(profile.AnsaBits, "ANSELA", {0});
    AddAnalogSelect(profile, "ANSELA.0");
    // The false marks this entry's bit as missing. The entry keeps its place in the list, and
    // ticks are matched to entries by position.
    AddAnalogSelect(profile, "ANSELF.0", false);
    AddAnalogSelect(profile, "ANSELA.1");
    profile.AnalogSelectPresent.pop_back();  // no flag for the last entry: treated as missing
    HeaderOptions o = AdcOptions(false);
    // All three are ticked, so presence alone decides: after the pop there are two flags, true and
    // false, for three entries, and just the first is written.
    o.analogTicks = {true, true, true};
    EXPECT_EQ(Generate(profile, o), Lines{"ANSELA.0 = 1"});
}

TEST(HeaderAdc, ConfigurationCodeGoesOntoPcfgBitsHighestFirst) {
    ChipProfile profile;
    Mark(profile.PcfgBits, "ADCON1", {0, 1, 2, 3});
    HeaderOptions o = AdcOptions(false);
    // The code is the text before the blank; the number in brackets is not used. The last digit
    // goes to the lowest bit, so 0110 gives 0, 1, 1, 0 for bits 3 to 0.
    o.adcConfigText = "0110 (6)";
    EXPECT_EQ(Generate(profile, o),
              (Lines{"ADCON1.3 = 0", "ADCON1.2 = 1", "ADCON1.1 = 1", "ADCON1.0 = 0"}));
}

// --- Code decomposition and A3 to A6 ---------------------------------------

TEST(HeaderAdc, CodeDecomposition) {
    const struct {
        const char* text;
        Lines expected;
    } cases[] = {
        {"101 (5)", {"ADCON0.5 = 1", "ADCON0.4 = 0", "ADCON0.3 = 1"}},
        {"1 (1)", {"ADCON0.3 = 1"}},
        // Bit 3 is not present: its left-over text is not written.
        {"1101 (13)", {"ADCON0.5 = 1", "ADCON0.4 = 0", "ADCON0.3 = 1"}},
        // Longer than the group: the extra digits have no bit at all.
        {"1111111111 (1023)", {"ADCON0.5 = 1", "ADCON0.4 = 1", "ADCON0.3 = 1"}},
        {"101", {}},  // no blank, no code
        {"", {}},     // no selection
        {" (0)", {}},
    };
    // CHS0..CHS2 at ADCON0 bits 3..5; CHS3 missing but with a stale text.
    BitGroup<8> chs;
    // Present decides whether a bit is written; BitRef only says where. Bit 3 has a text but no
    // flag, so the leading 1 of 1101 is dropped and 101 goes to bits 2 to 0.
    chs.Present = {true, true, true, false, false, false, false, false};
    chs.BitRef = {"ADCON0.3", "ADCON0.4", "ADCON0.5", "STALE.3", "", "", "", ""};
    for (const auto& c : cases) {
        Lines lines;
        // Digits are matched from the right, so a code shorter than the group writes the low bits
        // only: 1 gives just ADCON0.3 and leaves the other two channel bits without a line.
        DecomposeCode(c.text, chs, lines);
        EXPECT_EQ(lines, c.expected) << '"' << c.text << '"';
    }
}

TEST(HeaderAdc, ChannelClockAdonAndJustification) {
    ChipProfile profile;
    MarkRefs(profile.ChsBits, {"ADCON0.3", "ADCON0.4", "ADCON0.5"});
    MarkRefs(profile.AdcsBits, {"ADCON0.6", "ADCON0.7"});
    Mark(profile.AdonBit, "ADCON0.0");
    Mark(profile.AdfmBit, "ADCON1.7");
    HeaderOptions o;  // "PBP Defines", ADC not configured
    o.channelSelect = true;
    o.channelText = "101 (5)";
    o.mpasmClock = true;
    o.mpasmClockText = "11 = FRC";
    o.adcInitialState = true;
    o.justification = true;
    // The order is fixed: channel, clock, ADON, justification, with the highest bit of a group
    // first. Left justification is the default and writes 0 to the ADFM bit; right writes 1.
    EXPECT_EQ(Generate(profile, o), (Lines{"ADCON0.5 = 1", "ADCON0.4 = 0", "ADCON0.3 = 1",
                                           "ADCON0.7 = 1", "ADCON0.6 = 1", "ADCON0.0 = 1",
                                           "ADCON1.7 = 0"}));
    // Clearing the boxes is enough to drop the channel and clock lines; their texts stay set and
    // have no effect.
    o.channelSelect = o.mpasmClock = false;
    o.adcOnText = "Off";
    o.justifyLeft = false;
    EXPECT_EQ(Generate(profile, o), (Lines{"ADCON0.0 = 0", "ADCON1.7 = 1"}));
    o.adcOnText = "";  // anything but "On" is off
    EXPECT_EQ(Generate(profile, o)[0], "ADCON0.0 = 0");

    // Both boxes are still ticked here, yet a ticked box writes nothing when the chip lacks the
    // bit.
    profile.AdonBit.Present = profile.AdfmBit.Present = false;
    EXPECT_EQ(Generate(profile, o), Lines{});
}

// --- D: register merge ------------------------------------------------------

TEST(HeaderMerge, CheckListAndAdonFoldIntoWholeRegisters) {
    ChipProfile profile;
    Mark(profile.AnsBits, "ANSEL", {0, 1, 2});
    for (const char* ref : {"ANSEL.0", "ANSEL.1", "ANSEL.2"}) AddAnalogSelect(profile, ref);
    Mark(profile.AdonBit, "ADCON0.0");
    PortStore store;
    // The port flag alone, with no pin set, gives the two whole-port lines with all bits 0.
    store.PortConfigure[PORTB][kPortPresentFlag] = true;

    HeaderOptions o = AdcOptions(false);
    o.analogTicks = {true, false, true};
    o.adcInitialState = true;
    o.oscSpeed = true;
    const Lines unmerged = {"DEFINE OSC 4", "ANSEL.2 = 1", "ANSEL.1 = 0", "ANSEL.0 = 1",
                            "ADCON0.0 = 1", "PORTB = %00000000", "TRISB = %00000000"};
    EXPECT_EQ(GenerateHeader(profile, store, o), unmerged) << "ADC page not on show";

    // Merging needs adcTabOnShow as well as the direct-register mode. The bit lines are taken out
    // and one line per register goes to the end, behind the port lines. Ticks on entries 0 and 2
    // give ANSEL = %00000101.
    o.adcTabOnShow = true;
    EXPECT_EQ(GenerateHeader(profile, store, o),
              (Lines{"DEFINE OSC 4", "PORTB = %00000000", "TRISB = %00000000",
                     "ANSEL = %00000101", "ADCON0 = %00000001"}));

    // The merge reads "Set Registers Directly" only; "Configure Built-In ADC"
    // does not matter to it.
    o.configureAdc = false;
    EXPECT_EQ(GenerateHeader(profile, store, o),
              (Lines{"DEFINE OSC 4", "PORTB = %00000000", "TRISB = %00000000", "ADCON0 = %00000001"}));
    o.setRegistersDirectly = false;
    EXPECT_EQ(GenerateHeader(profile, store, o),
              (Lines{"DEFINE OSC 4", "ADCON0.0 = 1", "PORTB = %00000000", "TRISB = %00000000"}));
}

TEST(HeaderMerge, OrderPrecedenceAndLinesLeftAlone) {
    Lines lines = {
        "ANSELH.1 = 1",   // ANSELH, not ANSEL
        "ADCON1.3 = 1",   // higher up: wins over the later ADCON1.3
        "ADCON1 = 7",     // no dot after the name: stays
        "ANSELA.2 = 1",   // another register: stays
        "ADCON2.7 = 1",
        "ADCON1.3 = 0",
        "ANSEL.7 = 1",
        "ADCON0.6 = 1",
    };
    // Works on the list in place. Lines that are not folded keep their order, and the merged ones
    // follow as ANSEL, ADCON0, ADCON1, ADCON2, ANSELH, whatever the order of the input. A bit with
    // no line becomes 0: ADCON1.3 = 1 gives %00001000, so the whole-register write also clears the
    // other seven bits.
    MergeRegisterLines(lines);
    EXPECT_EQ(lines, (Lines{"ADCON1 = 7", "ANSELA.2 = 1", "ANSEL = %10000000", "ADCON0 = %01000000",
                            "ADCON1 = %00001000", "ADCON2 = %10000000", "ANSELH = %00000010"}));
}

TEST(HeaderMerge, MalformedLinesStayWhereTheyAre) {
    const Lines malformed = {
        "ADCON0.",        "ADCON0.8 = 1",  "ADCON0.x = 1", "ADCON0.12 = 1", "ADCON0.3",
        "ADCON0.3 =",     "ADCON0.3 = ",   "ADCON0.3 = 5", "ADCON0.3 = 10", "ADCON0.3 = %1",
        "ADCON0.3 == 1",
    };
    Lines lines = malformed;
    // One well-formed line for the same register shows that merging went ahead: it becomes
    // %00000100 at the end, and none of the malformed ADCON0 texts adds a bit to it.
    lines.push_back("ADCON0.2 = 1");
    MergeRegisterLines(lines);
    Lines expected = malformed;
    expected.push_back("ADCON0 = %00000100");
    EXPECT_EQ(lines, expected);
}

// --- Frame ------------------------------------------------------------------

TEST(HeaderFrame, SectionsInFixedOrder) {
    ChipProfile profile;
    Mark(profile.PullupBits[nRBPU], "OPTION_REG.7");
    Mark(profile.AdonBit, "ADCON0.0");
    // The closing lines CMCON = 7 and ADCON1 = 7 rest on these flags; no comparator or PCFG bit is
    // marked in this profile.
    profile.HasCmcon = profile.HasCm2 = true;
    profile.HasPcfg3 = true;
    profile.PortPins[PORTB].fill(true);
    PortStore store;
    store.PortConfigure[PORTB][kPortPresentFlag] = true;
    for (int n = 0; n < 8; ++n) store.PortConfigure[PORTB][n] = true;
    // Bits 0 to 3 become inputs and the rest stay outputs, hence TRISB = %00001111.
    for (int n = 0; n < 4; ++n) store.PortTris[PORTB][n] = true;

    HeaderOptions o = AdcOptions(true);
    o.oscSpeed = true;
    o.oscSpeedIndex = 6;
    o.pullups[PullupPortB] = {true, true};
    o.pbpClockIndex = 3;
    o.adcInitialState = true;
    // The generator writes the ADC set-up and the analog-off lines together when both are asked
    // for. It does not judge whether options fit each other; HeaderForChoices refuses that pair
    // before a header is made.
    o.adcAllAnalog = o.compAllAnalog = true;
    EXPECT_EQ(GenerateHeader(profile, store, o),
              (Lines{"DEFINE OSC 20", "OPTION_REG.7 = 0", "DEFINE ADC_BITS 8", "DEFINE ADC_CLOCK 3",
                     "DEFINE ADC_SAMPLEUS 50", "ADCON0.0 = 1", "PORTB = %00000000",
                     "TRISB = %00001111", "CMCON = 7", "ADCON1 = 7"}));
}

}  // namespace test_header_analog
