// The internal oscillator's lines of the header's general section.

#include "core/chip/internal_clock.h"
#include "core/header/header_sections.h"

namespace pinforge::header {

void WriteInternalClockLines(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    // 3.58 MHz is a crystal's speed; no internal oscillator reaches it.
    const std::optional<int> mhz = clock::ItemMhz(options.oscSpeedIndex);
    if (!options.internalOscillator || !mhz) return;
    const auto setting = clock::InternalSettingForMhz(options.chipName, profile, *mhz);
    if (!setting) return;
    for (auto& line : clock::InternalClockLines(options.chipName, profile, *setting)) out.push_back(line);
}

}  // namespace pinforge::header
