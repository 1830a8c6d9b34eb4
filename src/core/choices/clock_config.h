#pragma once
// Where "Internal Oscillator" meets the oscillator setting of the chip's
// configuration words: the internal oscillator only runs the chip when the
// oscillator setting (FOSC, OSC) lets it, so ticking the box pre-selects an
// internal option, choosing an internal option on the Config page ticks the
// box (and another option unticks it), and a state where the two disagree
// gets a warning line. Nothing is refused: the user may know better.

#include <optional>
#include <string>
#include <vector>

#include "core/choices/config_choices.h"

namespace pinforge::clock {

// Whether the chosen option of the oscillator setting runs the internal
// oscillator; none when the chip has no oscillator setting.
std::optional<bool> ChoiceRunsInternalOscillator(const ChipConfig& config, const ConfigChoices& choices);

// The option "Internal Oscillator" pre-selects in the oscillator setting:
// none when the current choice already runs the internal oscillator or the
// setting has no internal option. The first internal option without a PLL of
// its own (the header's lines set the internal oscillator's PLL), else the
// first internal option.
std::optional<int> InternalOptionToChoose(const ChipConfig& config, const ConfigChoices& choices);

// Pre-selects that option (ticking "Internal Oscillator"); true when a
// choice changed.
bool ChooseInternalOption(const ChipConfig& config, ConfigChoices& choices);

// The warning when "Internal Oscillator" and the oscillator setting
// disagree: the box ticked while the setting runs a crystal or an external
// clock; or, on a chip whose oscillator speed the header's lines set, the
// setting running the internal oscillator while the box (offered) is not
// ticked. `registerSpeed`: the chip's internal speeds are set by OSCCON.
std::optional<std::string> InternalOscillatorMismatch(const ChipConfig& config, const ConfigChoices& choices,
                                                      bool internalOffered, bool internalTicked,
                                                      bool registerSpeed);

// On the chips whose configuration alone picks the internal oscillator's
// speed (IOSCFS: 4 or 8 MHz), the option of that setting whose description
// gives `mhz` ("8 MHz", "8 MHz INTOSC Speed"); none when the chip has no such
// setting, no option gives that speed, or it is chosen already.
std::optional<int> SpeedOptionToChoose(const std::string& chipName, const ChipConfig& config,
                                       const ConfigChoices& choices, int mhz);
// Pre-selects it; true when a choice changed.
bool ChooseSpeedOption(const std::string& chipName, const ChipConfig& config, ConfigChoices& choices, int mhz);

// What ticking "Internal Oscillator" pre-selects, in the window and for
// --internal alike: an internal option of the oscillator setting, then, when
// the speed `mhz` is known, the speed option that gives it. True when a
// choice changed.
bool ChooseForInternalOscillator(const std::string& chipName, const ChipConfig& config, ConfigChoices& choices,
                                 std::optional<int> mhz);

// The warning when "Internal Oscillator" is ticked with a speed that the
// chosen speed option does not give (IOSCFS = 4MHZ under 8 MHz).
std::optional<std::string> InternalSpeedMismatch(const std::string& chipName, const ChipConfig& config,
                                                 const ConfigChoices& choices, bool internalTicked,
                                                 std::optional<int> mhz);

// Both warnings above, in the order the window shows them: the oscillator
// setting against the box, then the speed option against the speed.
std::vector<std::string> InternalClockWarnings(const std::string& chipName, const ChipConfig& config,
                                               const ConfigChoices& choices, bool internalOffered,
                                               bool internalTicked, std::optional<int> mhz);

// The crystal option "Oscillator Speed" pre-selects when the configuration
// words are written and the internal oscillator is not used: the first
// crystal option without a PLL whose range holds `mhz` (LP, XT, HS), else
// the first crystal option with a PLL whose crystal range holds a quarter of
// it (HSPLL). None when the chosen option already runs a crystal at that
// speed, or no option fits.
std::optional<int> CrystalOptionToChoose(const ChipConfig& config, const ConfigChoices& choices, double mhz);
// Pre-selects it; true when a choice changed.
bool ChooseCrystalForSpeed(const ChipConfig& config, ConfigChoices& choices, double mhz);

}  // namespace pinforge::clock
