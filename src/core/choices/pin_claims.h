#pragma once
// What every pin of the chip does under the choices, and the pins that a
// peripheral holds whatever the Ports page says. The window's Pins and
// Ports pages, the header and the warnings all go by this one model:
//
// - a configured serial port claims its receive and transmit pins: the
//   header writes their analog selects digital (also when the converter is
//   not configured) and their directions as the family's data sheet asks
//   (serial_pin_rules.h);
// - the oscillator option of the Config page claims OSC1 and OSC2 as the
//   option uses them: a crystal both, an external clock or RC network OSC1
//   (and OSC2 where the option or CLKOUTEN puts the clock out on it), the
//   internal oscillator none (OSC2 where it gives the clock out). The Config
//   page counts while "Write Configuration" is ticked, since only then does
//   the header choose the words; "Internal Oscillator" picks its option too;
// - MCLR claims its pin while the written MCLRE option makes it the reset
//   input.
// The pins come from the pin data (ChipProfile::Pins); without it no pin
// is claimed.
//
//   for (const PinClaim& c : PinClaims(profile, options)) ...  // RC7: "USART1 receive", input
//   std::vector<PinState> states = PinStates(*profile.Pins, profile, options, ports);  // parallel to pins

#include <optional>
#include <string>
#include <vector>

#include "core/chip/analog_select.h"
#include "core/chip/chip_profile.h"
#include "core/chip/pin_data.h"
#include "core/chip/ports.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"

namespace pinforge {

enum class PinUse { Unused, DigitalInput, DigitalOutput, Analog, Serial, Oscillator, Mclr, Power };

struct PinState {
    PinUse use = PinUse::Unused;
    // What the pin is for, in words: "serial receive (USART1)", "crystal (HS)",
    // "analog AN11", "digital output", "power"; empty for an unused port pin.
    std::string detail;
    bool claimed = false;  // a peripheral holds it: the Ports page shows its row taken
};

struct PinClaim {
    std::string pin;              // "RC7"
    PortPin portPin;              // {PORTC, 7}
    PinUse use = PinUse::Serial;  // Serial, Oscillator or Mclr
    std::string detail;           // as PinState::detail: "serial receive (USART1)"
    std::string owner;            // as the Ports page's row says it: "USART1 receive", "HS crystal (OSC1)"
    // The direction the header writes for the pin: set for a serial pin (by
    // the family's rule), none where the peripheral holds the pin whatever
    // its TRIS bit says (the oscillator, MCLR): the header then writes none.
    std::optional<bool> input;
    bool latchHigh = false;       // an output's latch is set first: a serial line idles high
    std::string why;              // the rule, for tooltips: "SPEN and TRISC<7:6> set (PIC16F87XA data sheet ...)"
    std::optional<AnalogSelectBit> analogSelect;  // the pin's analog select, which the header writes digital
};

// The claims of the choices, in pin order of `chip`: serial pins, then
// oscillator pins, then MCLR, where two peripherals name one pin the first.
std::vector<PinClaim> PinClaims(const ChipPins& chip, const ChipProfile& profile, const HeaderOptions& options);
// The same from the profile's pin data; none without it.
std::vector<PinClaim> PinClaims(const ChipProfile& profile, const HeaderOptions& options);

const PinClaim* FindClaim(const std::vector<PinClaim>& claims, const PortPin& pin);

// Parallel to chip.pins.
std::vector<PinState> PinStates(const ChipPins& chip, const ChipProfile& profile, const HeaderOptions& options,
                                const PortStore& ports);

// The conflicts the user made with the claims, one line each: a claimed pin
// ticked analog on the ADC page, or given a direction on the Ports page that
// the claim overrides (an output on a crystal pin through a whole-port
// choice, an input where the family drives TX). The header is written all
// the same, with the claim's direction and the pin digital. (An output on
// the MCLR pin is the Config page's own warning.)
std::vector<std::string> PinClaimWarnings(const ChipProfile& profile, const HeaderOptions& options,
                                          const PortStore& ports);
// The two kinds, for the pages that show them: the ADC page's ticks, the
// Ports page's directions.
std::vector<std::string> AnalogClaimWarnings(const ChipProfile& profile, const HeaderOptions& options);
std::vector<std::string> PortClaimWarnings(const ChipProfile& profile, const HeaderOptions& options,
                                           const PortStore& ports);

// Why no pin is claimed though the choices would claim some (a serial port
// configured, the Config page's words written, "Internal Oscillator"): the
// pin data could not be read. The tools say it with each header; the
// window says it once.
std::optional<std::string> PinDataWarning(const std::optional<std::string>& pinDataError,
                                          const HeaderOptions& options);

// Whether the check-list item writing `bitRef` is ticked under the choices,
// with "Set Registers Directly" configured: the header writes the item.
bool AnalogItemWritten(const ChipProfile& profile, const HeaderOptions& options, const std::string& bitRef,
                       bool* ticked = nullptr);

}  // namespace pinforge
