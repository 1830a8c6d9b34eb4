#pragma once
// The choices of the command line and the set-up files as given, one field
// per row of the choice table (choice_table.h); texts are checked when
// applied (header_choices.h).

#include <optional>
#include <string>
#include <vector>

namespace pinforge {

// The choices as given.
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

}  // namespace pinforge
