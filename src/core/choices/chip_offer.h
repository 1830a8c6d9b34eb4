#pragma once
// What the window offers for the chip just selected (which pages, lists and
// boxes), and the option state it shows right after chip selection.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/chip/record_decoder.h"
#include "core/chip/serial_ports.h"
#include "core/choices/adc_offer.h"
#include "core/choices/chip_selection.h"
#include "core/choices/header_options.h"
#include "core/choices/pullup_offer.h"

namespace pinforge {

// What the window offers for the chip just selected: the window shows its
// pages and boxes from this alone.
struct ChipOffer {
    std::string chipName;          // upper case, as chip selection used it
    std::vector<std::string> infoLines;  // the General page's facts, in order
    bool adcPage = false;          // the "ADC" tab is in the tab row
    bool adcSetup = false;         // ... with "Configure Built-In ADC" (the chip has a converter)
    bool comparatorPage = false;   // the "Comparator" tab is in the tab row
    // "USART", "USART1", "USART2" (by SerialPage) in the tab row, and the
    // port behind each page shown.
    std::array<bool, kSerialPageCount> serialPages{};
    std::vector<SerialPort> serialPorts;
    ResolutionButtons resolution;  // "12 bit" and "10 bit" shown or hidden
    bool justification = false;    // chkJustification shown
    PullupPanel pullups;
    std::vector<std::string> portTabs;  // the Ports page's tabs
    AdcTabContent adc;                  // the ADC page's lists
    ChipConfig configuration;           // the Config page's rows; empty: the chip has none
    std::optional<std::string> configurationError;  // the configuration-bits file could not be read
    std::optional<std::string> pinDataError;        // the pin data file could not be read: no pin is claimed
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

}  // namespace pinforge
