#include "core/chip/config_file.h"

#include <cstdio>
#include <string_view>

#include "core/files/line_reader.h"
#include "core/files/platform/path_text.h"

namespace pinforge {

namespace {

// The 1-based number of the first line that is `text`, for a message; the
// record is found without counting lines, so this reads the file again.
std::size_t LineNumberOf(const std::string& path, const std::string& text) {
    LineReader reader(path);
    std::string_view line;
    for (std::size_t number = 1; reader.readLine(line); ++number)
        if (line == text) return number;
    return 0;
}

constexpr const char* kEnd = "\r\n";

std::string Hex(std::uint32_t value, int digits = 1) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

std::optional<std::uint32_t> ParseHex(const std::string& text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

}  // namespace

std::string ConfigBitsPathBeside(const std::string& databasePath) {
    return PathText(PathFromText(databasePath).parent_path() / kConfigBitsFileName);
}

std::string WordHex(const ConfigWord& word, std::uint32_t value) {
    return Hex(value & WordMask(word.width), (word.width + 3) / 4);
}

std::string ConfigRecordText(const ChipConfig& config) {
    std::string text = "PIC_NAME:\t" + config.chip + kEnd;
    text += std::string("STYLE:\t") + (config.style == ConfigStyle::ConfigWords ? "WORDS" : "DIRECTIVES") + kEnd;
    for (const auto& word : config.words)
        text += "WORD:\t" + word.name + "\t" + Hex(word.address) + "\t" + std::to_string(word.width) + "\t" +
                WordHex(word, word.erased) + "\t" + WordHex(word, word.used) + kEnd;
    for (const auto& setting : config.settings) {
        text += "SETTING:\t" + setting.word + "\t" + setting.name + "\t" + Hex(setting.bits) + "\t" +
                setting.options[static_cast<std::size_t>(setting.erasedOption)].name + "\t" +
                setting.description + kEnd;
        for (const auto& option : setting.options)
            text += "OPTION:\t" + option.name + "\t" + option.symbol + "\t" + Hex(option.mask) + "\t" +
                    option.description + kEnd;
    }
    text += std::string("<END>") + kEnd + kEnd;
    return text;
}

std::optional<std::string> ParseConfigRecord(const std::vector<std::string>& lines, ChipConfig& config) {
    config.words.clear();
    config.settings.clear();
    config.style = ConfigStyle::ConfigWords;
    std::vector<std::string> erasedNames;
    auto bad = [](std::size_t n, const std::string& what) {
        return "line " + std::to_string(n + 1) + " of the record: " + what;
    };
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto f = SplitTabs(lines[n]);
        const std::string& key = f[0];
        if (key == "STYLE:") {
            if (f.size() != 2 || (f[1] != "WORDS" && f[1] != "DIRECTIVES"))
                return bad(n, "STYLE is not WORDS or DIRECTIVES");
            config.style = f[1] == "WORDS" ? ConfigStyle::ConfigWords : ConfigStyle::ConfigDirectives;
        } else if (key == "WORD:") {
            if (f.size() != 6) return bad(n, "a WORD line has 5 fields");
            ConfigWord word;
            word.name = f[1];
            const auto address = ParseHex(f[2]), erased = ParseHex(f[4]), used = ParseHex(f[5]);
            const bool widthOk = f[3] == "8" || f[3] == "12" || f[3] == "14" || f[3] == "16";
            if (word.name.empty() || !address || !erased || !used || !widthOk)
                return bad(n, "a WORD line needs a name, a hexadecimal address, a width of 8, 12, 14 or 16 "
                              "and hexadecimal erased and used values");
            word.address = *address;
            word.width = std::stoi(f[3]);
            word.erased = *erased;
            word.used = *used;
            for (const auto& other : config.words)
                if (other.name == word.name) return bad(n, "the word " + word.name + " is listed twice");
            config.words.push_back(word);
        } else if (key == "SETTING:") {
            if (f.size() != 6) return bad(n, "a SETTING line has 5 fields");
            ConfigSetting setting;
            setting.word = f[1];
            setting.name = f[2];
            const auto bits = ParseHex(f[3]);
            if (setting.name.empty() || !bits || *bits == 0)
                return bad(n, "a SETTING line needs a name and its bits in hexadecimal");
            bool wordKnown = false;
            for (const auto& word : config.words)
                if (word.name == setting.word) wordKnown = (*bits & ~WordMask(word.width)) == 0;
            if (!wordKnown) return bad(n, "the setting " + setting.name + " is not in a listed word");
            for (const auto& other : config.settings)
                if (other.name == setting.name) return bad(n, "the setting " + setting.name + " is listed twice");
            setting.bits = *bits;
            setting.description = f[5];
            erasedNames.push_back(f[4]);
            config.settings.push_back(std::move(setting));
        } else if (key == "OPTION:") {
            if (config.settings.empty()) return bad(n, "an OPTION line stands before any SETTING line");
            if (f.size() != 5) return bad(n, "an OPTION line has 4 fields");
            ConfigOption option;
            option.name = f[1];
            option.symbol = f[2];
            const auto mask = ParseHex(f[3]);
            if (option.name.empty() || option.symbol.empty() || !mask)
                return bad(n, "an OPTION line needs a name, a symbol and a hexadecimal mask");
            option.mask = *mask;
            option.description = f[4];
            config.settings.back().options.push_back(std::move(option));
        } else if (!lines[n].empty()) {
            return bad(n, "\"" + key + "\" is not a key of the configuration file");
        }
    }
    for (std::size_t s = 0; s < config.settings.size(); ++s) {
        ConfigSetting& setting = config.settings[s];
        setting.erasedOption = -1;
        for (std::size_t o = 0; o < setting.options.size(); ++o)
            if (setting.options[o].name == erasedNames[s]) setting.erasedOption = static_cast<int>(o);
        if (setting.erasedOption < 0)
            return "the setting " + setting.name + " has no option " + erasedNames[s] + " for its erased state";
    }
    return std::nullopt;
}

ConfigLookup ReadChipConfig(const std::string& path, const std::string& chip) {
    ConfigLookup result;
    LineReader reader(path);
    if (!reader.isOpen()) {
        result.error = reader.error();
        return result;
    }
    const std::string first = "PIC_NAME:\t" + chip;
    // Lines are looked at where they stand in the reader's block; only the
    // record's own lines are copied.
    std::string_view line;
    std::vector<std::string> lines;
    bool inRecord = false;
    // The lines before the record are passed over in whole blocks.
    while (reader.readLineContaining(first, line)) {
        if (line == first) {
            inRecord = true;
            break;
        }
    }
    while (inRecord && reader.readLine(line)) {
        if (line == "<END>") break;
        lines.emplace_back(line);
    }
    if (!reader.error().empty()) {
        result.error = reader.error();
        return result;
    }
    if (!inRecord) return result;
    result.found = true;
    result.config.chip = chip;
    if (auto error = ParseConfigRecord(lines, result.config)) {
        result.error =
            path + ", record of " + chip + " (line " + std::to_string(LineNumberOf(path, first)) + "): " + *error;
        result.config = ChipConfig{};
        result.config.chip = chip;
    }
    return result;
}

}  // namespace pinforge
