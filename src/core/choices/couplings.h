#pragma once
// The three boxes that make pins digital or set up the converter hold one
// another in step: "Configure Built-In ADC" and "All Analog Ports to Digital"
// never stand ticked together, and "All Comparator Ports to Digital" follows
// "All Analog Ports to Digital" while the converter is not configured, and
// stands alone while it is, so that a chip can read its converter with its
// comparators off. The ADC and Comparator pages set their boxes to what this
// gives, and so does the applier of the header's choices.

#include "core/choices/header_options.h"

namespace pinforge {

struct AnalogBoxes {
    bool configureAdc = false;   // "Configure Built-In ADC"
    bool adcAllAnalog = false;   // "All Analog Ports to Digital"
    bool compAllAnalog = false;  // "All Comparator Ports to Digital"

    bool operator==(const AnalogBoxes&) const = default;
};

enum class AnalogBox { ConfigureAdc, AdcAllAnalog, CompAllAnalog };

// The boxes after `box` is set to `ticked` in `before`, by a click or from
// code: every box the change reaches follows. Setting a box to what it holds
// changes nothing.
AnalogBoxes SetAnalogBox(AnalogBoxes before, AnalogBox box, bool ticked);

AnalogBoxes AnalogBoxesOf(const HeaderOptions& options);
void SetAnalogBoxes(HeaderOptions& options, const AnalogBoxes& boxes);

}  // namespace pinforge
