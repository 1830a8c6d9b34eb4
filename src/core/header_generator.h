#pragma once
// Writes the PBP set-up header from the chip profile, the port store and the
// state of the option controls.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/chip_profile.h"
#include "core/config/config_block.h"
#include "core/port_store.h"
#include "core/record_decoder.h"
#include "core/serial/serial_options.h"
#include "core/serial/serial_ports.h"

namespace pinforge {

// The items of "Oscillator Speed", in list order.
extern const std::vector<std::string> kOscSpeedItems;
inline constexpr int kDefaultOscSpeedIndex = 1;  // "4 MHz"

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
    // The pull-up boxes and the "Enabled" button of each pair; a pair with
    // neither button selected counts as "Disabled", so only Enabled is kept.
    bool portAPullups = false, portAEnabled = false;  // chkPortAPullUps, rdoPortAPullupsEnabled
    bool portBPullups = false, portBEnabled = false;  // chkPortBPullUps, rdoPortBPullupsEnabled
    bool gpioPullups = false, gpioEnabled = false;    // chkGPIOPullUps, rdoGPIOPullupsEnabled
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

// The header lines, in the order: the #CONFIG block (when "Write
// Configuration" is ticked and the chip has configuration words), general
// section, serial ports, ADC set-up, the lines that free pins held by another
// function at reset, ports, comparator lines, analog-off lines, register merge.
std::vector<std::string> GenerateHeader(const ChipProfile& profile, const PortStore& ports,
                                        const HeaderOptions& options);

// Whether "All Analog Ports to Digital" writes an analog-off line for the
// chip: it has analog selects, PCFG bits or the like to clear.
bool AllDigitalWritesLines(const ChipProfile& profile);

// Spreads the binary code at the start of a list item ("101 (5)") over a
// group's bits, the code's first digit onto the highest bit: one line
// "BitRef = digit" per digit, highest bit first. A text without a blank gives
// no code; a digit whose bit the chip lacks (Present clear, or past the
// group's width) gives no line.
void DecomposeCode(const std::string& itemText, std::span<const std::string> bitRefs,
                   std::span<const bool> present, std::vector<std::string>& lines);
template <int Width>
void DecomposeCode(const std::string& itemText, const BitGroup<Width>& group,
                   std::vector<std::string>& lines) {
    DecomposeCode(itemText, group.BitRef, group.Present, lines);
}

// Folds the per-bit lines of ANSEL, ADCON0, ADCON1, ADCON2 and ANSELH
// ("ADCON0.3 = 1") into one "R = %bbbbbbbb" line each, appended at the end
// in that order; the line higher up wins where two name the same bit, bits
// without a line are 0. A line whose bit is not one digit 0-7 or whose value
// is not one digit 0 or 1 is left where it stands.
void MergeRegisterLines(std::vector<std::string>& lines);

}  // namespace pinforge
