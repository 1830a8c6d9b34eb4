#include "core/setup/setup_file.h"
#include "core/text/ascii.h"

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

#include "core/files/line_reader.h"
#include "core/files/platform/path_text.h"

namespace pinforge::setup {

namespace {

using Kind = ChoiceKind;

// What some Windows editors write before the first line of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string KeyList() {
    std::string text = "chip";
    for (const Choice& key : Choices()) text += std::string(", ") + key.key;
    return text;
}

// A text of the file in a message: quoted, and cut to a sensible length.
std::string Quoted(const std::string& text) { return "\"" + Echo(text) + "\""; }

std::string FormatLine(int version) { return std::string(kFormatName) + " " + std::to_string(version); }

// Bytes that no text file holds: control characters other than TAB, and DEL.
bool IsBinaryByte(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

std::string HexByte(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", c);
    return text;
}

// The file's lines without their LF or CR LF ends.
std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    LineReader reader = LineReader::OverBytes(bytes);
    std::string_view line;
    while (reader.readLine(line)) lines.emplace_back(line);
    return lines;
}

class Parser {
public:
    Parser(const std::string& name, SetupRead& out) : name_(name), out_(out) {}

    void Run(std::string_view bytes) {
        if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
        if (bytes.empty()) return Fail(0, "the file is empty; a set-up file starts with " + Quoted(FormatLine(kFormatVersion)));
        const std::vector<std::string> lines = SplitLines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (unsigned char c : lines[i])
                if (IsBinaryByte(c))
                    return Fail(static_cast<int>(i) + 1,
                                "the byte " + HexByte(c) + " is no text; this is not a Pinforge set-up file");
        if (!FirstLine(lines.front())) return;
        bool ended = false;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            const std::string line = Trim(lines[i]);
            if (line.empty() || line.front() == '#') continue;
            if (ended) return Fail(number, "text after the line \"end\"");
            if (line == "end" || line == "END") {
                ended = true;
                continue;
            }
            if (!ChoiceLine(number, line)) return;
        }
        if (!ended)
            return Fail(0, "the file stops before its last line \"end\": it may have been cut short");
        if (out_.file.chipLine == 0) return Fail(0, "no chip is named (a line such as \"chip 16F877A\")");
    }

private:
    void Fail(int line, const std::string& what) {
        if (!out_.error) out_.error = Where(name_, line) + what;
    }

    bool FirstLine(const std::string& line) {
        const std::string text = Trim(line);
        const std::string prefix = std::string(kFormatName) + " ";
        if (text.rfind(prefix, 0) != 0) {
            Fail(1, "this is not a Pinforge set-up file: its first line is not " +
                        Quoted(FormatLine(kFormatVersion)));
            return false;
        }
        const std::string version = Trim(text.substr(prefix.size()));
        int number = 0;
        const auto [end, err] = std::from_chars(version.data(), version.data() + version.size(), number);
        const bool whole = end == version.data() + version.size();
        if (err == std::errc::result_out_of_range && whole && version.front() != '-') {
            Fail(1, "the format version " + Quoted(version) + " is out of range; this Pinforge reads format " +
                        std::to_string(kFormatVersion));
            return false;
        }
        if (err != std::errc() || !whole || number < 1) {
            Fail(1, "the format version " + Quoted(version) + " is not a whole number from 1 up");
            return false;
        }
        if (number > kFormatVersion) {
            Fail(1, "it was written by a newer Pinforge (set-up format " + version +
                        "); this Pinforge reads format " + std::to_string(kFormatVersion));
            return false;
        }
        out_.file.version = number;
        return true;
    }

    bool ChoiceLine(int number, const std::string& line) {
        const auto blank = line.find_first_of(" \t");
        std::string name = line.substr(0, blank);
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const std::string value = blank == std::string::npos ? std::string() : Trim(line.substr(blank));
        if (name == "chip") {
            if (out_.file.chipLine)
                return Fail(number, "the chip is named twice (first on line " +
                                        std::to_string(out_.file.chipLine) + ")"),
                       false;
            if (value.empty()) return Fail(number, "chip needs the chip's name, as \"chip 16F877A\""), false;
            out_.file.chip = value;
            out_.file.chipLine = number;
            return true;
        }
        const Choice* key = FindChoice(name);
        if (!key) return Fail(number, "unknown key " + Quoted(name) + "; the keys are " + KeyList()), false;
        if (key->kind == Kind::Flag && !value.empty())
            return Fail(number, std::string(key->key) + " takes no value"), false;
        if (key->kind != Kind::Flag && value.empty())
            return Fail(number, std::string(key->key) + " needs a value, as " +
                                    Quoted(std::string(key->key) + " " + key->example)),
                   false;
        if (key->kind != Kind::List) {
            for (const SetupLine& earlier : out_.file.choices)
                if (earlier.key == key)
                    return Fail(number, std::string(key->key) + " is given twice (first on line " +
                                            std::to_string(earlier.number) + ")"),
                           false;
        } else if (key->namesItems) {
            if (!NewItem(number, *key, value)) return false;
        }
        out_.file.choices.push_back({number, key, value});
        return true;
    }

    // A pin, port or setting named once per key: "pin PORTB.0 is given
    // twice (first on line 4)".
    bool NewItem(int number, const Choice& key, const std::string& value) {
        const std::string item = ItemNamed(value);
        if (item.empty()) return true;  // no "=": refused with its own message when applied
        const auto [at, added] = items_.emplace(std::string(key.key) + " " + item, number);
        if (added) return true;
        Fail(number, std::string(key.key) + " " + Echo(item) + " is given twice (first on line " +
                         std::to_string(at->second) + ")");
        return false;
    }

    const std::string& name_;
    SetupRead& out_;
    std::map<std::string, int> items_;  // "pin PORTB.0" and the line that names it
};

}  // namespace

std::string Where(const std::string& name, int line) {
    return line > 0 ? name + ", line " + std::to_string(line) + ": " : name + ": ";
}

SetupRead ParseSetupText(const std::string& bytes, const std::string& name) {
    SetupRead read;
    Parser(name, read).Run(bytes);
    if (read.error) read.file = {};
    return read;
}

SetupRead ReadSetupFile(const std::string& path) {
    SetupRead read;
    if (FolderExists(path)) {
        read.error = Where(path) + "it is a folder, not a set-up file";
        return read;
    }
    std::ifstream in(PathFromText(path), std::ios::binary);
    if (!in) {
        read.error = FileErrorText("Cannot open", path, errno);
        return read;
    }
    std::string bytes;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxFileBytes) {
            read.error = Where(path) + "the file is far too large for a set-up file (over " +
                         std::to_string(kMaxFileBytes / 1024) + " KiB)";
            return read;
        }
    }
    if (in.bad()) {
        read.error = FileErrorText("Cannot read", path, errno);
        return read;
    }
    return ParseSetupText(bytes, path);
}

int LineOf(const SetupFile& file, const Choice& choice, std::size_t index) {
    for (const SetupLine& line : file.choices)
        if (line.key == &choice && index-- == 0) return line.number;
    return 0;
}

HeaderChoices ChoicesOf(const SetupFile& file, std::size_t count) {
    HeaderChoices choices;
    for (std::size_t i = 0; i < file.choices.size() && i < count; ++i)
        AddChoice(*file.choices[i].key, file.choices[i].value, choices);
    return choices;
}

std::string SetupText(const std::string& chip, const HeaderChoices& choices) {
    std::string text = FormatLine(kFormatVersion) + "\n";
    text += "chip " + chip + "\n";
    for (const Choice& key : Choices())
        for (const std::string& value : ValuesOf(key, choices))
            text += std::string(key.key) + (key.kind == Kind::Flag ? "" : " " + value) + "\n";
    return text + "end\n";
}

}  // namespace pinforge::setup
