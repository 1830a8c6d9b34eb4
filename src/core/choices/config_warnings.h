#pragma once
// Help where the Config page's choices meet the other pages': the lines the
// page shows under its table. Nothing is refused; the user may know better.
//
// - The crystal: a crystal oscillator option (without PLL) whose frequency
//   range does not hold "Oscillator Speed" (an XT crystal at 20 MHz, or an
//   HS crystal at 4 MHz where XT is meant), with the option that would fit.
// - The MCLR pin: MCLRE chosen as the reset pin while the Ports page makes
//   that pin an output.

#include <optional>
#include <string>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/choices/config_choices.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"

namespace pinforge {

// The pin that MCLR shares: named in the MCLRE options' descriptions ("RE3
// input pin enabled; MCLR disabled", "GP3/MCLR pin function is MCLR"), else
// by the chip's pins as the datasheets place it: RE3 on chips with that pin,
// GP3 on GPIO chips, RA5 on 18-pin chips (ports A and B only), else RA3.
// None when the chip has no MCLRE setting.
std::optional<PortPin> MclrPin(const ChipConfig& config, const ChipProfile& profile);

// Whether the chosen MCLRE option makes the pin the reset input.
bool MclrIsResetPin(const ChipConfig& config, const ConfigChoices& choices);

// "RA5", "GP3".
std::string PinName(const PortPin& pin);

// "Oscillator Speed" in MHz when it is ticked ("3.58 MHz" is 3.58), else none.
std::optional<double> OscillatorSpeedMHz(const HeaderOptions& options);

// The warning lines for the choices. `oscMHz`: "Oscillator Speed" when it is
// ticked, else none. `ports`: the Ports page's store (saved rows).
std::vector<std::string> ConfigWarnings(const ChipConfig& config, const ConfigChoices& choices,
                                        std::optional<double> oscMHz, const ChipProfile& profile,
                                        const PortStore& ports);

}  // namespace pinforge
