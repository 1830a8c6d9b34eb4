#include "core/files/settings_file.h"
#include "core/text/ascii.h"
#include "core/files/platform/path_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/files/atomic_file.h"
#include "core/files/line_reader.h"

namespace pinforge {

namespace {

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif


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

struct FileBytes {
    std::string bytes;
    bool error = false;
    std::string reason;
};

// The whole settings file; a missing one is empty and no error.
FileBytes ReadFileBytes(const std::string& path) {
    FileBytes result;
    if (!FileExists(path)) {
        // Something that is not a file (a folder) stands in the way.
        std::error_code ec;
        if (std::filesystem::exists(PathFromText(path), ec)) {
            result.error = true;
            result.reason = "Cannot read " + path + ": it is not a file";
        }
        return result;
    }
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    errno = 0;
    std::unique_ptr<std::FILE, Closer> in(std::fopen(path.c_str(), "rb"));
    if (!in) {
        result.error = true;
        result.reason = FileErrorText("Cannot open", path, errno);
        return result;
    }
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, in.get())) > 0) result.bytes.append(block, got);
    if (std::ferror(in.get())) {
        result.error = true;
        result.reason = FileErrorText("Cannot read", path, errno);
    }
    return result;
}

// Writes the settings in place of the file at `path`; a file that cannot be
// made at all is CannotOpen, one made but not put in place is CannotWrite.
IniWriteStatus ReplaceIniFile(const std::string& path, const IniText& ini, std::string* reason) {
    // The per-user configuration folder is made on the first write.
    const std::filesystem::path folder = PathFromText(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::exists(folder, ec) && !std::filesystem::create_directories(folder, ec) &&
        ec) {
        if (reason) *reason = "Cannot create the folder " + PathText(folder) + ": " + ec.message();
        return IniWriteStatus::CannotOpen;
    }
    StagedFile staged;
    std::optional<std::string> error = staged.Stage(path, JoinIniText(ini));
    if (error && !staged.created()) {
        if (reason) *reason = *error;
        return IniWriteStatus::CannotOpen;
    }
    if (!error) error = staged.Commit();
    if (error) {
        if (reason) *reason = *error;
        return IniWriteStatus::CannotWrite;
    }
    return IniWriteStatus::Ok;
}

}  // namespace

IniText ParseIniText(std::string_view bytes) {
    IniText ini;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t lf = bytes.find('\n', at);
        const std::size_t stop = lf == std::string_view::npos ? bytes.size() : lf;
        std::size_t textEnd = stop;
        while (textEnd > at && bytes[textEnd - 1] == '\r') --textEnd;
        IniText::Line line;
        line.text = std::string(bytes.substr(at, textEnd - at));
        line.end = std::string(bytes.substr(textEnd, (lf == std::string_view::npos ? stop : lf + 1) - textEnd));
        if (ini.newLineEnd.empty() && lf != std::string_view::npos)
            ini.newLineEnd = textEnd < lf ? "\r\n" : "\n";
        ini.lines.push_back(std::move(line));
        at = lf == std::string_view::npos ? bytes.size() : lf + 1;
    }
    if (ini.newLineEnd.empty()) ini.newLineEnd = kLineEnd;
    return ini;
}

std::string JoinIniText(const IniText& ini) {
    std::string text;
    for (const auto& line : ini.lines) text += line.text + line.end;
    return text;
}

int GetIniInteger(const IniText& ini, const std::string& section, const std::string& key) {
    bool inSection = false;
    for (const auto& line : ini.lines) {
        if (auto name = SectionName(line.text)) {
            inSection = SameName(*name, section);
        } else if (inSection) {
            if (auto value = KeyValue(line.text, key)) return WholeNumber(*value);
        }
    }
    return 0;
}

std::optional<std::string> GetIniValue(const IniText& ini, const std::string& section, const std::string& key) {
    bool inSection = false;
    for (const auto& line : ini.lines) {
        if (auto name = SectionName(line.text)) {
            inSection = SameName(*name, section);
        } else if (inSection) {
            if (auto value = KeyValue(line.text, key)) return std::string(Trim(*value));
        }
    }
    return std::nullopt;
}

void SetIniInteger(IniText& ini, const std::string& section, const std::string& key, int value) {
    SetIniValue(ini, section, key, std::to_string(value));
}

void SetIniValue(IniText& ini, const std::string& section, const std::string& key, const std::string& value) {
    const std::string entry = key + "=" + value;
    auto& lines = ini.lines;
    std::optional<std::size_t> sectionAt, sectionEnd;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = SectionName(lines[i].text)) {
            if (sectionAt && !sectionEnd) sectionEnd = i;
            if (!sectionAt && SameName(*name, section)) sectionAt = i;
        } else if (sectionAt && !sectionEnd && KeyValue(lines[i].text, key)) {
            lines[i].text = entry;
            return;
        }
    }
    // A last line without a line end gets one before anything follows it.
    auto insert = [&](std::size_t at, std::string text) {
        if (at > 0 && lines[at - 1].end.find('\n') == std::string::npos) lines[at - 1].end = ini.newLineEnd;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), {std::move(text), ini.newLineEnd});
    };
    if (sectionAt) {
        // After the section's last non-empty line.
        std::size_t at = sectionEnd.value_or(lines.size());
        while (at > *sectionAt + 1 && Trim(lines[at - 1].text).empty()) --at;
        insert(at, entry);
    } else {
        insert(lines.size(), "[" + section + "]");
        insert(lines.size(), entry);
    }
}

IniIntegerRead ReadIniInteger(const std::string& path, const std::string& section, const std::string& key) {
    IniIntegerRead read;
    const FileBytes file = ReadFileBytes(path);
    if (file.error) {
        read.error = true;
        return read;
    }
    read.value = GetIniInteger(ParseIniText(file.bytes), section, key);
    return read;
}

IniWriteStatus WriteIniInteger(const std::string& path, const std::string& section, const std::string& key,
                               int value, std::string* reason) {
    return WriteIniValue(path, section, key, std::to_string(value), reason);
}

std::optional<std::string> ReadIniValue(const std::string& path, const std::string& section, const std::string& key) {
    const FileBytes file = ReadFileBytes(path);
    if (file.error) return std::nullopt;
    return GetIniValue(ParseIniText(file.bytes), section, key);
}

IniWriteStatus UpdateIniFile(const std::string& path, const std::function<void(IniText&)>& change,
                             std::string* reason) {
    // Held until the new file has replaced the old one, so that another
    // program's update in between cannot be lost.
    const FileUpdateLock lock(path);
    if (lock.busy()) {
        if (reason)
            *reason = "Cannot write " + path + ": another program kept it locked for " +
                      std::to_string(kUpdateLockWaitMs / 1000) + " seconds, so nothing was written";
        return IniWriteStatus::Busy;
    }
    const FileBytes file = ReadFileBytes(path);
    if (file.error) {
        if (reason) *reason = file.reason;
        return IniWriteStatus::CannotOpen;
    }
    IniText ini = ParseIniText(file.bytes);
    change(ini);
    return ReplaceIniFile(path, ini, reason);
}

IniWriteStatus WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& value, std::string* reason) {
    return UpdateIniFile(path, [&](IniText& ini) { SetIniValue(ini, section, key, value); }, reason);
}

std::optional<std::string> GetIniString(const IniText& ini, const std::string& section, const std::string& key) {
    bool inSection = false;
    for (const auto& line : ini.lines) {
        if (auto name = SectionName(line.text)) {
            inSection = SameName(*name, section);
        } else if (inSection) {
            if (auto value = KeyValue(line.text, key)) return value;
        }
    }
    return std::nullopt;
}

void SetIniString(IniText& ini, const std::string& section, const std::string& key,
                  const std::optional<std::string>& value) {
    if (value) {
        // The integer's writer places the line; its text is then replaced.
        SetIniInteger(ini, section, key, 0);
        bool inSection = false;
        for (auto& line : ini.lines) {
            if (auto name = SectionName(line.text)) {
                inSection = SameName(*name, section);
            } else if (inSection && KeyValue(line.text, key)) {
                line.text = key + "=" + *value;
                return;
            }
        }
        return;
    }
    bool inSection = false;
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        if (auto name = SectionName(ini.lines[i].text)) {
            inSection = SameName(*name, section);
        } else if (inSection && KeyValue(ini.lines[i].text, key)) {
            ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

IniStringsRead ReadIniStrings(const std::string& path, const std::string& section,
                              const std::vector<std::string>& keys) {
    IniStringsRead read;
    const FileBytes file = ReadFileBytes(path);
    read.error = file.error;
    const IniText ini = ParseIniText(file.error ? std::string() : file.bytes);
    for (const auto& key : keys) read.values.push_back(GetIniString(ini, section, key));
    return read;
}

IniWriteStatus WriteIniStrings(const std::string& path, const std::string& section,
                               const std::vector<std::pair<std::string, std::optional<std::string>>>& values,
                               std::string* reason) {
    return UpdateIniFile(
        path,
        [&](IniText& ini) {
            for (const auto& [key, value] : values) SetIniString(ini, section, key, value);
        },
        reason);
}

}  // namespace pinforge
