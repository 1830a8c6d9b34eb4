#include "core/choices/pbp_clock.h"

#include "core/chip/osc_speeds.h"
#include "core/choices/header_options.h"

namespace pinforge {

PbpClock PbpClockFor(bool oscSpeed, int oscSpeedIndex) {
    PbpClock clock;
    if (!oscSpeed || OscSpeedHz(oscSpeedIndex) == 0) return clock;
    clock.fromOscSpeed = true;
    clock.text = kOscSpeedItems[static_cast<std::size_t>(oscSpeedIndex)];
    clock.hz = OscSpeedHz(oscSpeedIndex);
    return clock;
}

PbpClock PbpClockFor(const HeaderOptions& options) {
    return PbpClockFor(options.oscSpeed, options.oscSpeedIndex);
}

}  // namespace pinforge
