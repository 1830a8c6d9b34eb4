#include "core/config/config_block.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace pinforge {

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    const std::size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

int Chosen(const ConfigSetting& setting, const ConfigChoices& choices, std::size_t index) {
    const int chosen = index < choices.size() ? choices[index] : setting.erasedOption;
    return chosen >= 0 && chosen < static_cast<int>(setting.options.size()) ? chosen : setting.erasedOption;
}

bool Written(const ConfigOption& option) { return option.symbol != kUnwrittenSymbol; }

}  // namespace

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
            const ConfigOption& option = setting.options[static_cast<std::size_t>(Chosen(setting, choices, s))];
            value = (value & ~setting.bits) | (option.mask & setting.bits);
        }
        values.push_back(value & WordMask(word.width));
    }
    return values;
}

std::string OptionText(const ChipConfig& config, const ConfigSetting& setting, const ConfigOption& option) {
    if (config.style == ConfigStyle::ConfigDirectives) return setting.name + " = " + option.name;
    return option.symbol;
}

std::vector<std::string> ConfigBlockLines(const ChipConfig& config, const ConfigChoices& choices) {
    std::vector<std::string> lines{"#CONFIG"};
    if (config.style == ConfigStyle::ConfigDirectives) {
        for (std::size_t s = 0; s < config.settings.size(); ++s) {
            const ConfigSetting& setting = config.settings[s];
            const ConfigOption& option = setting.options[static_cast<std::size_t>(Chosen(setting, choices, s))];
            if (Written(option)) lines.push_back("    CONFIG " + setting.name + " = " + option.name);
        }
    } else {
        for (const auto& word : config.words) {
            std::string symbols;
            for (std::size_t s = 0; s < config.settings.size(); ++s) {
                const ConfigSetting& setting = config.settings[s];
                if (setting.word != word.name) continue;
                const ConfigOption& option = setting.options[static_cast<std::size_t>(Chosen(setting, choices, s))];
                if (!Written(option)) continue;
                symbols += (symbols.empty() ? "_" : " & _") + option.symbol;
            }
            if (symbols.empty()) continue;
            lines.push_back(config.words.size() == 1 ? "    __config " + symbols
                                                     : "    __config _" + word.name + ", " + symbols);
        }
    }
    lines.push_back("#ENDCONFIG");
    return lines;
}

int FindConfigSetting(const ChipConfig& config, const std::string& name) {
    for (std::size_t s = 0; s < config.settings.size(); ++s)
        if (Upper(config.settings[s].name) == Upper(name)) return static_cast<int>(s);
    return -1;
}

int FindConfigOption(const ConfigSetting& setting, const std::string& name) {
    for (std::size_t o = 0; o < setting.options.size(); ++o)
        if (Upper(setting.options[o].name) == Upper(name)) return static_cast<int>(o);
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
        return "PIC" + config.chip + " has no configuration setting \"" + name + "\"; it has " + names;
    }
    const ConfigSetting& setting = config.settings[static_cast<std::size_t>(s)];
    std::string options;
    for (const auto& option : setting.options) options += (options.empty() ? "" : ", ") + option.name;
    if (equals == std::string::npos)
        return "--config " + text + ": give the option as " + setting.name + "=OPTION, one of " + options;
    const std::string value = Trim(text.substr(equals + 1));
    const int o = FindConfigOption(setting, value);
    if (o < 0)
        return "The configuration setting " + setting.name + " of PIC" + config.chip + " has no option \"" + value +
               "\"; it has " + options;
    choices[static_cast<std::size_t>(s)] = o;
    return std::nullopt;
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
