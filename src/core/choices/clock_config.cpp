#include "core/choices/clock_config.h"

#include <cctype>
#include <utility>

#include "core/chip/internal_clock.h"
#include "core/chip/oscillator_families.h"
#include "core/chip/oscillator_options.h"

namespace pinforge::clock {

namespace {

const ConfigOption* ChosenOscillatorOption(const ChipConfig& config, const ConfigChoices& choices,
                                           int& setting) {
    setting = OscillatorSettingIndex(config);
    if (setting < 0 || static_cast<std::size_t>(setting) >= choices.size()) return nullptr;
    const auto& options = config.settings[static_cast<std::size_t>(setting)].options;
    const int chosen = choices[static_cast<std::size_t>(setting)];
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= options.size()) return nullptr;
    return &options[static_cast<std::size_t>(chosen)];
}

const char* SourceText(ClockSource source) {
    switch (source) {
        case ClockSource::Crystal: return "a crystal";
        case ClockSource::ExternalClock: return "an external clock";
        case ClockSource::ExternalRC: return "an RC network";
        default: return "a clock other than the internal oscillator";
    }
}

}  // namespace

std::optional<bool> ChoiceRunsInternalOscillator(const ChipConfig& config, const ConfigChoices& choices) {
    int setting = -1;
    const ConfigOption* option = ChosenOscillatorOption(config, choices, setting);
    if (!option) return std::nullopt;
    return DescribeOscillatorOption(config, *option).source == ClockSource::Internal;
}

std::optional<int> InternalOptionToChoose(const ChipConfig& config, const ConfigChoices& choices) {
    if (ChoiceRunsInternalOscillator(config, choices).value_or(true)) return std::nullopt;
    const std::vector<int> internal = InternalOscillatorOptions(config);
    if (internal.empty()) return std::nullopt;
    const ConfigSetting& setting = config.settings[static_cast<std::size_t>(OscillatorSettingIndex(config))];
    for (int o : internal)
        if (!DescribeOscillatorOption(config, setting.options[static_cast<std::size_t>(o)]).pll) return o;
    return internal.front();
}

bool ChooseInternalOption(const ChipConfig& config, ConfigChoices& choices) {
    const std::optional<int> option = InternalOptionToChoose(config, choices);
    if (!option) return false;
    choices[static_cast<std::size_t>(OscillatorSettingIndex(config))] = *option;
    return true;
}

std::optional<std::string> InternalOscillatorMismatch(const ChipConfig& config, const ConfigChoices& choices,
                                                      bool internalOffered, bool internalTicked,
                                                      bool registerSpeed) {
    int s = -1;
    const ConfigOption* option = ChosenOscillatorOption(config, choices, s);
    if (!option || !internalOffered) return std::nullopt;
    const ConfigSetting& setting = config.settings[static_cast<std::size_t>(s)];
    const std::string chosen = setting.name + " = " + option->name;
    const OscillatorMode mode = DescribeOscillatorOption(config, *option);
    if (internalTicked && mode.source != ClockSource::Internal) {
        std::string text = "\"Internal Oscillator\" is ticked, but " + chosen + " runs the chip from " +
                           SourceText(mode.source);
        if (const auto internal = InternalOptionToChoose(config, choices))
            text += ": choose " + setting.name + " = " +
                    setting.options[static_cast<std::size_t>(*internal)].name + " for the internal oscillator";
        return text;
    }
    if (!internalTicked && registerSpeed && mode.source == ClockSource::Internal)
        return chosen + " runs the internal oscillator, but \"Internal Oscillator\" is not ticked: the header "
                        "does not set its speed, so the chip runs at its start-up speed";
    return std::nullopt;
}

namespace {

// The speed setting of the chip's family (IOSCFS), or -1.
int SpeedSettingIndex(const std::string& chipName, const ChipConfig& config) {
    const OscillatorFamily* family = FindOscillatorFamily(chipName);
    if (!family || family->speedSetting.empty()) return -1;
    return FindConfigSetting(config, std::string(family->speedSetting));
}

// Whether a description gives `mhz` as a whole number of MHz: "8 MHz", "8MHz".
bool GivesMhz(const std::string& description, int mhz) {
    const std::string number = std::to_string(mhz);
    for (std::size_t at = description.find(number); at != std::string::npos;
         at = description.find(number, at + 1)) {
        if (at > 0 && (std::isdigit(static_cast<unsigned char>(description[at - 1])) || description[at - 1] == '.'))
            continue;
        std::size_t unit = at + number.size();
        while (unit < description.size() && description[unit] == ' ') ++unit;
        if (description.compare(unit, 3, "MHz") == 0 || description.compare(unit, 3, "MHZ") == 0) return true;
    }
    return false;
}

}  // namespace

std::optional<int> SpeedOptionToChoose(const std::string& chipName, const ChipConfig& config,
                                       const ConfigChoices& choices, int mhz) {
    const int s = SpeedSettingIndex(chipName, config);
    if (s < 0 || static_cast<std::size_t>(s) >= choices.size()) return std::nullopt;
    const ConfigSetting& setting = config.settings[static_cast<std::size_t>(s)];
    for (std::size_t o = 0; o < setting.options.size(); ++o)
        if (GivesMhz(setting.options[o].description, mhz)) {
            if (choices[static_cast<std::size_t>(s)] == static_cast<int>(o)) return std::nullopt;
            return static_cast<int>(o);
        }
    return std::nullopt;
}

bool ChooseSpeedOption(const std::string& chipName, const ChipConfig& config, ConfigChoices& choices, int mhz) {
    const std::optional<int> option = SpeedOptionToChoose(chipName, config, choices, mhz);
    if (!option) return false;
    choices[static_cast<std::size_t>(SpeedSettingIndex(chipName, config))] = *option;
    return true;
}

bool ChooseForInternalOscillator(const std::string& chipName, const ChipConfig& config, ConfigChoices& choices,
                                 std::optional<int> mhz) {
    bool changed = ChooseInternalOption(config, choices);
    if (mhz) changed |= ChooseSpeedOption(chipName, config, choices, *mhz);
    return changed;
}

std::optional<std::string> InternalSpeedMismatch(const std::string& chipName, const ChipConfig& config,
                                                 const ConfigChoices& choices, bool internalTicked,
                                                 std::optional<int> mhz) {
    if (!internalTicked || !mhz) return std::nullopt;
    const std::optional<int> wanted = SpeedOptionToChoose(chipName, config, choices, *mhz);
    if (!wanted) return std::nullopt;
    const auto s = static_cast<std::size_t>(SpeedSettingIndex(chipName, config));
    const ConfigSetting& setting = config.settings[s];
    const int chosen = choices[s];
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= setting.options.size()) return std::nullopt;
    const ConfigOption& option = setting.options[static_cast<std::size_t>(chosen)];
    return setting.name + " = " + option.name + " (" + option.description +
           ") does not run the internal oscillator at " + std::to_string(*mhz) + " MHz: choose " + setting.name +
           " = " + setting.options[static_cast<std::size_t>(*wanted)].name;
}

std::vector<std::string> InternalClockWarnings(const std::string& chipName, const ChipConfig& config,
                                               const ConfigChoices& choices, bool internalOffered,
                                               bool internalTicked, std::optional<int> mhz) {
    std::vector<std::string> warnings;
    if (auto mismatch = InternalOscillatorMismatch(config, choices, internalOffered, internalTicked,
                                                   SpeedSetByRegisters(chipName)))
        warnings.push_back(std::move(*mismatch));
    if (auto speed = InternalSpeedMismatch(chipName, config, choices, internalTicked, mhz))
        warnings.push_back(std::move(*speed));
    return warnings;
}

namespace {

// Whether the option runs a crystal at `mhz`: directly, or through a 4x PLL.
bool RunsCrystalAt(const OscillatorMode& mode, double mhz) {
    if (mode.source != ClockSource::Crystal) return false;
    return mode.pll ? mode.Accepts(mhz / 4) : mode.Accepts(mhz);
}

}  // namespace

std::optional<int> CrystalOptionToChoose(const ChipConfig& config, const ConfigChoices& choices, double mhz) {
    int s = -1;
    const ConfigOption* chosen = ChosenOscillatorOption(config, choices, s);
    if (!chosen || RunsCrystalAt(DescribeOscillatorOption(config, *chosen), mhz)) return std::nullopt;
    const auto& options = config.settings[static_cast<std::size_t>(s)].options;
    for (bool pll : {false, true})
        for (std::size_t o = 0; o < options.size(); ++o) {
            const OscillatorMode mode = DescribeOscillatorOption(config, options[o]);
            if (mode.pll == pll && RunsCrystalAt(mode, mhz)) return static_cast<int>(o);
        }
    return std::nullopt;
}

bool ChooseCrystalForSpeed(const ChipConfig& config, ConfigChoices& choices, double mhz) {
    const std::optional<int> option = CrystalOptionToChoose(config, choices, mhz);
    if (!option) return false;
    choices[static_cast<std::size_t>(OscillatorSettingIndex(config))] = *option;
    return true;
}

}  // namespace pinforge::clock
