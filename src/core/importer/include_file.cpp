#include "core/importer/include_file.h"

#include <array>
#include <cctype>
#include <string_view>

#include "core/files/line_reader.h"

namespace pinforge {

namespace {

// The ASCII classes of a byte from one table: the locale's tests are calls,
// and these are asked for every byte of a million lines.
enum ByteClass : unsigned char { kLetter = 1, kDigit = 2, kUnderscore = 4, kBlank = 8 };

constexpr std::array<unsigned char, 256> MakeByteClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 'a'; c <= 'z'; ++c) classes[c] = kLetter;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kLetter;
    for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit;
    classes['_'] = kUnderscore;
    classes[' '] = classes['\t'] = kBlank;
    return classes;
}
constexpr std::array<unsigned char, 256> kByteClasses = MakeByteClasses();

bool Is(char c, unsigned char classes) { return (kByteClasses[static_cast<unsigned char>(c)] & classes) != 0; }
bool IsSymbolStart(char c) { return Is(c, kLetter | kUnderscore); }
bool IsSymbolChar(char c) { return Is(c, kLetter | kDigit | kUnderscore); }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsBlank(char c) { return Is(c, kBlank); }

using Text = std::string_view;

// Whether `word` is `upper` in any letter case.
bool IsWord(Text word, Text upper) {
    if (word.size() != upper.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (AsciiUpper(word[i]) != upper[i]) return false;
    return true;
}

std::optional<std::uint32_t> ParseDigits(Text digits, int base) {
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        if (d >= base) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// "NAME EQU VALUE" with anything after VALUE ignored. False for any other line.
bool SplitEquate(Text line, Text& name, Text& value) {
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size() || !IsSymbolStart(line[i])) return false;
    const std::size_t nameStart = i;
    while (i < line.size() && IsSymbolChar(line[i])) ++i;
    name = line.substr(nameStart, i - nameStart);
    if (i >= line.size() || !IsBlank(line[i])) return false;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (line.size() - i < 3 || !IsWord(line.substr(i, 3), "EQU")) return false;
    i += 3;
    if (i >= line.size() || !IsBlank(line[i])) return false;
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t valueStart = i;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != ';') ++i;
    value = line.substr(valueStart, i - valueStart);
    return !value.empty();
}

// ";----- NAME Bits ---": gives NAME.
std::optional<std::string> BitSectionName(Text line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ';') ++i;
    if (i == 0) return std::nullopt;
    const std::size_t dashes = i;
    while (i < line.size() && line[i] == '-') ++i;
    if (i - dashes < 3) return std::nullopt;
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t nameStart = i;
    while (i < line.size() && IsSymbolChar(line[i])) ++i;
    if (i == nameStart) return std::nullopt;
    const Text name = line.substr(nameStart, i - nameStart);
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (line.substr(i, 4) != "Bits") return std::nullopt;
    i += 4;
    if (i < line.size() && IsSymbolChar(line[i])) return std::nullopt;
    return std::string(name);
}

bool IsDashHeader(Text line) { return line.starts_with(";-----"); }
bool IsBlockRule(Text line) { return line.starts_with(";==="); }

std::optional<std::uint32_t> MpasmNumber(Text text) {
    if (text.size() >= 3 && text[1] == '\'' && text.back() == '\'') {
        const Text digits = text.substr(2, text.size() - 3);
        switch (AsciiUpper(text[0])) {
            case 'H': return ParseDigits(digits, 16);
            case 'D': return ParseDigits(digits, 10);
            case 'B': return ParseDigits(digits, 2);
            case 'O': return ParseDigits(digits, 8);
            default: return std::nullopt;
        }
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseDigits(text.substr(2), 16);
    if (text.size() > 1 && text[0] == '.') return ParseDigits(text.substr(1), 10);
    return ParseDigits(text, 10);
}

}  // namespace

std::optional<std::uint32_t> ParseMpasmNumber(const std::string& text) { return MpasmNumber(text); }

const IncludeRegister* IncludeFile::FindRegister(const std::string& name) const {
    for (const auto& r : registers)
        if (r.name == name) return &r;
    return nullptr;
}

const IncludeBitSection* IncludeFile::FindSection(const std::string& name) const {
    for (const auto& s : sections)
        if (s.registerName == name) return &s;
    return nullptr;
}

void IncludeFileReader::Take(std::string_view line) {
    if (IsBlockRule(line)) {
        mode_ = Mode::None;
        return;
    }
    if (IsDashHeader(line)) {
        if (line.find("Register Files") != std::string_view::npos) {
            mode_ = Mode::Registers;
        } else if (auto section = BitSectionName(line)) {
            mode_ = Mode::Bits;
            file_.sections.push_back({std::move(*section), {}});
            // A register has eight bits; made room for at once, the list is
            // not copied over again as it grows name by name.
            file_.sections.back().bits.reserve(8);
        } else if (mode_ == Mode::Bits) {
            // Another kind of section ("CONFIG1 Options"); the bank
            // headings inside the register list keep the list going.
            mode_ = Mode::None;
        }
        return;
    }
    // Outside the register and bit lists only an MCLRE name matters, and
    // only until the first is seen: most lines need no closer look.
    if (mode_ == Mode::None && (file_.hasMclrSetting || line.find("MCLRE") == std::string_view::npos)) return;
    std::string_view name, value;
    if (!SplitEquate(line, name, value)) return;
    if (mode_ == Mode::None) {
        if (name.find("MCLRE") != std::string_view::npos) file_.hasMclrSetting = true;
        return;
    }
    const auto number = MpasmNumber(value);
    if (mode_ == Mode::Registers) {
        file_.registers.push_back({std::string(name), number});
    } else if (number && *number <= 7) {
        file_.sections.back().bits.push_back({std::string(name), static_cast<int>(*number)});
    }
}

IncludeFile ReadIncludeFile(LineReader& reader) {
    IncludeFileReader lines;
    if (!reader.isOpen()) {
        IncludeFile file;
        file.error = reader.error();
        return file;
    }
    std::string_view line;
    while (reader.readLine(line)) lines.Take(line);
    IncludeFile file = lines.Finish();
    if (!reader.error().empty()) file.error = reader.error();
    return file;
}

IncludeFile ReadIncludeFile(const std::string& path) {
    LineReader reader(path);
    return ReadIncludeFile(reader);
}

}  // namespace pinforge
