#include "core/chip/osc_speeds.h"
#include "core/text/ascii.h"


namespace pinforge {

namespace {

bool Valid(int index) { return index >= 0 && index < static_cast<int>(OscSpeeds().size()); }

}  // namespace

const std::vector<OscSpeed>& OscSpeeds() {
    // PBP's OSC 3 stands for the 3.579545 MHz colour-burst crystal.
    static const std::vector<OscSpeed> speeds = {
        {"3.58 MHz", 3.58, 3579545, "3"},  {"4 MHz", 4, 4000000, "4"},    {"8 MHz", 8, 8000000, "8"},
        {"10 MHz", 10, 10000000, "10"},    {"12 MHz", 12, 12000000, "12"}, {"16 MHz", 16, 16000000, "16"},
        {"20 MHz", 20, 20000000, "20"},    {"24 MHz", 24, 24000000, "24"}, {"25 MHz", 25, 25000000, "25"},
        {"32 MHz", 32, 32000000, "32"},    {"33 MHz", 33, 33000000, "33"}, {"40 MHz", 40, 40000000, "40"},
        {"48 MHz", 48, 48000000, "48"},    {"64 MHz", 64, 64000000, "64"}};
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

long OscSpeedHz(int index) { return Valid(index) ? OscSpeeds()[static_cast<std::size_t>(index)].hz : 0; }

std::string OscSpeedPbpValue(int index) {
    return Valid(index) ? OscSpeeds()[static_cast<std::size_t>(index)].pbpValue : "";
}

std::string OscSpeedValue(int index) {
    if (!Valid(index)) return "";
    const std::string text = OscSpeeds()[static_cast<std::size_t>(index)].text;
    return text.substr(0, text.find(' '));
}

std::vector<std::string> OscSpeedValues() {
    std::vector<std::string> values;
    for (int i = 0; Valid(i); ++i) values.push_back(OscSpeedValue(i));
    return values;
}

std::optional<int> FindOscSpeed(const std::string& text) {
    std::string value = Trim(text);
    const std::string lower = ToLowerAscii(value);
    if (lower.size() > 3 && lower.compare(lower.size() - 3, 3, "mhz") == 0)
        value = Trim(value.substr(0, value.size() - 3));
    for (int i = 0; Valid(i); ++i)
        if (value == OscSpeedValue(i)) return i;
    return std::nullopt;
}

}  // namespace pinforge
