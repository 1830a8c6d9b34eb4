#pragma once
// The internal oscillators of the chip families, as their datasheets give
// them: which code of the frequency-select bits (IRCF) gives which
// frequency, which clock-source select code picks the internal block, and
// which PLL the internal oscillator can feed. The include files name these
// bits but give no frequencies, so the figures live here, one row per
// family, each with the datasheet figure it is taken from.

#include <string>
#include <string_view>
#include <vector>

namespace pinforge::clock {

// One setting of the frequency-select bits: the code as the datasheet writes
// it (binary, the highest IRCF bit first) and the frequency it gives.
struct IrcfCode {
    std::string_view code;
    int hz = 0;
};

// A PLL that multiplies the internal oscillator.
struct PllUse {
    std::string_view enableBit;     // SPLLEN or PLLEN, in OSCCON, OSCCON2 or OSCTUNE
    int multiplier = 4;
    std::vector<int> sourceHz;      // the internal frequencies it accepts (Hz)
    std::string_view selectBit{};   // the multiplier select bit (SPLLMULT), empty when none
    bool selectValue = false;       // that bit's value for this multiplier
};

struct OscillatorFamily {
    std::string_view name;
    std::string_view datasheet;            // the document and figure of the codes
    std::vector<std::string_view> chips;   // chip-name patterns of the F chips
    std::string_view ircfRegister;         // the register that holds the IRCF bits
    std::vector<IrcfCode> codes;           // fastest first
    // The clock-source select code (SCS1 SCS0, or the one SCS bit) that picks
    // the internal oscillator block whatever the oscillator configuration
    // says; empty for chips without SCS bits, where the configuration alone
    // picks the internal oscillator. A PLL speed writes 0s here instead: the
    // PLL sits in the primary clock path, which the configuration feeds from
    // the internal oscillator.
    std::string_view internalSource;
    std::vector<PllUse> plls;
    // Chips without frequency-select bits (ircfRegister empty): the speeds
    // their configuration alone gives the internal oscillator, and the
    // configuration setting that picks among them (IOSCFS) when there are
    // two. No register line sets them.
    std::vector<int> configuredHz{};
    std::string_view speedSetting{};
};

// Every family, in table order.
const std::vector<OscillatorFamily>& OscillatorFamilies();

// The family of a chip (upper case, as 16F1947): the first row that matches
// its name, or that of its F chip for an LF or HV chip; null when none does.
const OscillatorFamily* FindOscillatorFamily(const std::string& chipName);

}  // namespace pinforge::clock
