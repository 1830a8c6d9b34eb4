#include "core/importer/linker_script.h"

#include <cctype>
#include <cstdio>
#include <sstream>

#include "core/line_reader.h"

namespace pinforge {

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::uint64_t> ParseAddress(const std::string& text) {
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

std::optional<RegionKind> KindOf(const std::string& word) {
    if (word == "CODEPAGE") return RegionKind::CodePage;
    if (word == "DATABANK") return RegionKind::DataBank;
    if (word == "SHAREBANK") return RegionKind::ShareBank;
    if (word == "ACCESSBANK") return RegionKind::AccessBank;
    if (word == "LINEARMEM") return RegionKind::LinearMem;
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
    std::string line;
    int number = 0;
    while (reader.readLine(line)) {
        ++number;
        if (const auto comment = line.find("//"); comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        const std::string directive = Upper(first);
        if (directive == "#IFDEF") {
            branches.push_back(false);  // nothing is defined
            continue;
        }
        if (directive == "#IFNDEF") {
            branches.push_back(true);
            continue;
        }
        if (directive == "#ELSE") {
            if (!branches.empty()) branches.back() = !branches.back();
            continue;
        }
        if (directive == "#FI") {
            if (!branches.empty()) branches.pop_back();
            continue;
        }
        if (!active()) continue;
        const auto kind = KindOf(directive);
        if (!kind) continue;
        MemoryRegion region;
        region.kind = *kind;
        std::optional<std::uint64_t> start, end;
        std::string word;
        while (words >> word) {
            const std::size_t eq = word.find('=');
            if (eq == std::string::npos) {
                if (Upper(word) == "PROTECTED") region.isProtected = true;
                continue;
            }
            const std::string key = Upper(word.substr(0, eq));
            const std::string value = word.substr(eq + 1);
            if (key == "NAME") region.name = value;
            else if (key == "START") start = ParseAddress(value);
            else if (key == "END") end = ParseAddress(value);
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
