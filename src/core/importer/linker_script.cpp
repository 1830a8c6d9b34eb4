#include "core/importer/linker_script.h"

#include <cstdio>
#include <string_view>

#include "core/files/line_reader.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

// Blank, TAB, CR, LF, VT or FF: what separates words for a stream's >>.
// Tested byte by byte, as a search for any of a set of six asks the
// library's memchr once per byte.
bool IsWordSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The blank-separated words of a line, as a stream's >> reads them.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    bool Next(std::string_view& word) {
        std::size_t start = 0;
        while (start < rest_.size() && IsWordSeparator(rest_[start])) ++start;
        if (start == rest_.size()) return false;
        std::size_t end = start;
        while (end < rest_.size() && !IsWordSeparator(rest_[end])) ++end;
        word = rest_.substr(start, end - start);
        rest_.remove_prefix(end);
        return true;
    }

private:
    std::string_view rest_;
};

std::optional<std::uint64_t> ParseAddress(std::string_view text) {
    int base = 10;
    std::size_t i = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    }
    if (i >= text.size() || text.size() - i > 16) return std::nullopt;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    return value;
}

std::string HexText(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::optional<RegionKind> KindOf(std::string_view word) {
    if (EqualsIgnoringCase(word, "CODEPAGE")) return RegionKind::CodePage;
    if (EqualsIgnoringCase(word, "DATABANK")) return RegionKind::DataBank;
    if (EqualsIgnoringCase(word, "SHAREBANK")) return RegionKind::ShareBank;
    if (EqualsIgnoringCase(word, "ACCESSBANK")) return RegionKind::AccessBank;
    if (EqualsIgnoringCase(word, "LINEARMEM")) return RegionKind::LinearMem;
    return std::nullopt;
}

}  // namespace

LinkerScript ReadLinkerScript(LineReader& reader) {
    LinkerScript script;
    const std::string& path = reader.path();
    if (!reader.isOpen()) {
        script.error = reader.error();
        return script;
    }
    // One flag per open conditional block: whether its current branch is read.
    std::vector<bool> branches;
    auto active = [&branches] {
        for (bool b : branches)
            if (!b) return false;
        return true;
    };
    std::string_view line;
    int number = 0;
    while (reader.readLine(line)) {
        ++number;
        if (const auto comment = line.find("//"); comment != std::string_view::npos) line = line.substr(0, comment);
        Words words(line);
        std::string_view directive;
        if (!words.Next(directive)) continue;
        if (EqualsIgnoringCase(directive, "#IFDEF")) {
            branches.push_back(false);  // nothing is defined
            continue;
        }
        if (EqualsIgnoringCase(directive, "#IFNDEF")) {
            branches.push_back(true);
            continue;
        }
        if (EqualsIgnoringCase(directive, "#ELSE")) {
            if (!branches.empty()) branches.back() = !branches.back();
            continue;
        }
        if (EqualsIgnoringCase(directive, "#FI")) {
            if (!branches.empty()) branches.pop_back();
            continue;
        }
        if (!active()) continue;
        const auto kind = KindOf(directive);
        if (!kind) continue;
        MemoryRegion region;
        region.kind = *kind;
        std::optional<std::uint64_t> start, end;
        std::string_view word;
        while (words.Next(word)) {
            const std::size_t eq = word.find('=');
            if (eq == std::string_view::npos) {
                if (EqualsIgnoringCase(word, "PROTECTED")) region.isProtected = true;
                continue;
            }
            const std::string_view key = word.substr(0, eq);
            const std::string_view value = word.substr(eq + 1);
            if (EqualsIgnoringCase(key, "NAME")) region.name = value;
            else if (EqualsIgnoringCase(key, "START")) start = ParseAddress(value);
            else if (EqualsIgnoringCase(key, "END")) end = ParseAddress(value);
        }
        if (!start || !end || *end < *start) continue;
        if (*end > kMaxPicAddress) {
            script.error = path + ":" + std::to_string(number) + ": the address " + HexText(*end) +
                           " is beyond what a PIC can have (at most " + HexText(kMaxPicAddress) + ")";
            return script;
        }
        region.start = *start;
        region.end = *end;
        script.regions.push_back(region);
    }
    if (!reader.error().empty()) script.error = reader.error();
    return script;
}

LinkerScript ReadLinkerScript(const std::string& path) {
    LineReader reader(path);
    return ReadLinkerScript(reader);
}

}  // namespace pinforge
