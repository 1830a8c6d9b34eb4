#pragma once
// The state of every choice the header reads, as one plain value that the
// window, the command line and the set-up files fill alike.

#include <array>
#include <string>
#include <vector>

#include "core/chip/osc_speeds.h"
#include "core/chip/record_decoder.h"
#include "core/choices/config_choices.h"
#include "core/choices/serial_options.h"
#include "core/chip/serial_ports.h"

namespace pinforge {

// The items of the PBP sample-time list: kSampleTimeMin ... kSampleTimeMax
// microseconds in decimal, with kDefaultSampleTime selected at start.
inline constexpr int kSampleTimeMin = 0;
inline constexpr int kSampleTimeMax = 500;
inline constexpr const char* kDefaultSampleTime = "50";

// "1" for a set flag, "0" for a clear one.
inline const char* BitDigit(bool flag) { return flag ? "1" : "0"; }

// The state of every control the header reads, as a plain value so that the
// window and the command line fill the same thing. Texts are the selected
// item's text, empty when a list has no selection; indexes are -1 then. The
// defaults are the controls' state right after start-up.
struct HeaderOptions {
    // --- General tab ---
    bool oscSpeed = false;                   // chkOscSpeed "Oscillator Speed"
    int oscSpeedIndex = kDefaultOscSpeedIndex;  // cmbOscSpeed, into kOscSpeedItems
    // chkInternalOsc "Internal Oscillator": with "Oscillator Speed" the
    // oscillator select lines follow DEFINE OSC. They depend on the chip's
    // family, hence its name (the chip list's entry, upper case).
    bool internalOscillator = false;
    std::string chipName;
    bool bootloader = false;                 // chkBootloader "Using Bootloader"
    // The pull-up boxes and the "Enabled" button of each pair, by
    // PullupPort (chkPortAPullUps and rdoPortAPullupsEnabled, then PORTB's
    // and GPIO's); a pair with neither button selected counts as
    // "Disabled", so only Enabled is kept.
    struct PortPullups {
        bool box = false;
        bool enabled = false;
    };
    std::array<PortPullups, kPullupPortCount> pullups{};
    bool pullUpLatches = false;              // chkPullUpLatches "Individual Latches"
    struct LatchItem { std::string text; bool ticked = false; };
    std::vector<LatchItem> latchItems;       // chklstPullUpLatches ("RB7", ...), in order

    // --- ADC tab ---
    bool adcTabVisible = false;              // tabADC is in the tab row
    bool adcTabOnShow = false;               // tabADC is the current page (the merge runs)
    bool configureAdc = false;               // chkConfigureADC "Configure Built-In ADC"
    bool pbpDefines = true;                  // rdoUsePBPAdcDefines "PBP Defines" selected
    bool setRegistersDirectly = false;       // rdoSetADCRegistersDirectly selected
    AdcResolution resolution = AdcResolution::Bits8;  // the checked resolution button, None if none
    int pbpClockIndex = -1;                  // cmbPBPADCClockSource position; -1 writes no ADC_CLOCK
    std::string sampleTime = kDefaultSampleTime;  // cmbPBPADCSampleTime text
    // chklstADCConfigA ticks, in item order, parallel to the profile's
    // AnalogSelectList; an item past the end of this list counts as unticked.
    std::vector<bool> analogTicks;
    std::string adcConfigText;               // cmbADCConfigA, as "0110 (6)"
    bool channelSelect = false;              // chkADCChannelSelect "Channel Select"
    std::string channelText;                 // cmbADCChannelSelect, as "101 (5)"
    bool mpasmClock = false;                 // chkADCMPASMClockSource "Clock Source"
    std::string mpasmClockText;              // cmbMPASMADCClockSource, as "011 = FRC"
    bool adcInitialState = false;            // chkADON "ADC Initial State"
    std::string adcOnText = "On";            // cmbADCOn: "On" or "Off"
    bool justification = false;              // chkJustification "Justification"
    bool justifyLeft = true;                 // rdoADCJustifyLeft "Left" selected
    bool adcAllAnalog = false;               // chkADCAllAnalog "All Analog Ports to Digital"

    // --- Comparator tab ---
    bool compAllAnalog = false;              // chkCompAllAnalog "All Comparator Ports to Digital"

    // --- Serial pages, indexed by SerialPage: "USART", "USART1", "USART2" ---
    std::array<SerialPageOptions, kSerialPageCount> serial{};

    // --- Config page ---
    bool writeConfiguration = false;         // chkWriteConfiguration "Write Configuration"
    ChipConfig configuration;                // the chip's words and settings (the page's rows)
    ConfigChoices configChoices;             // each row's drop-down, parallel to configuration.settings
};

}  // namespace pinforge
