#pragma once
// What the General tab's pull-up panel offers for the selected chip, and the
// developer's pull-up report, both read from the chip profile.

#include <array>
#include <string>
#include <vector>

#include "core/chip/chip_profile.h"

namespace pinforge {

struct PullupPanel {
    bool showGroup = false;    // grpPullups: some port-wide bit or latch bit
    // chkPullUpLatches; the latch list itself is shown only while that box
    // is ticked (and never when this is false).
    bool showLatches = false;
    std::vector<std::string> latchItems;  // "RA7".."RA0" for WPUA bits, then "RB7".."RB0"
    // grpPortAPullups, grpPortBPullups, grpGPIOPullups by PullupPort: the
    // chip has either bit of the port.
    std::array<bool, kPullupPortCount> showPort{};
};

PullupPanel ComputePullupPanel(const ChipProfile& profile);

// One line per present port-wide bit, name and reference ("RBPU OPTION_REG.7"),
// in the order RBPU, nRBPU, RAPU, nRAPU, GPPU, nGPPU; then "WPUA[]" and
// "WPUB[]" for chips with latch bits.
std::vector<std::string> PullupReport(const ChipProfile& profile);

}  // namespace pinforge
