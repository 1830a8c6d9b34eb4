#include "core/chip/oscillator_options.h"
#include "core/text/ascii.h"

#include <cctype>
#include <cstdio>

namespace pinforge {

namespace {



struct FrequencyFigure {
    double mhz = 0;
    bool hasUnit = false;
    std::size_t start = 0, end = 0;
};

// The numbers of a description with their units (kHz, MHz; "DC" is 0).
std::vector<FrequencyFigure> Numbers(const std::string& text) {
    std::vector<FrequencyFigure> numbers;
    const std::string upper = ToUpperAscii(text);
    std::size_t i = 0;
    while (i < text.size()) {
        FrequencyFigure n;
        n.start = i;
        if (upper.compare(i, 2, "DC") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))) &&
            (i + 2 >= text.size() || !std::isalnum(static_cast<unsigned char>(text[i + 2])))) {
            n.end = i + 2;
            n.hasUnit = false;
            numbers.push_back(n);
            i += 2;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(text[i])) ||
            (i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '.'))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
        double value = 0;
        if (std::sscanf(text.substr(i, j - i).c_str(), "%lf", &value) != 1) {
            i = j;
            continue;
        }
        std::size_t k = j;
        while (k < text.size() && text[k] == ' ') ++k;
        if (upper.compare(k, 3, "MHZ") == 0) {
            n.mhz = value;
            n.hasUnit = true;
            k += 3;
        } else if (upper.compare(k, 3, "KHZ") == 0) {
            n.mhz = value / 1000.0;
            n.hasUnit = true;
            k += 3;
        } else {
            n.mhz = value;
            k = j;
        }
        n.end = k;
        numbers.push_back(n);
        i = k;
    }
    return numbers;
}

std::string Trimmed(const std::string& text) {
    std::size_t a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    return text.substr(a, b - a);
}

std::string MHzText(double mhz) {
    char text[32];
    if (mhz < 1.0) std::snprintf(text, sizeof text, "%g kHz", mhz * 1000.0);
    else std::snprintf(text, sizeof text, "%g MHz", mhz);
    return text;
}

bool IsInternal(const std::string& name, const std::string& description) {
    const std::string n = ToUpperAscii(name), d = ToUpperAscii(description);
    return Contains(n, "INT") || Contains(n, "IRC") || d.starts_with("INTERNAL") || Contains(d, "INTOSC") ||
           Contains(d, "INTRC");
}

}  // namespace

void ReadFrequencyRange(const std::string& description, OscillatorMode& mode) {
    const auto numbers = Numbers(description);
    const std::string upper = ToUpperAscii(description);
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        const FrequencyFigure& a = numbers[i];
        const FrequencyFigure& b = numbers[i + 1];
        const std::string between = Trimmed(upper.substr(a.end, b.start - a.end));
        if ((between == "-" || between == "TO") && b.hasUnit) {
            // "0.5-4 MHz": the first number takes the unit of the second.
            double low = a.mhz;
            if (!a.hasUnit) {
                const bool kHz = ToUpperAscii(description.substr(b.end - 3, 3)) == "KHZ";
                low = kHz ? a.mhz / 1000.0 : a.mhz;
            }
            mode.minMHz = low;
            mode.maxMHz = b.mhz;
            return;
        }
    }
    for (const FrequencyFigure& n : numbers) {
        if (!n.hasUnit) continue;
        const std::string before = Trimmed(upper.substr(0, n.start));
        auto endsWith = [&](const char* word) {
            const std::string w = word;
            return before.size() >= w.size() && before.compare(before.size() - w.size(), w.size(), w) == 0;
        };
        if (endsWith(">") || endsWith("ABOVE")) {
            mode.minMHz = n.mhz;
            mode.minExclusive = true;
            return;
        }
        if (endsWith("<") || endsWith("BELOW")) {
            mode.maxMHz = n.mhz;
            mode.maxExclusive = true;
            return;
        }
    }
}

bool OscillatorMode::IsAbove(double mhz) const {
    return maxMHz && (maxExclusive ? mhz >= *maxMHz : mhz > *maxMHz + 1e-9);
}
bool OscillatorMode::IsBelow(double mhz) const {
    return minMHz && (minExclusive ? mhz <= *minMHz : mhz < *minMHz - 1e-9);
}
bool OscillatorMode::Accepts(double mhz) const { return !IsAbove(mhz) && !IsBelow(mhz); }

std::string OscillatorMode::RangeText() const {
    if (minMHz && maxMHz && *minMHz > 0)
        return (minExclusive ? "over " + MHzText(*minMHz) + " up to " : "of " + MHzText(*minMHz) + " to ") +
               MHzText(*maxMHz);
    if (maxMHz) return (maxExclusive ? "below " : "up to ") + MHzText(*maxMHz);
    if (minMHz) return minExclusive ? "over " + MHzText(*minMHz) : "of " + MHzText(*minMHz) + " or more";
    return "of any frequency";
}

int OscillatorSettingIndex(const ChipConfig& config) {
    for (const char* name : {"FOSC", "OSC", "FEXTOSC"})
        for (std::size_t s = 0; s < config.settings.size(); ++s)
            if (config.settings[s].name == name) return static_cast<int>(s);
    return -1;
}

OscillatorMode DescribeOscillatorOption(const ChipConfig& config, const ConfigOption& option) {
    OscillatorMode mode;
    const std::string name = ToUpperAscii(option.name), description = ToUpperAscii(option.description);
    mode.pll = Contains(name, "PLL") || Contains(description, "PLL ENABLED") || Contains(description, "WITH PLL");
    if (IsInternal(option.name, option.description)) {
        mode.source = ClockSource::Internal;
    } else if (name.starts_with("LP") || name.starts_with("XT") || name.starts_with("HS")) {
        mode.source = ClockSource::Crystal;
        mode.mode = name.substr(0, 2);
    } else if (name.starts_with("EC")) {
        mode.source = ClockSource::ExternalClock;
    } else if (Contains(name, "RC")) {
        mode.source = ClockSource::ExternalRC;
    }
    ReadFrequencyRange(option.description, mode);
    if (mode.source == ClockSource::Crystal && !mode.minMHz && !mode.maxMHz) {
        if (mode.mode == "LP") {
            mode.maxMHz = 0.2;
        } else if (mode.mode == "XT") {
            mode.minMHz = 0.1;
            mode.maxMHz = 4.0;
        } else {
            mode.minMHz = 4.0;
            mode.minExclusive = true;
            mode.maxMHz = config.style == ConfigStyle::ConfigDirectives ? 25.0 : 20.0;
        }
    }
    return mode;
}

std::vector<int> InternalOscillatorOptions(const ChipConfig& config) {
    std::vector<int> options;
    const int s = OscillatorSettingIndex(config);
    if (s < 0) return options;
    const ConfigSetting& setting = config.settings[static_cast<std::size_t>(s)];
    for (std::size_t o = 0; o < setting.options.size(); ++o)
        if (DescribeOscillatorOption(config, setting.options[o]).source == ClockSource::Internal)
            options.push_back(static_cast<int>(o));
    return options;
}

}  // namespace pinforge
