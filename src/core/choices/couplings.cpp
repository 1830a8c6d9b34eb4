#include "core/choices/couplings.h"

namespace pinforge {

AnalogBoxes SetAnalogBox(AnalogBoxes before, AnalogBox box, bool ticked) {
    AnalogBoxes after = before;
    switch (box) {
    case AnalogBox::ConfigureAdc:
        if (before.configureAdc == ticked) return before;
        after.configureAdc = ticked;
        // Ticked, it unticks the all-analog box and leaves the comparators
        // alone; unticked, it ticks the all-analog box, which ticks the
        // comparator box (a change of the all-analog box only).
        if (ticked) after.adcAllAnalog = false;
        else if (!before.adcAllAnalog) after.adcAllAnalog = after.compAllAnalog = true;
        return after;
    case AnalogBox::AdcAllAnalog:
        if (before.adcAllAnalog == ticked) return before;
        after.adcAllAnalog = ticked;
        if (ticked) {
            after.configureAdc = false;
            after.compAllAnalog = true;
        } else if (!before.configureAdc) {
            // Unticked by the user. Ticking "Configure Built-In ADC" unticks it
            // too, and then the comparators stay as they are.
            after.compAllAnalog = false;
        }
        return after;
    case AnalogBox::CompAllAnalog:
        if (before.compAllAnalog == ticked) return before;
        after.compAllAnalog = ticked;
        // The all-analog box follows; what it then does to the comparator
        // box is done already.
        if (!before.configureAdc) after.adcAllAnalog = ticked;
        return after;
    }
    return after;
}

AnalogBoxes AnalogBoxesOf(const HeaderOptions& options) {
    return {options.configureAdc, options.adcAllAnalog, options.compAllAnalog};
}

void SetAnalogBoxes(HeaderOptions& options, const AnalogBoxes& boxes) {
    options.configureAdc = boxes.configureAdc;
    options.adcAllAnalog = boxes.adcAllAnalog;
    options.compAllAnalog = boxes.compAllAnalog;
}

}  // namespace pinforge
