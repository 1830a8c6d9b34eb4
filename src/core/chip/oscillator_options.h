#pragma once
// What each option of a chip's oscillator setting asks of the board: the
// internal oscillator, a crystal (in which frequency range), an external
// clock or an RC network. The Config page warns from it when "Oscillator
// Speed" does not fit the crystal mode, and "Internal Oscillator" on the
// General page finds the options that run the internal oscillator by it.
//
//   const int s = OscillatorSettingIndex(config);          // FOSC, OSC, FEXTOSC; -1: none
//   for (int o : InternalOscillatorOptions(config)) ...    // indexes into settings[s].options
//   const OscillatorMode m = DescribeOscillatorOption(config, settings[s].options[o]);
//   if (m.source == ClockSource::Crystal && !m.pll && !m.Accepts(20.0)) ... // 20 MHz will not run
//
// The source comes from the option's name and description: names with INT
// or IRC, or a description that starts "Internal" or names INTOSC/INTRC, run
// the internal oscillator; names that start LP, XT or HS a crystal (or
// resonator); EC an external clock; RC (EXTRC, RCIO) an RC network. The
// frequency range comes from the description where it gives one ("(0.5-4
// MHz)", "16 MHz - 25 MHz", "4MHz to 16MHz", "DC - 160 kHz", "> 16 MHz",
// "<500 kHz", "above 4 MHz"); a crystal mode whose description gives none
// takes the datasheets' figures: LP up to 200 kHz, XT 100 kHz to 4 MHz, HS
// above 4 MHz up to 20 MHz (25 MHz on PIC18). A PLL option (its name or
// description says PLL) multiplies the crystal, so its clock says nothing
// about the crystal's range: `pll` is set and the range is the crystal's.

#include <optional>
#include <string>
#include <vector>

#include "core/chip/config_bits.h"

namespace pinforge {

enum class ClockSource { Internal, Crystal, ExternalClock, ExternalRC, Other };

struct OscillatorMode {
    ClockSource source = ClockSource::Other;
    std::string mode;             // "LP", "XT", "HS" for a crystal; else empty
    bool pll = false;             // the option feeds a PLL
    std::optional<double> minMHz; // lowest frequency, none: no lower bound known
    bool minExclusive = false;    // "above 4 MHz": 4 itself is out
    std::optional<double> maxMHz; // highest frequency, none: no upper bound known
    bool maxExclusive = false;    // "<500 kHz": 0.5 itself is out

    bool Accepts(double mhz) const;
    bool IsAbove(double mhz) const;  // mhz is past the upper bound
    bool IsBelow(double mhz) const;  // mhz is under the lower bound
    // "up to 4 MHz", "over 4 MHz up to 20 MHz", "of 100 kHz to 4 MHz", "below 500 kHz".
    std::string RangeText() const;
};

// The index of the chip's oscillator setting (FOSC, else OSC, else FEXTOSC); -1 if none.
int OscillatorSettingIndex(const ChipConfig& config);

OscillatorMode DescribeOscillatorOption(const ChipConfig& config, const ConfigOption& option);

// The options of the oscillator setting that run the internal oscillator,
// in option order; empty when the chip has no oscillator setting.
std::vector<int> InternalOscillatorOptions(const ChipConfig& config);

// The frequency range a description gives, for tests: fills min/max of `mode`.
void ReadFrequencyRange(const std::string& description, OscillatorMode& mode);

}  // namespace pinforge
