#include "core/header/config_block.h"

namespace pinforge {

std::vector<std::string> ConfigBlockLines(const ChipConfig& config, const ConfigChoices& choices) {
    std::vector<std::string> lines{"#CONFIG"};
    if (config.style == ConfigStyle::ConfigDirectives) {
        for (std::size_t s = 0; s < config.settings.size(); ++s) {
            const ConfigSetting& setting = config.settings[s];
            const ConfigOption& option = setting.options[static_cast<std::size_t>(ChosenOption(setting, choices, s))];
            if (option.symbol != kUnwrittenSymbol) lines.push_back("    CONFIG " + setting.name + " = " + option.name);
        }
    } else {
        for (const auto& word : config.words) {
            std::string symbols;
            for (std::size_t s = 0; s < config.settings.size(); ++s) {
                const ConfigSetting& setting = config.settings[s];
                if (setting.word != word.name) continue;
                const ConfigOption& option = setting.options[static_cast<std::size_t>(ChosenOption(setting, choices, s))];
                if (option.symbol == kUnwrittenSymbol) continue;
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

}  // namespace pinforge
