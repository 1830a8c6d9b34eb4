#pragma once
// Writes the PBP set-up header from the chip profile, the port store and the
// state of the option controls.

#include <string>
#include <vector>

#include "core/chip_profile.h"
#include "core/port_store.h"
#include "core/record_decoder.h"

namespace pinforge {

// The items of "Oscillator Speed", in list order.
extern const std::vector<std::string> kOscSpeedItems;
inline constexpr int kDefaultOscSpeedIndex = 1;  // "4 MHz"

// "1" for a set flag, "0" for a clear one.
inline const char* BitDigit(bool flag) { return flag ? "1" : "0"; }

// The state of every control the header reads. Texts are the selected item's
// text, empty when a list has no selection; indexes are -1 then.
struct HeaderOptions {
    // General tab.
    bool oscSpeed = false;
    int oscSpeedIndex = kDefaultOscSpeedIndex;
    bool bootloader = false;
    bool portAPullups = false, portAEnabled = false;
    bool portBPullups = false, portBEnabled = false;
    bool gpioPullups = false, gpioEnabled = false;
    bool pullUpLatches = false;
    struct LatchItem { std::string text; bool ticked = false; };
    std::vector<LatchItem> latchItems;       // chklstPullUpLatches, in order

    // ADC tab.
    bool adcTabVisible = false;              // the ADC tab is in the tab row
    bool adcTabOnShow = false;               // the ADC page is the current page
    bool configureAdc = false;               // "Configure Built-In ADC"
    bool pbpDefines = true;                  // "PBP Defines" selected
    bool setRegistersDirectly = false;       // "Set Registers Directly" selected
    AdcResolution resolution = AdcResolution::Bits8;
    int pbpClockIndex = -1;                  // cmbPBPADCClockSource position
    std::string sampleTime = "50";           // cmbPBPADCSampleTime text
    std::vector<bool> analogTicks;           // chklstADCConfigA, item order
    std::string adcConfigText;               // cmbADCConfigA
    bool channelSelect = false;
    std::string channelText;                 // cmbADCChannelSelect
    bool mpasmClock = false;
    std::string mpasmClockText;              // cmbMPASMADCClockSource
    bool adcInitialState = false;            // chkADON
    std::string adcOnText = "On";            // cmbADCOn
    bool justification = false;
    bool justifyLeft = true;
    bool adcAllAnalog = false;               // "All Analog Ports to Digital"

    // Comparator tab.
    bool compAllAnalog = false;              // "All Comparator Ports to Digital"
};

// The header lines, in the order: general section, ADC set-up, ports,
// comparator lines, analog-off lines, register merge.
std::vector<std::string> GenerateHeader(const ChipProfile& profile, const PortStore& ports,
                                        const HeaderOptions& options);

}  // namespace pinforge
