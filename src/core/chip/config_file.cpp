#include "core/chip/config_file.h"

#include <string_view>

#include "core/chip/database_check.h"
#include "core/chip/record_seek.h"
#include "core/files/line_reader.h"
#include "core/files/platform/path_text.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

constexpr const char* kEnd = "\r\n";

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
    return UpperHex(value & WordMask(word.width), (word.width + 3) / 4);
}

std::string ConfigRecordText(const ChipConfig& config) {
    std::string text = "PIC_NAME:\t" + config.chip + kEnd;
    text += std::string("STYLE:\t") + (config.style == ConfigStyle::ConfigWords ? "WORDS" : "DIRECTIVES") + kEnd;
    // Appended piece by piece, so no line is built as a string of its own.
    for (const auto& word : config.words)
        text.append("WORD:\t").append(word.name).append("\t").append(UpperHex(word.address)).append("\t")
            .append(std::to_string(word.width)).append("\t").append(WordHex(word, word.erased)).append("\t")
            .append(WordHex(word, word.used)).append(kEnd);
    for (const auto& setting : config.settings) {
        text.append("SETTING:\t").append(setting.word).append("\t").append(setting.name).append("\t")
            .append(UpperHex(setting.bits)).append("\t")
            .append(setting.options[static_cast<std::size_t>(setting.erasedOption)].name).append("\t")
            .append(setting.description).append(kEnd);
        for (const auto& option : setting.options)
            text.append("OPTION:\t").append(option.name).append("\t").append(option.symbol).append("\t")
                .append(UpperHex(option.mask)).append("\t").append(option.description).append(kEnd);
    }
    text += std::string("<END>") + kEnd + kEnd;
    return text;
}

namespace {

// A fault of a record: the line it is in (1-based within the record's lines,
// 0 for the record as a whole) and what is wrong.
struct RecordFault {
    std::size_t line = 0;
    std::string what;
};

// Each line reader below takes the line's tab-separated fields, adds what the
// line lists to `config`, and returns what is wrong with the line, if anything.
using LineFault = std::optional<std::string>;

LineFault ReadWordLine(const std::vector<std::string>& f, ChipConfig& config) {
    if (f.size() != 6) return "a WORD line has 5 fields";
    ConfigWord word;
    word.name = f[1];
    const auto address = ParseHex(f[2]), erased = ParseHex(f[4]), used = ParseHex(f[5]);
    const bool widthOk = f[3] == "8" || f[3] == "12" || f[3] == "14" || f[3] == "16";
    if (word.name.empty() || !address || !erased || !used || !widthOk)
        return "a WORD line needs a name, a hexadecimal address, a width of 8, 12, 14 or 16 "
               "and hexadecimal erased and used values";
    word.address = *address;
    word.width = std::stoi(f[3]);
    word.erased = *erased;
    word.used = *used;
    // The record is written with as many digits as the width needs: bits
    // above it would be lost on the way back.
    if (((word.erased | word.used) & ~WordMask(word.width)) != 0)
        return "the erased or used value of the word " + word.name + " is wider than its " + f[3] + " bits";
    for (const auto& other : config.words)
        if (other.name == word.name) return "the word " + word.name + " is listed twice";
    config.words.push_back(word);
    return std::nullopt;
}

// The setting's erased option is kept by name in `erasedNames` until its
// options have been read.
LineFault ReadSettingLine(const std::vector<std::string>& f, ChipConfig& config,
                          std::vector<std::string>& erasedNames) {
    if (f.size() != 6) return "a SETTING line has 5 fields";
    ConfigSetting setting;
    setting.word = f[1];
    setting.name = f[2];
    const auto bits = ParseHex(f[3]);
    if (setting.name.empty() || !bits || *bits == 0) return "a SETTING line needs a name and its bits in hexadecimal";
    bool wordKnown = false;
    for (const auto& word : config.words)
        if (word.name == setting.word) wordKnown = (*bits & ~WordMask(word.width)) == 0;
    if (!wordKnown) return "the setting " + setting.name + " is not in a listed word";
    for (const auto& other : config.settings)
        if (other.name == setting.name) return "the setting " + setting.name + " is listed twice";
    setting.bits = *bits;
    setting.description = f[5];
    erasedNames.push_back(f[4]);
    config.settings.push_back(std::move(setting));
    return std::nullopt;
}

LineFault ReadOptionLine(const std::vector<std::string>& f, ChipConfig& config) {
    if (config.settings.empty()) return "an OPTION line stands before any SETTING line";
    if (f.size() != 5) return "an OPTION line has 4 fields";
    ConfigOption option;
    option.name = f[1];
    option.symbol = f[2];
    const auto mask = ParseHex(f[3]);
    if (option.name.empty() || option.symbol.empty() || !mask)
        return "an OPTION line needs a name, a symbol and a hexadecimal mask";
    option.mask = *mask;
    option.description = f[4];
    config.settings.back().options.push_back(std::move(option));
    return std::nullopt;
}

// The record must agree with its words: a setting lost from the end of a cut
// record, or a damaged figure, shows as a word whose settings do not use the
// bits it says they use. Sets each setting's erased option on the way.
std::optional<RecordFault> CheckAgainstWords(ChipConfig& config, const std::vector<std::string>& erasedNames) {
    for (std::size_t s = 0; s < config.settings.size(); ++s) {
        ConfigSetting& setting = config.settings[s];
        setting.erasedOption = -1;
        for (std::size_t o = 0; o < setting.options.size(); ++o)
            if (setting.options[o].name == erasedNames[s]) setting.erasedOption = static_cast<int>(o);
        if (setting.erasedOption < 0)
            return RecordFault{0, "the setting " + setting.name + " has no option " + erasedNames[s] +
                                      " for its erased state"};
        for (const auto& word : config.words)
            if (word.name == setting.word &&
                (setting.options[static_cast<std::size_t>(setting.erasedOption)].mask & setting.bits) !=
                    (word.erased & setting.bits))
                return RecordFault{0, "the erased option " + erasedNames[s] + " of the setting " + setting.name +
                                          " does not hold the erased bits of the word " + word.name};
    }
    for (const auto& word : config.words) {
        std::uint32_t used = 0;
        for (const auto& setting : config.settings)
            if (setting.word == word.name) used |= setting.bits;
        if (used != word.used)
            return RecordFault{0, "the word " + word.name + " says its settings use the bits " + UpperHex(word.used) +
                                      ", but the settings listed use " + UpperHex(used) +
                                      ": settings are missing or damaged"};
    }
    return std::nullopt;
}

std::optional<RecordFault> CheckRecord(const std::vector<std::string>& lines, ChipConfig& config) {
    config.words.clear();
    config.settings.clear();
    config.style = ConfigStyle::ConfigWords;
    std::vector<std::string> erasedNames;
    bool styled = false;
    auto bad = [](std::size_t n, const std::string& what) { return RecordFault{n + 1, what}; };
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].find('\0') != std::string::npos) return bad(n, "the line holds a NUL byte");
        const auto f = SplitTabs(lines[n]);
        const std::string& key = f[0];
        LineFault fault;
        if (key == "STYLE:") {
            if (f.size() != 2 || (f[1] != "WORDS" && f[1] != "DIRECTIVES"))
                return bad(n, "STYLE is not WORDS or DIRECTIVES");
            if (styled) return bad(n, "a second STYLE line");
            styled = true;
            config.style = f[1] == "WORDS" ? ConfigStyle::ConfigWords : ConfigStyle::ConfigDirectives;
        } else if (key == "WORD:") {
            fault = ReadWordLine(f, config);
        } else if (key == "SETTING:") {
            fault = ReadSettingLine(f, config, erasedNames);
        } else if (key == "OPTION:") {
            fault = ReadOptionLine(f, config);
        } else if (key == "PIC_NAME:") {
            return bad(n, "the record has no <END> line before the next record's PIC_NAME line");
        } else {
            return bad(n, "\"" + key + "\" is not a key of the configuration file");
        }
        if (fault) return bad(n, *fault);
    }
    if (auto fault = CheckAgainstWords(config, erasedNames)) return fault;
    if (!styled) return RecordFault{0, "the record has no STYLE line"};
    if (config.settings.empty()) return RecordFault{0, "the record has no SETTING line"};
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseConfigRecord(const std::vector<std::string>& lines, ChipConfig& config) {
    const auto fault = CheckRecord(lines, config);
    if (!fault) return std::nullopt;
    if (fault->line == 0) return fault->what;
    return "line " + std::to_string(fault->line) + " of the record: " + fault->what;
}

ConfigLookup ReadChipConfig(const std::string& path, const std::string& chip) {
    ConfigLookup result;
    LineReader reader(path, DataFileLimits());
    if (!reader.isOpen()) {
        result.error = reader.error();
        return result;
    }
    const std::string first = "PIC_NAME:\t" + chip;
    // The record is reached by halving the file where its order allows;
    // otherwise the lines before it pass in whole blocks. Only the record's
    // own lines are copied, and checked.
    SeekChipRecord(reader, chip);
    std::string_view line;
    std::vector<std::string> lines;
    bool inRecord = false, ended = false;
    while (reader.readLineContaining(first, line)) {
        if (line == first) {
            inRecord = true;
            break;
        }
    }
    while (inRecord && reader.readLine(line)) {
        if (line == "<END>") {
            ended = true;
            break;
        }
        lines.emplace_back(line);
    }
    if (!reader.error().empty()) {
        result.error = reader.error();
        return result;
    }
    if (!inRecord) return result;
    result.found = true;
    result.config.chip = chip;
    // The record's first line, for a message only: the line read last less
    // the lines after it. Numbering the lines passed over in blocks reads
    // the file again up to the record (most of a 3 MB file for a late chip).
    const auto nameLine = [&] { return reader.lineNumber() - lines.size() - (ended ? 1 : 0); };
    std::optional<std::string> error;
    if (!ended) {
        error = path + ", line " + std::to_string(reader.lineNumber()) + ": the file ends inside the record of " +
                chip + " (line " + std::to_string(nameLine()) + "), before its <END> line: the file is cut";
    } else if (const auto fault = CheckRecord(lines, result.config)) {
        const std::size_t at = nameLine();
        error = fault->line ? path + ", line " + std::to_string(at + fault->line) + ": in the record of " + chip +
                                  ", " + fault->what
                            : path + ", record of " + chip + " (line " + std::to_string(at) + "): " + fault->what;
    }
    if (error) {
        result.error = error;
        result.config = ChipConfig{};
        result.config.chip = chip;
    }
    return result;
}

}  // namespace pinforge
