// The family table of the internal oscillators. Frequencies are in Hz so
// that the slow settings (62.5 kHz, 31.25 kHz) stay exact. data/README.md
// describes the table and lists the families left out.

#include "core/chip/oscillator_families.h"

#include "core/chip/family_table.h"

namespace pinforge::clock {

namespace {

constexpr int kHz = 1000;
constexpr int kMHz = 1000 * kHz;

// The enhanced mid-range chips (PIC12F1, PIC16F1): four IRCF bits over a
// 16 MHz HFINTOSC, a 500 kHz MFINTOSC and the 31 kHz LFINTOSC; after a reset
// IRCF is 0111, 500 kHz.
const std::vector<IrcfCode> kEnhancedMidRange = {
    {"1111", 16 * kMHz}, {"1110", 8 * kMHz},  {"1101", 4 * kMHz},  {"1100", 2 * kMHz},
    {"1011", 1 * kMHz},  {"1010", 500 * kHz}, {"1001", 250 * kHz}, {"1000", 125 * kHz},
    {"0111", 500 * kHz}, {"0110", 250 * kHz}, {"0101", 125 * kHz}, {"0100", 62500},
    {"0011", 31250},     {"0010", 31250},     {"0001", 31000},     {"0000", 31000},
};

// Three IRCF bits over an 8 MHz INTOSC, 000 the 31 kHz INTRC/LFINTOSC.
const std::vector<IrcfCode> kIntosc8 = {
    {"111", 8 * kMHz},   {"110", 4 * kMHz},   {"101", 2 * kMHz},   {"100", 1 * kMHz},
    {"011", 500 * kHz},  {"010", 250 * kHz},  {"001", 125 * kHz},  {"000", 31000},
};

// Three IRCF bits over a 16 MHz HFINTOSC, 000 the 31 kHz LFINTOSC.
const std::vector<IrcfCode> kHfintosc16 = {
    {"111", 16 * kMHz},  {"110", 8 * kMHz},   {"101", 4 * kMHz},   {"100", 2 * kMHz},
    {"011", 1 * kMHz},   {"010", 500 * kHz},  {"001", 250 * kHz},  {"000", 31000},
};

// The enhanced mid-range 4x PLL: SPLLEN in OSCCON, fed by 8 MHz only.
const std::vector<PllUse> kSpllen8 = {{"SPLLEN", 4, {8 * kMHz}}};
// The PIC18 4x PLL of the INTOSC chips: PLLEN in OSCTUNE, fed by 4 or 8 MHz.
const std::vector<PllUse> kPllen4And8 = {{"PLLEN", 4, {4 * kMHz, 8 * kMHz}}};
// The PIC18 K chips' 4x PLL: PLLEN in OSCTUNE, fed by 8 or 16 MHz.
const std::vector<PllUse> kPllen8And16 = {{"PLLEN", 4, {8 * kMHz, 16 * kMHz}}};

const std::vector<OscillatorFamily> kFamilies = {
    // --- PIC10, PIC12, PIC16 ---
    {"PIC10F320/322", "PIC10(L)F320/322 data sheet, OSCCON register (Register 6-1)",
     {"10F32#"}, "OSCCON", kHfintosc16, "", {}},
    {"PIC12F1822/1840, PIC16F1823..1829, PIC16F1847",
     "PIC12(L)F1822/PIC16(L)F1823 and PIC16(L)F1826/27 data sheets, OSCCON register (Register 5-1)",
     {"12F1822", "12F1840*", "16F182#*", "16F1847"}, "OSCCON", kEnhancedMidRange, "10", kSpllen8},
    {"PIC16F1933..1939, PIC16F1946/47",
     "PIC16(L)F1933/4/6/7/8/9 and PIC16(L)F1946/47 data sheets, OSCCON register (Register 5-1)",
     {"16F193#", "16F194#"}, "OSCCON", kEnhancedMidRange, "10", kSpllen8},
    {"PIC16F1782..1789", "PIC16(L)F1782/3/4/6/7/8/9 data sheets, OSCCON register (Register 5-1)",
     {"16F178#"}, "OSCCON", kEnhancedMidRange, "10", kSpllen8},
    {"PIC16F1703..1719", "PIC16(L)F1703/7, PIC16(L)F1704/8 and PIC16(L)F1713/6/7/8/9 data sheets, "
     "OSCCON register (Register 6-1)",
     {"16F170#", "16F171#"}, "OSCCON", kEnhancedMidRange, "10", kSpllen8},
    {"PIC12F1612, PIC16F1613..1619", "PIC12(L)F1612/PIC16(L)F1613 and PIC16(L)F1614/8 data sheets, "
     "OSCCON register (Register 6-1)",
     {"12F1612", "16F161#"}, "OSCCON", kEnhancedMidRange, "10", kSpllen8},
    {"PIC12F1571/1572", "PIC12(L)F1571/2 data sheet, OSCCON register (Register 5-1)",
     {"12F157#"}, "OSCCON", kEnhancedMidRange, "10", kSpllen8},
    {"PIC12LF1552, PIC16LF1554/1559", "PIC12LF1552 and PIC16LF1554/1559 data sheets, OSCCON register "
     "(Register 5-1)",
     {"12F1552", "16F1554", "16F1559"}, "OSCCON", kEnhancedMidRange, "10", kSpllen8},
    // The PLL of the USB chips runs from the 48 MHz path and CPUDIV; only
    // the HFINTOSC settings are offered.
    {"PIC16F1454/1455/1459", "PIC16(L)F1454/5/9 data sheet, OSCCON register (Register 5-1)",
     {"16F145#"}, "OSCCON", kEnhancedMidRange, "10", {}},
    {"PIC12F1501, PIC16F1503..1527, PIC16LF1902..1907 (no PLL)",
     "PIC12(L)F1501, PIC16(L)F1503/7/8/9, PIC16(L)F151X/152X and PIC16LF190X data sheets, "
     "OSCCON register (Register 5-1)",
     {"12F1501", "16F150#", "16F151#", "16F152#", "16F190#"}, "OSCCON", kEnhancedMidRange, "10", {}},
    {"PIC12F683, PIC16F684/688/690, PIC16F88X, PIC16F91X and their kin",
     "PIC12F683 data sheet, OSCCON register (Register 3-1); PIC16F631/677/685/687/689/690, "
     "PIC16F882/883/884/886/887 and PIC16F913/914/916/917/946 data sheets, OSCCON register",
     {"12F635", "12F683", "16F631", "16F636", "16F639", "16F677", "16F684", "16F685", "16F687", "16F688",
      "16F689", "16F690", "16F785", "16F88#", "16F91#", "16F946"},
     "OSCCON", kIntosc8, "1", {}},
    {"PIC16F87/88, PIC16F737/747/767/777",
     "PIC16F87/88 data sheet, OSCCON register (Register 4-2); PIC16F7X7 data sheet, OSCCON register",
     {"16F87", "16F88", "16F737", "16F747", "16F767", "16F777"}, "OSCCON", kIntosc8, "10", {}},
    {"PIC16F818/819", "PIC16F818/819 data sheet, OSCCON register (Register 4-2)", {"16F818", "16F819"},
     "OSCCON", kIntosc8, "", {}},
    // 16 MHz with the configuration's PLLEN on (its erased state); with it
    // off the same codes give 500, 250, 125 and 62.5 kHz.
    {"PIC16F707, PIC16F720..727", "PIC16(L)F720/721 and PIC16(L)F707/722/723/724/726/727 data sheets, "
     "OSCCON register (Register 6-1)",
     {"16F707", "16F72#", "16F72#A"}, "OSCCON",
     {{"11", 16 * kMHz}, {"10", 8 * kMHz}, {"01", 4 * kMHz}, {"00", 2 * kMHz}}, "", {}},
    {"PIC12F752, PIC16F753", "PIC12F752 and PIC16(L)F753 data sheets, OSCCON register (Register 4-1)",
     {"12F752", "16F753"}, "OSCCON", {{"11", 8 * kMHz}, {"10", 4 * kMHz}, {"00", 31000}}, "", {}},

    // The oscillator configuration alone sets these; OSCCAL is calibrated
    // at the factory and PBP loads it.
    {"4 MHz internal RC (PIC10F20x, PIC12F508/509, PIC12F629/675, PIC16F505, PIC16F630/676, C chips)",
     "PIC10F200/202/204/206, PIC12F508/509/16F505, PIC12F629/675 and PIC16F630/676 data sheets, "
     "Internal 4 MHz Oscillator (INTOSC/INTRC oscillator configuration)",
     {"10F20#", "12F508", "12F509", "12F629", "12F675", "16F505", "16F630", "16F676", "12C508*", "12C509*",
      "12CR509A", "12CE51#", "12C67#", "12CE67#", "16C433", "16C505"},
     "", {}, "", {}, {4 * kMHz}},
    // PCON's OSCF resets to 1, 4 MHz; 0 would give 48 kHz (37 kHz on the C chips).
    {"4 MHz INTOSC with OSCF (PIC16F627/628/627A/628A/648A, PIC16C717/770/771/781/782)",
     "PIC16F627A/628A/648A data sheet, PCON register (Register 4-8): OSCF = 1, 4 MHz; PIC16F62X and "
     "PIC16C717/770/771, PIC16C781/782 data sheets likewise",
     {"16F627", "16F628", "16F627A", "16F628A", "16F648A", "16C717", "16C770", "16C771", "16C781", "16C782"},
     "", {}, "", {}, {4 * kMHz}},
    {"4 or 8 MHz by the IOSCFS configuration bit (PIC10F220/222, PIC12F510/519/520/529, PIC12F609/615/617, "
     "PIC16F506/526/527/570, PIC16F610/616)",
     "PIC10F220/222, PIC12F510/16F506, PIC12F519, PIC12F609/615/617/16F610/616, PIC16F526 and "
     "PIC16F527/570 data sheets, configuration word: IOSCFS, Internal Oscillator Frequency Select",
     {"10F22#", "12F510", "12F519", "12F520", "12F529T39A", "12F529T48A", "12F609", "12F615", "12F617",
      "16F506", "16F526", "16F527", "16F570", "16F610", "16F616"},
     "", {}, "", {}, {4 * kMHz, 8 * kMHz}, "IOSCFS"},

    // --- PIC18 ---
    {"PIC18F1220/1320/2220/2320/4220/4320",
     "PIC18F1220/1320 and PIC18F2220/2320/4220/4320 data sheets, OSCCON register (Register 2-2)",
     {"18F1220", "18F1320", "18F2220", "18F2320", "18F4220", "18F4320"}, "OSCCON", kIntosc8, "10", {}},
    {"PIC18F4520 and the other 8 MHz INTOSC chips with the INTOSC PLL",
     "PIC18F2420/2520/4420/4520 data sheet, OSCCON register (Register 2-2) and PLL in INTOSC modes "
     "(section 2.6.4); likewise the PIC18F1230/1330, PIC18F2221..4321, PIC18F2410..4620, "
     "PIC18F2423..4523, PIC18F2480..4685, PIC18F6310..8493 and PIC18F6527..8723 data sheets",
     {"18F1230", "18F1330", "18F2221", "18F2321", "18F4221", "18F4321", "18F2#10", "18F4#10", "18F2515",
      "18F4515", "18F2#20", "18F4#20", "18F2#23", "18F4#23", "18F2525", "18F4525", "18F2#8#", "18F4#8#",
      "18F63#0", "18F64#0", "18F83#0", "18F84#0", "18F63#3", "18F64#3", "18F83#3", "18F84#3", "18F6527",
      "18F8527", "18F6622", "18F6627", "18F6628", "18F6722", "18F6723", "18F8622", "18F8627", "18F8628",
      "18F8722", "18F8723"},
     "OSCCON", kIntosc8, "10", kPllen4And8},
    {"PIC18F2455/2550/4455/4550 and kin (USB, no INTOSC PLL)",
     "PIC18F2455/2550/4455/4550 data sheet, OSCCON register (Register 2-2)",
     {"18F2455", "18F2458", "18F2550", "18F2553", "18F4455", "18F4458", "18F4550", "18F4553"}, "OSCCON",
     kIntosc8, "10", {}},
    {"PIC18F2331/2431/4331/4431", "PIC18F2331/2431/4331/4431 data sheet, OSCCON register (Register 3-2)",
     {"18F2331", "18F2431", "18F4331", "18F4431"}, "OSCCON", kIntosc8, "10", {}},
    // The J chips' PLL belongs to their USB/96 MHz clock path and their
    // configuration; only the INTOSC settings are offered.
    {"PIC18F..J11, J13, J16, J50, J53, J55, J72, J90, J93 (8 MHz INTOSC)",
     "PIC18F46J11, PIC18F46J50, PIC18F47J13, PIC18F47J53, PIC18F87J11, PIC18F87J50, PIC18F87J72 and "
     "PIC18F87J90 family data sheets, OSCCON register (Register 2-2 or 3-2)",
     {"18F##J11", "18F##J13", "18F##J16", "18F##J50", "18F##J53", "18F##J55", "18F##J72", "18F##J90",
      "18F##J93"},
     "OSCCON", kIntosc8, "11", {}},
    {"PIC18F..K20", "PIC18F23K20/24K20/25K20/26K20/43K20/44K20/45K20/46K20 data sheet, OSCCON register "
     "(Register 2-1) and PLL in HFINTOSC modes",
     {"18F##K20"}, "OSCCON", kHfintosc16, "10", kPllen8And16},
    {"PIC18F13K22/14K22", "PIC18(L)F1XK22 data sheet, OSCCON register (Register 2-1) and OSCTUNE "
     "register (Register 2-3)",
     {"18F1#K22", "18F1#K22LIN"}, "OSCCON", kHfintosc16, "10", kPllen8And16},
    {"PIC18F23K22..46K22", "PIC18(L)F2X/4XK22 data sheet, OSCCON register (Register 2-1) and OSCTUNE "
     "register (Register 2-3)",
     {"18F2#K22", "18F4#K22"}, "OSCCON", kHfintosc16, "10", kPllen8And16},
    {"PIC18F65K22..87K22, PIC18F65K90..87K90, PIC18F25K80..66K80",
     "PIC18F87K22, PIC18F87K90 and PIC18F66K80 family data sheets, OSCCON register (Register 3-1) and "
     "OSCTUNE register (Register 3-3)",
     {"18F6#K22", "18F8#K22", "18F##K90", "18F##K80"}, "OSCCON", kHfintosc16, "10", kPllen8And16},
    // 3x and 4x PLL under CPUDIV and the USB clock set-up: HFINTOSC only.
    {"PIC18F13K50/14K50, PIC18F24K50/25K50/45K50",
     "PIC18(L)F1XK50 and PIC18(L)F2X/45K50 data sheets, OSCCON register (Register 2-1)",
     {"18F1#K50", "18F2#K50", "18F4#K50"}, "OSCCON", kHfintosc16, "10", {}},
};

}  // namespace

const std::vector<OscillatorFamily>& OscillatorFamilies() { return kFamilies; }

const OscillatorFamily* FindOscillatorFamily(const std::string& chipName) {
    const std::string family = FamilyName(chipName);
    for (const std::string& name : {chipName, family})
        for (const auto& row : kFamilies)
            for (std::string_view pattern : row.chips)
                if (MatchesChipPattern(std::string(pattern), name)) return &row;
    return nullptr;
}

}  // namespace pinforge::clock
