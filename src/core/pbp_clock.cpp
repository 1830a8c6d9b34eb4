#include "core/pbp_clock.h"

#include "core/header_generator.h"

namespace pinforge {

PbpClock PbpClockFor(bool oscSpeed, int oscSpeedIndex) {
    PbpClock clock;
    if (!oscSpeed || oscSpeedIndex < 0 || oscSpeedIndex >= static_cast<int>(kOscSpeedItems.size())) return clock;
    clock.fromOscSpeed = true;
    clock.text = kOscSpeedItems[oscSpeedIndex];
    if (oscSpeedIndex == 0) {
        clock.hz = 3579545;
    } else {
        const std::string mhz = clock.text.substr(0, clock.text.find(' '));
        clock.hz = std::stol(mhz) * 1000000L;
    }
    return clock;
}

PbpClock PbpClockFor(const HeaderOptions& options) {
    return PbpClockFor(options.oscSpeed, options.oscSpeedIndex);
}

}  // namespace pinforge
