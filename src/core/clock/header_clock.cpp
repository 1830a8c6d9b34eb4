// The internal oscillator's lines of the header's general section.

#include "core/clock/internal_clock.h"
#include "core/header_sections.h"

namespace pinforge::header {

void WriteInternalClockLines(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    const int index = options.oscSpeedIndex;
    if (!options.internalOscillator || index < 0 || index >= static_cast<int>(kOscSpeedItems.size())) return;
    const std::string& item = kOscSpeedItems[index];
    const std::string value = item.substr(0, item.find(' '));
    // 3.58 MHz is a crystal's speed; no internal oscillator reaches it.
    if (value.find('.') != std::string::npos) return;
    const auto setting = clock::InternalSettingForMhz(options.chipName, profile, std::stoi(value));
    if (!setting) return;
    for (auto& line : clock::InternalClockLines(options.chipName, profile, *setting)) out.push_back(line);
}

}  // namespace pinforge::header
