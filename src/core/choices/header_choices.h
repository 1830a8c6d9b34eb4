#pragma once
// The choices of the command line and the set-up files, applied to the
// state chip selection leaves as clicking the controls would. Every choice stands
// for a control of the window (a box, a button, a list item) and is checked
// against what the window offers for the chip: a pull-up port whose group is
// hidden, a pin the chip lacks, an item not in a list or a hidden resolution
// button is refused with a message that says what the chip does offer.

#include <optional>
#include <string>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/choices/chip_offer.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"

namespace pinforge {

// The command line's choices, as given (texts are checked when applied).
// Lists are comma-separated; keywords and names are matched ignoring case.
struct HeaderChoices {
    std::optional<std::string> osc;        // "20", "3.58": "Oscillator Speed" with that item
    bool internal = false;                 // "Internal Oscillator" (with osc: a speed it reaches)
    bool bootloader = false;               // "Using Bootloader"
    std::vector<std::string> pullups;      // "PORTB=enabled": the port's box and its radio pair
    std::optional<std::string> latches;    // "RB0,RB1" or "none": "Individual Latches" and its ticks
    std::vector<std::string> ports;        // "PORTB=out,high": every pin the chip has on the port
    std::vector<std::string> pins;         // "PORTB.3=in": one pin; applied after `ports`
    bool allDigital = false;               // "All Analog Ports to Digital"
    bool comparatorsOff = false;           // "All Comparator Ports to Digital"
    std::optional<std::string> adc;        // "defines" or "registers": "Configure Built-In ADC" and the style
    std::optional<std::string> adcBits;    // "8", "10", "12" (with "defines")
    std::optional<std::string> adcClock;   // "011": the PBP clock item by its code (with "defines")
    std::optional<std::string> adcSample;  // "50" (with "defines")
    std::optional<std::string> analog;     // "AN0,AN3" or "none": check-list ticks (with "registers")
    std::optional<std::string> adcConfig;  // "0110": configuration code (with "registers")
    std::optional<std::string> channel;    // "101": "Channel Select" with that code
    std::optional<std::string> clockCode;  // "011": the register "Clock Source" with that code
    std::optional<std::string> adcOn;      // "on" or "off": "ADC Initial State"
    std::optional<std::string> justify;    // "left" or "right": "Justification"
    bool noMerge = false;                  // with "registers": as if the ADC page were not on show
    // "[PORT:]BAUD[,9bit][,tx-only|rx-only][,clear-overrun]": a serial page's
    // "Configure Serial Port" with those settings; PORT 1 or 2 (default 1).
    std::vector<std::string> serial;
    bool config = false;                   // "Write Configuration" on the Config page
    std::vector<std::string> configSettings;  // "FOSC=HS": a row's drop-down; the others stay erased
};

// Applies `choices` to the state chip selection left (`options` from
// OptionsAfterChipSelection, `ports` as SelectChip left it), or to a state
// that earlier choices reached, as clicking the controls would: an ADC
// choice without --adc takes the style the state has, a list of latches or
// analog pins sets every item's tick. The port choices are written into the store as the Ports
// page saves its rows. Gives nothing on success, else the message for the
// first refused choice (then `options` and `ports` may be partly changed).
std::optional<std::string> ApplyHeaderChoices(const HeaderChoices& choices, const ChipOffer& offer,
                                              const ChipProfile& profile, HeaderOptions& options,
                                              PortStore& ports);

}  // namespace pinforge
