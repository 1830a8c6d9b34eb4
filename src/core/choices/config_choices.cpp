#include "core/choices/config_choices.h"
#include "core/text/ascii.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace pinforge {

namespace {



}  // namespace

int ChosenOption(const ConfigSetting& setting, const ConfigChoices& choices, std::size_t index) {
    const int chosen = index < choices.size() ? choices[index] : setting.erasedOption;
    return chosen >= 0 && chosen < static_cast<int>(setting.options.size()) ? chosen : setting.erasedOption;
}

ConfigChoices ErasedChoices(const ChipConfig& config) {
    ConfigChoices choices;
    for (const auto& setting : config.settings) choices.push_back(setting.erasedOption);
    return choices;
}

std::vector<std::uint32_t> WordValues(const ChipConfig& config, const ConfigChoices& choices) {
    std::vector<std::uint32_t> values;
    for (const auto& word : config.words) {
        std::uint32_t value = word.erased;
        for (std::size_t s = 0; s < config.settings.size(); ++s) {
            const ConfigSetting& setting = config.settings[s];
            if (setting.word != word.name) continue;
            const ConfigOption& option = setting.options[static_cast<std::size_t>(ChosenOption(setting, choices, s))];
            value = (value & ~setting.bits) | (option.mask & setting.bits);
        }
        values.push_back(value & WordMask(word.width));
    }
    return values;
}

int FindConfigSetting(const ChipConfig& config, const std::string& name) {
    for (std::size_t s = 0; s < config.settings.size(); ++s)
        if (ToUpperAscii(config.settings[s].name) == ToUpperAscii(name)) return static_cast<int>(s);
    return -1;
}

int FindConfigOption(const ConfigSetting& setting, const std::string& name) {
    for (std::size_t o = 0; o < setting.options.size(); ++o)
        if (ToUpperAscii(setting.options[o].name) == ToUpperAscii(name)) return static_cast<int>(o);
    return -1;
}

std::optional<std::string> ApplyConfigChoice(const ChipConfig& config, const std::string& text,
                                             ConfigChoices& choices) {
    if (config.empty()) return "PIC" + config.chip + " has no configuration words in the configuration file";
    if (choices.size() != config.settings.size()) choices = ErasedChoices(config);
    const std::size_t equals = text.find('=');
    const std::string name = Trim(text.substr(0, equals));
    const int s = FindConfigSetting(config, name);
    if (s < 0) {
        std::string names;
        for (const auto& setting : config.settings) names += (names.empty() ? "" : ", ") + setting.name;
        return "PIC" + config.chip + " has no configuration setting \"" + Echo(name) + "\"; it has " + names;
    }
    const ConfigSetting& setting = config.settings[static_cast<std::size_t>(s)];
    std::string options;
    for (const auto& option : setting.options) options += (options.empty() ? "" : ", ") + option.name;
    // The caller's message names the choice ("--config FOSC: ", "config-setting FOSC: ").
    if (equals == std::string::npos) return "give the option as " + setting.name + "=OPTION, one of " + options;
    const std::string value = Trim(text.substr(equals + 1));
    const int o = FindConfigOption(setting, value);
    if (o < 0)
        return "The configuration setting " + setting.name + " of PIC" + config.chip + " has no option \"" + Echo(value) +
               "\"; it has " + options;
    choices[static_cast<std::size_t>(s)] = o;
    return std::nullopt;
}

std::string NoConfigurationWords(const std::string& chipName) {
    return "the " + chipName + " has no configuration words: its include file gives none that Pinforge can read";
}

std::vector<std::string> ConfigListing(const ChipConfig& config) {
    std::vector<std::string> lines;
    for (const auto& word : config.words) {
        char address[16];
        std::snprintf(address, sizeof address, "%X", static_cast<unsigned>(word.address));
        lines.push_back(word.name + " at 0x" + address + ", erased 0x" + WordHex(word, word.erased));
        for (const auto& setting : config.settings) {
            if (setting.word != word.name) continue;
            lines.push_back("  " + setting.name + (setting.description.empty() ? "" : ": " + setting.description));
            std::size_t width = 0;
            for (const auto& option : setting.options) width = std::max(width, option.name.size());
            for (std::size_t o = 0; o < setting.options.size(); ++o) {
                const ConfigOption& option = setting.options[o];
                std::string line = "    " + option.name;
                if (!option.description.empty())
                    line += std::string(width - option.name.size() + 2, ' ') + option.description;
                if (static_cast<int>(o) == setting.erasedOption) line += "  (erased)";
                lines.push_back(line);
            }
        }
    }
    return lines;
}

}  // namespace pinforge
