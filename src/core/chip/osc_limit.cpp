#include "core/chip/osc_limit.h"

#include <charconv>

#include "core/chip/osc_speeds.h"

namespace pinforge {

namespace {

// "20" for 20, "41.667" for 41.667, without a locale's decimal comma.
std::string MhzText(double mhz) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, mhz);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

bool OscSpeedAboveMax(double maxMhz, int index) { return maxMhz > 0 && OscSpeedMhz(index) > maxMhz; }

std::optional<std::string> OscSpeedWarning(double maxMhz, const std::string& chipName, int index) {
    if (!OscSpeedAboveMax(maxMhz, index)) return std::nullopt;
    return MhzText(OscSpeedMhz(index)) + " MHz is above the " + chipName + "'s Max Speed of " +
           MhzText(maxMhz) + " MHz; the header is written as chosen";
}

}  // namespace pinforge
