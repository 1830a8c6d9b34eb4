#include "core/choices/config_warnings.h"

#include <cctype>
#include <cstdio>

#include "core/chip/oscillator_options.h"

namespace pinforge {

namespace {

// An RC network's highest frequency where the option's description gives
// none: 4 MHz, the RC oscillator's limit in the mid-range data sheets
// (PIC16F87XA, PIC16F628A: "RC oscillator, DC-4 MHz").
constexpr double kRcMaxMHz = 4;

std::string MHz(double mhz) {
    char text[32];
    std::snprintf(text, sizeof text, "%g MHz", mhz);
    return text;
}

int SettingIndex(const ChipConfig& config, const char* name) {
    for (std::size_t s = 0; s < config.settings.size(); ++s)
        if (config.settings[s].name == name) return static_cast<int>(s);
    return -1;
}

int Chosen(const ChipConfig& config, const ConfigChoices& choices, int s) {
    const ConfigSetting& setting = config.settings[static_cast<std::size_t>(s)];
    const int c = static_cast<std::size_t>(s) < choices.size() ? choices[static_cast<std::size_t>(s)] : -1;
    return c >= 0 && c < static_cast<int>(setting.options.size()) ? c : setting.erasedOption;
}

// "RE3", "GP3", "RA5" at a word boundary of a description.
std::optional<PortPin> PinInText(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1]))) continue;
        const char a = text[i], b = text[i + 1], c = text[i + 2];
        const bool endOk = i + 3 >= text.size() || !std::isalnum(static_cast<unsigned char>(text[i + 3]));
        if (!endOk || c < '0' || c > '7') continue;
        if (a == 'R' && b >= 'A' && b <= 'J') return PortPin{PORTA + (b - 'A'), c - '0'};
        if (a == 'G' && b == 'P') return PortPin{GPIO, c - '0'};
    }
    return std::nullopt;
}

bool HasPort(const ChipProfile& profile, int port) {
    for (bool pin : profile.PortPins[static_cast<std::size_t>(port)])
        if (pin) return true;
    return false;
}

}  // namespace

std::optional<double> OscillatorSpeedMHz(const HeaderOptions& options) {
    if (!options.oscSpeed || options.oscSpeedIndex < 0 ||
        options.oscSpeedIndex >= static_cast<int>(kOscSpeedItems.size()))
        return std::nullopt;
    return OscSpeedMhz(options.oscSpeedIndex);
}

std::string PinName(const PortPin& pin) {
    if (pin.port == GPIO) return "GP" + std::to_string(pin.pin);
    return std::string("R") + static_cast<char>('A' + pin.port) + std::to_string(pin.pin);
}

std::optional<PortPin> MclrPin(const ChipConfig& config, const ChipProfile& profile) {
    const int s = SettingIndex(config, "MCLRE");
    if (s < 0) return std::nullopt;
    for (const auto& option : config.settings[static_cast<std::size_t>(s)].options)
        if (auto pin = PinInText(option.description)) return pin;
    if (profile.PortPins[PORTE][3]) return PortPin{PORTE, 3};
    if (HasPort(profile, GPIO)) return PortPin{GPIO, 3};
    if (HasPort(profile, PORTB) && !HasPort(profile, PORTC)) return PortPin{PORTA, 5};
    return PortPin{PORTA, 3};
}

bool MclrIsResetPin(const ChipConfig& config, const ConfigChoices& choices) {
    const int s = SettingIndex(config, "MCLRE");
    if (s < 0) return false;
    const ConfigOption& option = config.settings[static_cast<std::size_t>(s)].options[static_cast<std::size_t>(
        Chosen(config, choices, s))];
    return option.name == "ON" || option.name == "EXTMCLR";
}

std::vector<std::string> ConfigWarnings(const ChipConfig& config, const ConfigChoices& choices,
                                        std::optional<double> oscMHz, const ChipProfile& profile,
                                        const PortStore& ports) {
    std::vector<std::string> warnings;
    const int osc = OscillatorSettingIndex(config);
    if (osc >= 0 && oscMHz) {
        const ConfigSetting& setting = config.settings[static_cast<std::size_t>(osc)];
        const ConfigOption& option = setting.options[static_cast<std::size_t>(Chosen(config, choices, osc))];
        const OscillatorMode mode = DescribeOscillatorOption(config, option);
        if (mode.source == ClockSource::Crystal && !mode.pll && !mode.Accepts(*oscMHz)) {
            std::string fits;
            for (const auto& other : setting.options) {
                const OscillatorMode m = DescribeOscillatorOption(config, other);
                if (m.source == ClockSource::Crystal && !m.pll && m.Accepts(*oscMHz)) {
                    fits = other.name;
                    break;
                }
            }
            std::string line = setting.name + " = " + option.name + " is for crystals " + mode.RangeText() +
                               ", but \"Oscillator Speed\" is " + MHz(*oscMHz);
            line += fits.empty() ? "." : ": " + fits + " is meant for it.";
            warnings.push_back(line);
        } else if (mode.source == ClockSource::ExternalRC && *oscMHz > mode.maxMHz.value_or(kRcMaxMHz)) {
            warnings.push_back(setting.name + " = " + option.name + " runs the chip from an RC network, " +
                               "which reaches " + MHz(mode.maxMHz.value_or(kRcMaxMHz)) +
                               " at most, but \"Oscillator Speed\" is " + MHz(*oscMHz) + ".");
        } else if (mode.source == ClockSource::ExternalClock && profile.MaxMhz > 0 && *oscMHz > profile.MaxMhz) {
            warnings.push_back(setting.name + " = " + option.name + " takes an external clock, but \"Oscillator " +
                               "Speed\" is " + MHz(*oscMHz) + ", above the chip's " + MHz(profile.MaxMhz) + ".");
        }
    }
    const int mclr = SettingIndex(config, "MCLRE");
    if (mclr >= 0 && MclrIsResetPin(config, choices))
        if (const auto pin = MclrPin(config, profile)) {
            const auto p = static_cast<std::size_t>(pin->port), b = static_cast<std::size_t>(pin->pin);
            const std::string& option =
                config.settings[static_cast<std::size_t>(mclr)].options[static_cast<std::size_t>(Chosen(config, choices, mclr))].name;
            if (ports.PortConfigure[p][b] && !ports.PortTris[p][b])
                warnings.push_back("MCLRE = " + option + " makes " + PinName(*pin) +
                                   " the reset pin (MCLR), but the Ports page sets " + PinName(*pin) +
                                   " as an output.");
        }
    return warnings;
}

}  // namespace pinforge
