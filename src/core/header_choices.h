#pragma once
// The option state the window shows right after a chip has been selected,
// and the command line's choices applied on top of it. Every choice stands
// for a control of the window (a box, a button, a list item) and is checked
// against what the window offers for the chip: a pull-up port whose group is
// hidden, a pin the chip lacks, an item not in a list or a hidden resolution
// button is refused with a message that says what the chip does offer.

#include <optional>
#include <string>
#include <vector>

#include "core/adc_tab.h"
#include "core/chip_database.h"
#include "core/chip_profile.h"
#include "core/chip_selection.h"
#include "core/header_generator.h"
#include "core/port_store.h"
#include "core/pullup_panel.h"
#include "core/record_decoder.h"

namespace pinforge {

// What the window offers for the chip just selected.
struct ChipOffer {
    std::string chipName;          // upper case, as chip selection used it
    bool adcPage = false;          // the "ADC" tab is in the tab row
    bool adcSetup = false;         // ... with "Configure Built-In ADC" (the chip has a converter)
    bool comparatorPage = false;   // the "Comparator" tab is in the tab row
    ResolutionButtons resolution;  // "12 bit" and "10 bit" shown or hidden
    bool justification = false;    // chkJustification shown
    PullupPanel pullups;
    std::vector<std::string> portTabs;  // the Ports page's tabs
    AdcTabContent adc;                  // the ADC page's lists
    ChipConfig configuration;           // the Config page's rows; empty: the chip has none
    std::optional<std::string> configurationError;  // the configuration-bits file could not be read
    // "Internal Oscillator": the speed list's items (into kOscSpeedItems)
    // that the chip's internal oscillator reaches; empty hides the box.
    std::vector<int> internalSpeeds;
};

ChipOffer OfferAfterChipSelection(const ChipSelection& selection, const ChipProfile& profile);

// The controls' state right after chip selection, for a window that has
// just started: nothing ticked, "4 MHz", "PBP Defines", sample time 50, the
// resolution that the "ADC_BITS:" rule leaves from "8 bit", entry 0 of every
// list, the latch items unticked, the General page on show.
HeaderOptions OptionsAfterChipSelection(const ChipSelection& selection, const ChipProfile& profile);
// The same from the chip's offer, for a caller that holds it already.
HeaderOptions OptionsAfterChipSelection(const std::string& chipName, const ChipOffer& offer);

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

// A chip selected as the chip list selects it, for tools without a window.
struct SelectedChip {
    std::string name;  // the chip list's entry
    ChipProfile profile;
    PortStore ports;
    ChipSelection selection;
    std::optional<std::string> error;  // unknown chip, unreadable database, no record
};
// `withConfiguration` false leaves the configuration words unread (a header
// without choices of the Config page does not show them).
void SelectChipByName(const std::string& databasePath, const std::string& chipName, SelectedChip& out,
                      bool withConfiguration = true);

// The chip list's entry for `name`, ignoring case and a leading "PIC".
std::optional<std::string> FindListedChip(const std::vector<std::string>& names, const std::string& name);

// Lines for the output, or the message that says why there are none.
struct CommandResult {
    std::vector<std::string> lines;
    std::optional<std::string> error;
    // Said beside the lines, not instead of them (a clock above the chip's
    // Max Speed).
    std::vector<std::string> warnings;
};

// The chip names of the database, in order.
CommandResult ListChips(const std::string& databasePath);
// The info pane's lines for the chip.
CommandResult ChipInfo(const std::string& databasePath, const std::string& chipName);
// The header the window writes on "Configure" for the chip with these
// choices made right after selecting it.
CommandResult HeaderForChoices(const std::string& databasePath, const std::string& chipName,
                               const HeaderChoices& choices);

}  // namespace pinforge
