#include "core/importer/config_section.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

#include "core/importer/include_file.h"
#include "core/files/line_reader.h"

namespace pinforge {

// What a file's lines give. ConfigSectionReader::RawFile, which the header
// declares, holds these, so they are no file-local types: a type of no
// linkage inside it would differ from one translation unit to the next.
namespace config_section_parts {

struct Equate {
    std::string name;  // without the leading "_"
    std::uint32_t value = 0;
    std::string description;
};

struct Pic18Listed {
    std::string heading;
    std::string name;
    struct Choice {
        std::string name, description;
    };
    std::vector<Choice> choices;
};

}  // namespace config_section_parts

namespace {

using config_section_parts::Equate;
using config_section_parts::Pic18Listed;

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsConfigSymbolChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

using Text = std::string_view;

Text TrimLine(Text text) {
    std::size_t a = 0, b = text.size();
    while (a < b && (IsSpaceOrTab(text[a]) || text[a] == '\r')) ++a;
    while (b > a && (IsSpaceOrTab(text[b - 1]) || text[b - 1] == '\r')) --b;
    return text.substr(a, b - a);
}

// Tabs become blanks and runs of blanks one blank, so that a description is
// one TAB-free field of the configuration file.
std::string CleanDescription(Text text) {
    const Text trimmed = TrimLine(text);
    std::string out;
    out.reserve(trimmed.size());  // never longer than the text: no regrowth on the way
    for (char c : trimmed) {
        if (c == '\t') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

// "_NAME EQU VALUE ; description", the name starting with "_".
std::optional<Equate> ReadEquate(Text line) {
    std::size_t i = 0;
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
    if (i >= line.size() || line[i] != '_') return std::nullopt;
    const std::size_t start = ++i;
    while (i < line.size() && IsConfigSymbolChar(line[i])) ++i;
    if (i == start || i >= line.size() || !IsSpaceOrTab(line[i])) return std::nullopt;
    const Text name = line.substr(start, i - start);
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
    if (line.size() - i < 4 || (line.compare(i, 3, "EQU") != 0 && line.compare(i, 3, "equ") != 0) ||
        !IsSpaceOrTab(line[i + 3]))
        return std::nullopt;
    i += 3;
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
    const std::size_t valueStart = i;
    while (i < line.size() && !IsSpaceOrTab(line[i]) && line[i] != ';') ++i;
    const auto value = ParseMpasmNumber(std::string(line.substr(valueStart, i - valueStart)));
    if (!value) return std::nullopt;
    Equate equate;
    equate.name = name;
    equate.value = *value;
    const std::size_t semicolon = line.find(';', i);
    if (semicolon != Text::npos) equate.description = CleanDescription(line.substr(semicolon + 1));
    return equate;
}

// "CONFIG", "CONFIG1", "CONFIG2H": a configuration word's name.
bool IsWordName(Text name) {
    if (!name.starts_with("CONFIG")) return false;
    std::size_t i = 6;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    if (i < name.size() && (name[i] == 'L' || name[i] == 'H') && i > 6) ++i;
    return i == name.size();
}

// ";----- CONFIG2 Options -----" gives CONFIG2; any other dashed heading gives
// an empty name (it ends an options section).
std::optional<Text> DashedHeading(Text line) {
    if (!line.starts_with(";-----")) return std::nullopt;
    std::size_t i = 1;
    while (i < line.size() && line[i] == '-') ++i;
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && IsConfigSymbolChar(line[i])) ++i;
    const Text name = line.substr(start, i - start);
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
    if (IsWordName(name) && line.compare(i, 7, "Options") == 0) return name;
    return Text();
}

// The vendor files open the PIC18 listing with a comment line
// ";   IMPORTANT: For the PIC18 devices, ...": looked for only at the start
// of a comment, so that the other lines cost one byte's test.
bool IsListingBanner(Text line) {
    if (line.empty() || line[0] != ';') return false;
    std::size_t i = 1;
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
    return line.substr(i).starts_with("IMPORTANT: For the PIC18 devices");
}

// Whether the text holds " EQU " or "\tEQU": most lines of an include file
// are equates, padded with runs of blanks that a search for " EQU " would
// stop at one by one.
bool HasEquWord(Text text) {
    // From one "Q" to the next, which the library finds many bytes at a time.
    for (std::size_t q = text.find('Q', 2); q != Text::npos && q + 2 <= text.size(); q = text.find('Q', q + 1)) {
        const std::size_t i = q - 1;
        if (text[i] != 'E' || text[i + 2] != 'U') continue;
        if (text[i - 1] == '\t' || (text[i - 1] == ' ' && i + 3 < text.size() && text[i + 3] == ' ')) return true;
    }
    return false;
}

}  // namespace

struct ConfigSectionReader::RawFile {
    std::vector<Equate> words;                    // _CONFIG.. equates
    std::vector<std::pair<std::string, std::vector<Equate>>> groups;  // word, options (PIC10/12/16 form)
    std::vector<Equate> underscored;              // every "_" equate, file order
    // The same by name (the first of a name), pointing into `underscored`
    // once every line is taken; made on demand.
    std::unordered_map<std::string_view, const Equate*> equates;
    std::vector<Pic18Listed> listed;              // the PIC18 comment block

    // Reading state.
    std::string optionsWord;
    std::vector<Equate> group;
    bool inListing = false;

    void EndGroup() {
        if (!group.empty()) groups.emplace_back(optionsWord, std::move(group));
        group.clear();
    }
    void TakeListingLine(Text line);
};

// A line of the PIC18 listing: a heading at the margin ending with ":", or
// an indented "SETTING = OPTION  description".
void ConfigSectionReader::RawFile::TakeListingLine(Text line) {
    const Text body = line.substr(1);
    const Text text = TrimLine(body);
    const std::size_t indent = body.find_first_not_of(" \t");
    const std::size_t equals = text.find(" = ");
    // A heading stands at the margin and ends with ":"; it may hold
    // " = " and ":" itself ("USB Clock Selection bit (used in
    // Full-Speed USB mode only; UCFG:FSEN = 1):").
    if (indent != Text::npos && indent <= 3 && !text.empty() && text.back() == ':') {
        listed.push_back({std::string(text.substr(0, text.size() - 1)), "", {}});
    } else if (indent != Text::npos && indent > 3 && equals != Text::npos && !listed.empty()) {
        const Text setting = TrimLine(text.substr(0, equals));
        const Text rest = TrimLine(text.substr(equals + 3));
        const std::size_t gap = rest.find_first_of(" \t");
        const Text choice = rest.substr(0, gap);
        Pic18Listed& current = listed.back();
        if (current.name.empty()) current.name = setting;
        if (current.name == setting)
            current.choices.push_back({std::string(choice), gap == Text::npos ? "" : CleanDescription(rest.substr(gap))});
    }
}

ConfigSectionReader::ConfigSectionReader() : raw_(std::make_unique<RawFile>()) {}
ConfigSectionReader::~ConfigSectionReader() = default;
ConfigSectionReader::ConfigSectionReader(ConfigSectionReader&&) noexcept = default;
ConfigSectionReader& ConfigSectionReader::operator=(ConfigSectionReader&&) noexcept = default;

void ConfigSectionReader::Take(std::string_view line) {
    RawFile& raw = *raw_;
    if (auto heading = DashedHeading(line)) {
        raw.EndGroup();
        raw.optionsWord = *heading;
        return;
    }
    if (IsListingBanner(line)) {
        raw.inListing = true;
        return;
    }
    if (raw.inListing && line.starts_with(";===")) raw.inListing = false;
    if (raw.inListing && line.size() > 4 && line[0] == ';') {
        raw.TakeListingLine(line);
        return;
    }
    if (auto equate = ReadEquate(line)) {
        raw.underscored.push_back(*equate);
        if (IsWordName(equate->name) && raw.optionsWord.empty()) raw.words.push_back(std::move(*equate));
        else if (!raw.optionsWord.empty()) raw.group.push_back(std::move(*equate));
        return;
    }
    // What follows only ends an options group: outside one, as most lines
    // of the file are, there is nothing to end.
    if (raw.optionsWord.empty() && raw.group.empty()) return;
    const Text text = TrimLine(line);
    // DATA_CP_ON EQU ...: a name without the "_" is an alias of an
    // option beside it, not the end of the options.
    if (HasEquWord(text)) return;
    if (text.empty()) raw.EndGroup();
    else if (text[0] != ';') {
        raw.EndGroup();
        raw.optionsWord.clear();
    }
}

namespace {

using RawFile = ConfigSectionReader::RawFile;

// A setting whose erased bits no option names (18F1220's BORV erases to
// 11, which its include file does not list) gets an option for them. The
// #CONFIG block leaves such a setting out, so the word keeps those bits.
void AddUnprogrammedOption(ConfigSetting& setting, std::uint32_t erased) {
    ConfigOption option;
    option.name = kUnprogrammedOptionName;
    option.symbol = kUnwrittenSymbol;
    option.mask = erased;
    option.description = "Unprogrammed value, which the include file names no option for";
    setting.erasedOption = static_cast<int>(setting.options.size());
    setting.options.push_back(std::move(option));
}

// Points the setting at the first option that its word's erased bits
// select, adding an option for them where none does.
void PickErasedOption(ConfigSetting& setting, std::uint32_t erased) {
    setting.erasedOption = -1;
    for (std::size_t o = 0; o < setting.options.size() && setting.erasedOption < 0; ++o)
        if ((setting.options[o].mask & setting.bits) == (erased & setting.bits))
            setting.erasedOption = static_cast<int>(o);
    if (setting.erasedOption < 0) AddUnprogrammedOption(setting, erased);
}

// The same for every setting, once all the words are known.
void PickErasedOptions(ChipConfig& config) {
    for (auto& setting : config.settings) {
        const ConfigWord& word = *std::find_if(config.words.begin(), config.words.end(),
                                               [&](const ConfigWord& w) { return w.name == setting.word; });
        PickErasedOption(setting, word.erased);
    }
}

std::string Prefix(const std::string& name) { return name.substr(0, name.find('_')); }

// The settings of PIC10/12/16 option groups. Gives a notice when a group
// cannot be read as one setting.
std::optional<std::string> MidRangeSettings(const RawFile& raw, ChipConfig& config) {
    for (const auto& equate : raw.words) {
        ConfigWord word;
        word.name = equate.name;
        word.address = equate.value;
        word.width = equate.value < 0x2000 ? 12 : 14;
        word.erased = WordMask(word.width);
        config.words.push_back(std::move(word));
    }
    for (const auto& [wordName, group] : raw.groups) {
        const ConfigWord* word = nullptr;
        for (const auto& w : config.words)
            if (w.name == wordName || (config.words.size() == 1 && wordName.rfind("CONFIG", 0) == 0)) word = &w;
        if (!word) return "options of " + wordName + ", which has no address";
        const std::uint32_t all = WordMask(word->width);

        // The distinct values in file order, each with the names that carry it.
        std::vector<std::pair<std::uint32_t, std::vector<const Equate*>>> values;
        for (const auto& e : group) {
            auto at = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == e.value; });
            if (at == values.end()) values.push_back({e.value, {&e}});
            else at->second.push_back(&e);
        }
        // The prefix that names the most values; the first such in file order.
        std::string best;
        std::size_t bestCount = 0;
        for (const auto& e : group) {
            const std::string prefix = Prefix(e.name);
            std::size_t count = 0;
            for (const auto& [value, names] : values)
                count += std::any_of(names.begin(), names.end(),
                                     [&](const Equate* n) { return Prefix(n->name) == prefix; });
            if (count > bestCount) {
                best = prefix;
                bestCount = count;
            }
        }
        if (bestCount < values.size())
            return "the options of " + wordName + " starting " + group.front().name +
                   " are not grouped by setting";

        ConfigSetting setting;
        setting.name = best;
        setting.word = word->name;
        for (const auto& [value, names] : values) {
            const Equate* chosen = *std::find_if(names.begin(), names.end(),
                                                 [&](const Equate* n) { return Prefix(n->name) == best; });
            ConfigOption option;
            option.symbol = chosen->name;
            option.name = chosen->name.substr(best.size() + 1);
            option.mask = value;
            option.description = chosen->description;
            for (const Equate* n : names)
                if (option.description.empty()) option.description = n->description;
            if (option.name.empty()) return "the option " + chosen->name + " has no name after its setting's";
            setting.bits |= ~value & all;
            setting.options.push_back(std::move(option));
        }
        if (setting.bits == 0) continue;  // a lone all-ones option sets nothing
        for (const auto& other : config.settings)
            if (other.name == setting.name) return "the setting " + setting.name + " stands twice";
        PickErasedOption(setting, word->erased);
        config.settings.push_back(std::move(setting));
    }
    return std::nullopt;
}

// CONFIG1L, CONFIG1H ... for the byte at `address`, counted from `first`.
std::string ByteName(std::uint32_t address, std::uint32_t first) {
    const std::uint32_t offset = address - first;
    return "CONFIG" + std::to_string(offset / 2 + 1) + (offset % 2 ? "H" : "L");
}

// A setting from gpasm's table; its heading and its options' descriptions
// from the include file's listing where that names it.
ConfigSetting TableSetting(const TableConfigSetting& entry, const Pic18Listed* listed, const std::string& word) {
    ConfigSetting setting;
    setting.name = entry.name;
    setting.word = word;
    std::uint32_t any = 0, all = 0xFF;
    for (const auto& [name, value] : entry.options) {
        any |= value;
        all &= value;
    }
    setting.bits = any & ~all & 0xFF;
    if (listed) setting.description = listed->heading;
    for (const auto& [name, value] : entry.options) {
        // 18F65J94 names four PLLDIV values RESERVED; a CONFIG line that
        // names it gets the first, so the others cannot be chosen.
        // (A named copy: clang 14 cannot capture a structured binding.)
        const std::string& optionName = name;
        if (std::any_of(setting.options.begin(), setting.options.end(),
                        [&](const ConfigOption& o) { return o.name == optionName; }))
            continue;
        ConfigOption option;
        option.name = name;
        option.symbol = entry.name + "_" + name;
        option.mask = (value & setting.bits) | (~setting.bits & 0xFF);
        if (listed)
            for (const auto& choice : listed->choices)
                if (choice.name == name) option.description = choice.description;
        setting.options.push_back(std::move(option));
    }
    return setting;
}

// The setting from the equates `_SETTING_OPTION_1H` of its listed options;
// nothing when an option has none (older files name them `_HS_OSC_1H`, or
// misspell one: `_CCP2MX_PORTBE_3H` for PORTB) or they set no bit.
std::optional<ConfigSetting> EquateSetting(const RawFile& raw, const Pic18Listed& listed,
                                           const std::vector<ConfigWord>& words, std::string& problem) {
    ConfigSetting setting;
    setting.name = listed.name;
    setting.description = listed.heading;
    const ConfigWord* home = nullptr;
    for (const auto& choice : listed.choices) {
        bool found = false;
        // "WDT_OFF_" + each byte's "2H", made in one string rather than
        // put together anew for every byte.
        std::string key = listed.name + "_" + choice.name + "_";
        const std::size_t stem = key.size();
        for (const auto& word : words) {
            key.resize(stem);
            key.append(word.name, 6);
            const auto e = raw.equates.find(key);
            if (e == raw.equates.end()) continue;
            const Equate& equate = *e->second;
            if (home && home != &word) {
                problem = "the setting " + listed.name + " spans two configuration bytes";
                return std::nullopt;
            }
            home = &word;
            found = true;
            setting.options.push_back({choice.name, equate.name, equate.value & 0xFF, choice.description});
            setting.bits |= ~equate.value & 0xFF;
            break;
        }
        if (!found) return std::nullopt;
    }
    if (!home || setting.bits == 0) return std::nullopt;
    setting.word = home->name;
    return setting;
}

// Every setting the listing names, from its equates or, where those cannot
// be read, from gpasm's table; a listed setting that neither gives is a
// notice, so that no setting is ever dropped unseen.
std::optional<std::string> Pic18Settings(const RawFile& raw, const std::map<std::uint32_t, std::uint32_t>& unprogrammed,
                                         const std::vector<TableConfigSetting>& table, ChipConfig& config) {
    std::vector<ConfigWord> words;
    for (const auto& equate : raw.words) {
        ConfigWord word;
        word.name = equate.name;
        word.address = equate.value;
        word.width = 8;
        words.push_back(std::move(word));
    }
    for (const auto& listed : raw.listed) {
        if (listed.name.empty()) continue;
        std::string problem;
        auto setting = EquateSetting(raw, listed, words, problem);
        if (!problem.empty()) return problem;
        if (!setting) {
            const auto entry = std::find_if(table.begin(), table.end(),
                                            [&](const TableConfigSetting& t) { return t.name == listed.name; });
            if (entry == table.end())
                return "the setting " + listed.name + " has no equates for all its options and no row in the table of settings";
            const auto word = std::find_if(words.begin(), words.end(),
                                           [&](const ConfigWord& w) { return w.address == entry->address; });
            if (word == words.end())
                return "the setting " + listed.name + " is in a configuration byte the include file does not name";
            setting = TableSetting(*entry, &listed, word->name);
            if (setting->bits == 0) return "the setting " + listed.name + " sets no bit in the table of settings";
        }
        for (const auto& other : config.settings)
            if (other.name == setting->name) return "the setting " + setting->name + " stands twice";
        config.settings.push_back(std::move(*setting));
    }
    for (auto& word : words) {
        bool holds = false;
        for (const auto& s : config.settings) holds = holds || s.word == word.name;
        if (!holds) continue;
        const auto value = unprogrammed.find(word.address);
        if (value == unprogrammed.end())
            return "no unprogrammed value of " + word.name + " in the table of unprogrammed configuration bytes";
        word.erased = value->second & 0xFF;
        config.words.push_back(std::move(word));
    }
    PickErasedOptions(config);
    return std::nullopt;
}

std::optional<std::string> Pic18TableSettings(const RawFile& raw,
                                              const std::map<std::uint32_t, std::uint32_t>& unprogrammed,
                                              const std::vector<TableConfigSetting>& table, ChipConfig& config) {
    if (unprogrammed.empty()) return "no unprogrammed configuration bytes in the table of unprogrammed values";
    const std::uint32_t first = unprogrammed.begin()->first;
    for (const auto& entry : table) {
        if (entry.address < first) continue;
        const Pic18Listed* listed = nullptr;
        for (const auto& l : raw.listed)
            if (l.name == entry.name) listed = &l;
        ConfigSetting setting = TableSetting(entry, listed, ByteName(entry.address, first));
        if (setting.bits == 0) continue;
        for (const auto& other : config.settings)
            if (other.name == setting.name) return "the setting " + setting.name + " stands twice";
        bool known = false;
        for (const auto& word : config.words) known = known || word.name == setting.word;
        if (!known) {
            const auto value = unprogrammed.find(entry.address);
            if (value == unprogrammed.end())
                return "no unprogrammed value of " + setting.word + " in the table of unprogrammed configuration bytes";
            config.words.push_back({setting.word, entry.address, 8, value->second & 0xFF, 0});
        }
        config.settings.push_back(std::move(setting));
    }
    PickErasedOptions(config);
    return std::nullopt;
}

}  // namespace

ConfigSectionImport ConfigSectionReader::Finish(const std::string& chip,
                                                const std::map<std::uint32_t, std::uint32_t>& unprogrammed,
                                                const std::vector<TableConfigSetting>& table) {
    ConfigSectionImport result;
    result.config.chip = chip;
    RawFile& raw = *raw_;
    raw.EndGroup();
    const bool pic18 = chip.rfind("18", 0) == 0;
    // Only the PIC18 settings look equates up by name.
    if (pic18) {
        raw.equates.reserve(raw.underscored.size());
        for (const auto& equate : raw.underscored) raw.equates.emplace(equate.name, &equate);
    }
    const bool fromTable = pic18 && raw.words.empty() && !table.empty();
    if (raw.words.empty() && !fromTable) return result;
    result.config.style = pic18 ? ConfigStyle::ConfigDirectives : ConfigStyle::ConfigWords;
    auto notice = fromTable ? Pic18TableSettings(raw, unprogrammed, table, result.config)
                  : pic18   ? Pic18Settings(raw, unprogrammed, table, result.config)
                            : MidRangeSettings(raw, result.config);
    if (notice) {
        result.notice = *notice;
        result.config.words.clear();
        result.config.settings.clear();
        return result;
    }
    // Words in address order, settings word by word (stable within a word).
    std::stable_sort(result.config.words.begin(), result.config.words.end(),
                     [](const ConfigWord& a, const ConfigWord& b) { return a.address < b.address; });
    auto wordIndex = [&](const std::string& name) {
        for (std::size_t i = 0; i < result.config.words.size(); ++i)
            if (result.config.words[i].name == name) return i;
        return result.config.words.size();
    };
    std::stable_sort(result.config.settings.begin(), result.config.settings.end(),
                     [&](const ConfigSetting& a, const ConfigSetting& b) { return wordIndex(a.word) < wordIndex(b.word); });
    // Only words that hold a setting are shown and written.
    std::vector<ConfigWord> kept;
    for (auto& word : result.config.words) {
        for (const auto& s : result.config.settings)
            if (s.word == word.name) word.used |= s.bits;
        if (word.used != 0) kept.push_back(std::move(word));
    }
    result.config.words = std::move(kept);
    return result;
}

ConfigSectionImport ReadConfigSection(const std::string& includePath, const std::string& chip,
                                      const std::map<std::uint32_t, std::uint32_t>& unprogrammed,
                                      const std::vector<TableConfigSetting>& table) {
    LineReader reader(includePath);
    ConfigSectionReader lines;
    std::string_view line;
    while (reader.isOpen() && reader.readLine(line)) lines.Take(line);
    if (!reader.isOpen() || !reader.error().empty()) {
        ConfigSectionImport result;
        result.config.chip = chip;
        result.error = reader.error();
        return result;
    }
    return lines.Finish(chip, unprogrammed, table);
}

}  // namespace pinforge
