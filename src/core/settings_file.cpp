#include "core/settings_file.h"
#include "core/platform/path_text.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/line_reader.h"

namespace pinforge {

namespace {

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The name of a "[name]" line; nullopt for any other line.
std::optional<std::string> SectionName(const std::string& line) {
    const std::string text = Trim(line);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
    return Trim(text.substr(1, text.size() - 2));
}

// Whether the line is "key=..." for this key; gives the text after "=".
std::optional<std::string> KeyValue(const std::string& line, const std::string& key) {
    const auto equals = line.find('=');
    if (equals == std::string::npos || !SameName(Trim(line.substr(0, equals)), key)) return std::nullopt;
    return Trim(line.substr(equals + 1));
}

int WholeNumber(const std::string& text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    const auto [stop, err] = std::from_chars(begin, end, value);
    if (err != std::errc() || stop != end || begin == end) return 0;
    return value;
}

struct Lines {
    std::vector<std::string> lines;
    bool exists = false;
    bool error = false;
};

Lines ReadLines(const std::string& path) {
    Lines result;
    if (!FileExists(path)) {
        // Something that is not a file (a folder) stands in the way.
        std::error_code ec;
        result.error = std::filesystem::exists(PathFromText(path), ec);
        return result;
    }
    result.exists = true;
    LineReader reader(path);
    if (!reader.isOpen()) {
        result.error = true;
        return result;
    }
    std::string line;
    while (reader.readLine(line)) result.lines.push_back(line);
    result.error = !reader.error().empty();
    return result;
}

}  // namespace

IniIntegerRead ReadIniInteger(const std::string& path, const std::string& section, const std::string& key) {
    IniIntegerRead read;
    const Lines file = ReadLines(path);
    if (file.error) {
        read.error = true;
        return read;
    }
    bool inSection = false;
    for (const std::string& line : file.lines) {
        if (auto name = SectionName(line)) {
            inSection = SameName(*name, section);
        } else if (inSection) {
            if (auto value = KeyValue(line, key)) {
                read.value = WholeNumber(*value);
                return read;
            }
        }
    }
    return read;
}

IniWriteStatus WriteIniInteger(const std::string& path, const std::string& section, const std::string& key,
                               int value) {
    Lines file = ReadLines(path);
    if (file.error) return IniWriteStatus::CannotOpen;

    const std::string entry = key + "=" + std::to_string(value);
    std::vector<std::string>& lines = file.lines;
    std::optional<std::size_t> sectionAt, sectionEnd;
    bool replaced = false;
    for (std::size_t i = 0; i < lines.size() && !replaced; ++i) {
        if (auto name = SectionName(lines[i])) {
            if (sectionAt && !sectionEnd) sectionEnd = i;
            if (!sectionAt && SameName(*name, section)) sectionAt = i;
        } else if (sectionAt && !sectionEnd && KeyValue(lines[i], key)) {
            lines[i] = entry;
            replaced = true;
        }
    }
    if (!replaced) {
        if (sectionAt) {
            // After the section's last non-empty line.
            std::size_t at = sectionEnd.value_or(lines.size());
            while (at > *sectionAt + 1 && Trim(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        } else {
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        }
    }

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> out(std::fopen(path.c_str(), "wb"));
    if (!out) return IniWriteStatus::CannotOpen;
    bool ok = true;
    for (const std::string& line : lines) {
        const std::string text = line + kLineEnd;
        ok = ok && std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
    }
    ok = std::fflush(out.get()) == 0 && ok;
    ok = std::fclose(out.release()) == 0 && ok;
    return ok ? IniWriteStatus::Ok : IniWriteStatus::CannotWrite;
}

}  // namespace pinforge
