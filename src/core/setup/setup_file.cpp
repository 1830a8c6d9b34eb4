#include "core/setup/setup_file.h"
#include "core/text/ascii.h"

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/files/line_reader.h"
#include "core/files/platform/path_text.h"

namespace pinforge::setup {

namespace {

using Kind = SetupKey::Kind;


std::string KeyList() {
    std::string text = "chip";
    for (const SetupKey& key : SetupKeys()) text += std::string(", ") + key.name;
    return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string FormatLine(int version) { return std::string(kFormatName) + " " + std::to_string(version); }

// Bytes that no text file holds: control characters other than TAB, and DEL.
bool IsBinaryByte(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

std::string HexByte(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", c);
    return text;
}

// The file's lines without their LF or CR LF ends.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    LineReader reader = LineReader::OverBytes(bytes);
    std::string_view line;
    while (reader.readLine(line)) lines.emplace_back(line);
    return lines;
}

class Parser {
public:
    Parser(const std::string& name, SetupRead& out) : name_(name), out_(out) {}

    void Run(const std::string& bytes) {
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
            Fail(0, "this is not a Pinforge set-up file: its first line is not " +
                        Quoted(FormatLine(kFormatVersion)));
            return false;
        }
        const std::string version = Trim(text.substr(prefix.size()));
        int number = 0;
        const auto [end, err] = std::from_chars(version.data(), version.data() + version.size(), number);
        if (err != std::errc() || end != version.data() + version.size() || number < 1) {
            Fail(1, "the format version " + Quoted(version) + " is not a whole number from 1 up");
            return false;
        }
        if (number > kFormatVersion) {
            Fail(0, "it was written by a newer Pinforge (set-up format " + version +
                        "); this Pinforge reads format " + std::to_string(kFormatVersion));
            return false;
        }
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
        const SetupKey* key = FindSetupKey(name);
        if (!key) return Fail(number, "unknown key " + Quoted(name) + "; the keys are " + KeyList()), false;
        if (key->kind == Kind::Flag && !value.empty())
            return Fail(number, std::string(key->name) + " takes no value"), false;
        if (key->kind != Kind::Flag && value.empty())
            return Fail(number, std::string(key->name) + " needs a value, as " +
                                    Quoted(std::string(key->name) + " " + key->example)),
                   false;
        if (key->kind != Kind::Repeated)
            for (const SetupLine& earlier : out_.file.choices)
                if (earlier.key == key)
                    return Fail(number, std::string(key->name) + " is given twice (first on line " +
                                            std::to_string(earlier.number) + ")"),
                           false;
        out_.file.choices.push_back({number, key, value});
        return true;
    }

    const std::string& name_;
    SetupRead& out_;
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

HeaderChoices ChoicesOf(const SetupFile& file, std::size_t count) {
    HeaderChoices choices;
    for (std::size_t i = 0; i < file.choices.size() && i < count; ++i)
        AddChoice(*file.choices[i].key, file.choices[i].value, choices);
    return choices;
}

std::string SetupText(const std::string& chip, const HeaderChoices& choices) {
    std::string text = FormatLine(kFormatVersion) + "\n";
    text += "chip " + chip + "\n";
    for (const SetupKey& key : SetupKeys()) {
        switch (key.kind) {
            case Kind::Flag:
                if (choices.*key.flag) text += std::string(key.name) + "\n";
                break;
            case Kind::Single:
                if (const auto& value = choices.*key.single) text += std::string(key.name) + " " + *value + "\n";
                break;
            case Kind::Repeated:
                for (const std::string& value : choices.*key.repeated)
                    text += std::string(key.name) + " " + value + "\n";
                break;
        }
    }
    return text + "end\n";
}

}  // namespace pinforge::setup
