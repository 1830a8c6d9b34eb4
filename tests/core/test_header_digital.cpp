// "All Comparator Ports to Digital" and "All Analog Ports to Digital" on
// profiles decoded from register lines, as chip selection builds them.

#include <gtest/gtest.h>

#include "test_header_support.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_header_digital {

// Checks the header lines that switch a chip's comparators and analog inputs to digital. A table
// row lists register lines, bit names written from bit 7 down to bit 0; they are decoded into a
// chip profile, one option is ticked, and the generated lines must match the expected ones
// exactly, order included. Both tests first generate from the same profile with both options off
// and expect nothing, so any line seen afterwards is due to the ticked option. What gets written
// depends on the register and bit names the profile holds, not on a chip name.
struct DigitalCase {
    const char* name;
    // An initializer_list only refers to its elements. The array behind it lives as long as the
    // brace-initialised table, so a copy of a case must not outlive that table.
    std::initializer_list<const char*> registers;
    // Compared as a whole: a missing, extra or reordered line fails, and an empty list means the
    // option must write nothing.
    Lines expected;
};

// Takes the two options separately so that a test sees the lines of one without those of the
// other; everything else in the options keeps its default.
Lines DigitalLines(const ChipProfile& profile, bool comparators, bool analog) {
    HeaderOptions o;
    o.compAllAnalog = comparators;
    o.adcAllAnalog = analog;
    return Generate(profile, o);
}

// The bit number in an expected line follows from the name's place in the register line: CMPON is
// the fifth of eight names, so it is bit 3 and gives CMCON0.3 = 0. A complete CM2 to CM0 group
// gives the value 7 instead, and an incomplete one falls back to the enable bit.
TEST(HeaderComparator, LinesByTheChipsComparatorRegisters) {
    // Some rows list their registers in reverse, CM2CON0 before CM1CON0 for instance, to show that
    // the output order does not come from the input order.
    const DigitalCase cases[] = {
        {"CMCON with mode bits", {"CMCON: C2OUT C1OUT C2INV C1INV CIS CM2 CM1 CM0"}, {"CMCON = 7"}},
        {"CMCON with CMEN bits: off at reset, a comment says so",
         {"CMCON: C2OUT C1OUT C0OUT - - CMEN2 CMEN1 CMEN0"}, {"' CMCON already 0"}},
        {"CMCON with neither", {"CMCON: C2OUT C1OUT - - - - - -"}, {}},
        {"CMCON0 with mode bits", {"CMCON0: - COUT - CINV CIS CM2 CM1 CM0"}, {"CMCON0 = 7"}},
        {"CMCON0 with an enable bit", {"CMCON0: CMPOUT nCOUTEN POL nCMPT0CS CMPON CNREF CPREF nCWU"},
         {"CMCON0.3 = 0"}},
        {"mode bits incomplete: the enable bit decides",
         {"CMCON0: C1ON - - - - CM2 CM1 -"}, {"CMCON0.7 = 0"}},
        {"enable bits, written in the fixed register order",
         {"CM2CON0: C2ON C2OUT C2OE C2POL - C2R C2CH1 C2CH0",
          "CM1CON0: C1ON C1OUT C1OE C1POL - C1R C1CH1 C1CH0"},
         {"CM1CON0.7 = 0", "CM2CON0.7 = 0"}},
        {"CMxCON with CON", {"CM3CON: CON COE CPOL EVPOL1 EVPOL0 CREF CCH1 CCH0",
                             "CM1CON: CON COE CPOL EVPOL1 EVPOL0 CREF CCH1 CCH0"},
         {"CM1CON.7 = 0", "CM3CON.7 = 0"}},
        {"every enable bit of a register", {"CM4CON0: C4ON - C3ON - - - - -"},
         {"CM4CON0.7 = 0", "CM4CON0.5 = 0"}},
        {"CMON", {"CMCON0: CMON COUT CMOE CMPOL - CMR - CMCH"}, {"CMCON0.7 = 0"}},
        {"a CMCON line rules out the others",
         {"CMCON: C2OUT C1OUT C2INV C1INV CIS CM2 CM1 CM0", "CM1CON0: C1ON - - - - - - -"},
         {"CMCON = 7"}},
        {"no comparator register", {"ADCON0: - - CHS3 CHS2 CHS1 CHS0 GO_DONE ADON"}, {}},
    };
    for (const auto& c : cases) {
        // The rows share the same assertions, so the row's name is what tells a failure in one
        // from a failure in another.
        SCOPED_TRACE(c.name);
        const ChipProfile profile = DecodedProfile(c.registers);
        EXPECT_EQ(DigitalLines(profile, false, false), Lines{}) << "box unticked";
        EXPECT_EQ(DigitalLines(profile, true, false), c.expected);
    }
}

// A rule that holds ends the search even if it writes nothing. With PCFG2 to PCFG0 in ADCON and no
// ADCON1, the result is empty although ANSEL holds ANS1 and ANS0, which the last rule would
// otherwise clear.
TEST(HeaderAnalogOff, FirstRuleThatHoldsWrites) {
    // Where ADSHR exists, its bit is set before the ANCON writes and cleared after them, so those
    // lines must stay in that order. ANCON1 gets 0xFF only with PCFG15 present, else 0x7F. A
    // select register is cleared whole, but an ANSEL that also holds ADCS bits is cleared bit by
    // bit, leaving the clock selection alone.
    const DigitalCase cases[] = {
        // Rule 1: ANSEL0 ... in a register named ANSEL.
        {"ANSEL bits in ANSEL, ahead of PCFG",
         {"ANSEL: ANSEL7 ANSEL6 ANSEL5 ANSEL4 ANSEL3 ANSEL2 ANSEL1 ANSEL0",
          "ANSELH: - - - - ANSEL11 ANSEL10 ANSEL9 ANSEL8",
          "ADCON1: - - VCFG1 VCFG0 PCFG3 PCFG2 PCFG1 PCFG0"},
         {"ANSEL = 0", "ANSELH = 0"}},
        {"ANSEL bits in ANSEL, no ANSELH register",
         {"ANSEL: ANSEL7 ANSEL6 ANSEL5 ANSEL4 ANSEL3 ANSEL2 ANSEL1 ANSEL0"}, {"ANSEL = 0"}},
        {"ANSEL bits in ANCONx (1 = analog): cleared register by register",
         {"ANCON2: - - - - ANSEL19 ANSEL18 ANSEL17 ANSEL16",
          "ANCON1: - - - - ANSEL11 ANSEL10 ANSEL9 ANSEL8",
          "ANCON0: ANSEL7 ANSEL6 ANSEL5 ANSEL4 ANSEL3 ANSEL2 ANSEL1 ANSEL0"},
         {"ANCON0 = 0", "ANCON1 = 0", "ANCON2 = 0"}},
        // Rule 2: ANCON registers with PCFG bits (1 = digital).
        {"ANCON with ADSHR and PCFG15",
         {"WDTCON: REGSLP - - ADSHR - - - SWDTEN", "ANCON0: PCFG7 - - PCFG4 PCFG3 PCFG2 PCFG1 PCFG0",
          "ANCON1: PCFG15 PCFG14 PCFG13 PCFG12 PCFG11 PCFG10 PCFG9 PCFG8"},
         {"WDTCON.4 = 1", "ANCON0 = 0xFF", "ANCON1 = 0xFF", "WDTCON.4 = 0"}},
        {"ANCON with ADSHR, without PCFG15",
         {"WDTCON: REGSLP LVDSTAT - ADSHR - - - SWDTEN", "ANCON0: PCFG7 - - PCFG4 PCFG3 PCFG2 PCFG1 PCFG0",
          "ANCON1: - - - - PCFG11 PCFG10 - -"},
         {"WDTCON.4 = 1", "ANCON0 = 0xFF", "ANCON1 = 0x7F", "WDTCON.4 = 0"}},
        {"ANCON without ADSHR", {"ANCON0: PCFG7 PCFG6 PCFG5 PCFG4 PCFG3 PCFG2 PCFG1 PCFG0",
                                 "ANCON1: - - - PCFG12 PCFG11 PCFG10 PCFG9 PCFG8"},
         {"ANCON0 = 0xFF", "ANCON1 = 0x7F"}},
        // Rules 3 to 5: PCFG in ADCON1.
        {"PCFG6", {"ADCON1: - PCFG6 PCFG5 PCFG4 PCFG3 PCFG2 PCFG1 PCFG0", "ADCON2: ADFM - - - - - - -"},
         {"ADCON1 = 0x7F"}},
        {"PCFG3 with ADCON2", {"ADCON1: - - VCFG1 VCFG0 PCFG3 PCFG2 PCFG1 PCFG0",
                               "ADCON2: ADFM - ACQT2 ACQT1 ACQT0 ADCS2 ADCS1 ADCS0"},
         {"ADCON1 = 0x0F"}},
        {"PCFG3 without ADCON2", {"ADCON1: ADFM ADCS2 - - PCFG3 PCFG2 PCFG1 PCFG0"}, {"ADCON1 = 7"}},
        {"PCFG2 with ADCON1", {"ADCON1: - - - - - PCFG2 PCFG1 PCFG0"}, {"ADCON1 = 7"}},
        {"PCFG1 and PCFG0 only: code 11", {"ADCON1: - - - - - - PCFG1 PCFG0"}, {"ADCON1 = 3"}},
        {"PCFG2 without ADCON1: the rule holds and writes nothing",
         {"ADCON: - - - - - PCFG2 PCFG1 PCFG0", "ANSEL: - - - - - - ANS1 ANS0"}, {}},
        // Rule 6: analog selects wherever the chip has them.
        {"ANSEL and ANSELH of ANSn bits",
         {"ANSEL: ANS7 ANS6 ANS5 ANS4 ANS3 ANS2 ANS1 ANS0", "ANSELH: - - ANS13 ANS12 ANS11 ANS10 ANS9 ANS8",
          "ADCON1: ADFM - VCFG1 VCFG0 - - - -"},
         {"ANSEL = 0", "ANSELH = 0"}},
        {"ANSEL that also holds the ADC clock: bit by bit",
         {"ANSEL: - ADCS2 ADCS1 ADCS0 ANS3 ANS2 ANS1 ANS0"},
         {"ANSEL.3 = 0", "ANSEL.2 = 0", "ANSEL.1 = 0", "ANSEL.0 = 0"}},
        {"AN bits count as selects in ANSEL, not in ADCON0",
         {"ANSEL: - ADCS2 ADCS1 ADCS0 AN3 AN2 AN1 AN0", "ADCON0: - - AN5 AN4 - - GO_DONE ADON"},
         {"ANSEL.3 = 0", "ANSEL.2 = 0", "ANSEL.1 = 0", "ANSEL.0 = 0"}},
        {"per-port selects in the fixed register order",
         {"ANCON0: ANSEL7 - - - - - - ANSEL0", "ANSELG: - - - ANSG4 ANSG3 ANSG2 ANSG1 -",
          "ANSELC: ANSC7 ANSC6 ANSC5 ANSC4 ANSC3 ANSC2 - -", "ANSELA: - - ANSA5 - ANSA3 ANSA2 ANSA1 ANSA0",
          "ANSELB: - - - - - - - -"},
         {"ANSELA = 0", "ANSELC = 0", "ANSELG = 0", "ANCON0 = 0"}},
        {"ANSEL0 and ANSEL1 registers",
         {"ANSEL1: - - - - - - - ANS8", "ANSEL0: ANS7 ANS6 ANS5 ANS4 ANS3 ANS2 ANS1 ANS0"},
         {"ANSEL0 = 0", "ANSEL1 = 0"}},
        {"ANS bits inside ADCON0 and ADCON1, after the select registers",
         {"ADCON1: - - ANS5 ANS4 - - - -", "ADCON0: ANS1 ANS0 - - CHS1 CHS0 GO_DONE ADON",
          "ANSELB: - - ANSB5 - - - - -"},
         {"ANSELB = 0", "ADCON0.7 = 0", "ADCON0.6 = 0", "ADCON1.5 = 0", "ADCON1.4 = 0"}},
        {"names that only look like selects", {"ANSEL: ANSX - ANS - ANSELH ANSEL - -",
                                               "ADCON0: ANSA0 ANSEL1 - - - - - -"},
         {}},
        {"nothing analog", {"ADCON0: - - CHS3 CHS2 CHS1 CHS0 GO_DONE ADON"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChipProfile profile = DecodedProfile(c.registers);
        EXPECT_EQ(DigitalLines(profile, false, false), Lines{}) << "box unticked";
        // Only the analog option is on here, so comparator lines cannot mix with the rule under
        // test.
        EXPECT_EQ(DigitalLines(profile, false, true), c.expected);
    }
}

}  // namespace test_header_digital
