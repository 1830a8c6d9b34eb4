#include "core/chip/osc_speeds.h"
#include "core/text/ascii.h"

#include <cctype>

namespace pinforge {

namespace {

bool Valid(int index) { return index >= 0 && index < static_cast<int>(OscSpeeds().size()); }


}  // namespace

const std::vector<OscSpeed>& OscSpeeds() {
    // PBP's OSC 3 stands for the 3.579545 MHz colour-burst crystal.
    static const std::vector<OscSpeed> speeds = {
        {"3.58 MHz", 3.58, "3"}, {"4 MHz", 4, "4"},   {"8 MHz", 8, "8"},   {"10 MHz", 10, "10"},
        {"12 MHz", 12, "12"},    {"16 MHz", 16, "16"}, {"20 MHz", 20, "20"}, {"24 MHz", 24, "24"},
        {"25 MHz", 25, "25"},    {"32 MHz", 32, "32"}, {"33 MHz", 33, "33"}, {"40 MHz", 40, "40"},
        {"48 MHz", 48, "48"},    {"64 MHz", 64, "64"}};
    return speeds;
}

const std::vector<std::string> kOscSpeedItems = [] {
    std::vector<std::string> items;
    for (const OscSpeed& speed : OscSpeeds()) items.emplace_back(speed.text);
    return items;
}();

double OscSpeedMhz(int index) { return Valid(index) ? OscSpeeds()[static_cast<std::size_t>(index)].mhz : 0; }

std::optional<int> OscSpeedWholeMhz(int index) {
    if (!Valid(index) || index == 0) return std::nullopt;
    return static_cast<int>(OscSpeeds()[static_cast<std::size_t>(index)].mhz);
}

std::string OscSpeedPbpValue(int index) {
    return Valid(index) ? OscSpeeds()[static_cast<std::size_t>(index)].pbpValue : "";
}

std::optional<int> FindOscSpeed(const std::string& text) {
    std::string key = ToLowerAscii(text);
    const auto first = key.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    key = key.substr(first, key.find_last_not_of(" \t") - first + 1);
    for (int i = 0; Valid(i); ++i) {
        const std::string item = ToLowerAscii(OscSpeeds()[static_cast<std::size_t>(i)].text);
        if (key == item || key == item.substr(0, item.find(' '))) return i;
    }
    return std::nullopt;
}

}  // namespace pinforge
