#include "core/choices/pbp_clock.h"

#include "core/chip/internal_clock.h"
#include "core/choices/header_options.h"

namespace pinforge {

PbpClock PbpClockFor(bool oscSpeed, int oscSpeedIndex) {
    PbpClock clock;
    if (!oscSpeed || oscSpeedIndex < 0 || oscSpeedIndex >= static_cast<int>(kOscSpeedItems.size())) return clock;
    clock.fromOscSpeed = true;
    clock.text = kOscSpeedItems[oscSpeedIndex];
    const std::optional<int> mhz = clock::ItemMhz(oscSpeedIndex);
    clock.hz = mhz ? *mhz * 1000000L : 3579545;  // the one item that is not whole MHz
    return clock;
}

PbpClock PbpClockFor(const HeaderOptions& options) {
    return PbpClockFor(options.oscSpeed, options.oscSpeedIndex);
}

}  // namespace pinforge
