#pragma once
// One whole number in an INI-format settings file, read and written the way
// Windows' own INI functions treat such files: section and key names compare
// without regard to case, blanks around names and values do not count, and
// writing keeps every other line of the file with its own line end. CRs
// before a line's LF are line-end noise (a file that went through two CR LF
// conversions ends its lines in CR CR LF).
//
// A write replaces the file in one step (a failure leaves the old file whole)
// and holds an advisory lock around its read-modify-write, so two programs
// that close at once each keep the other's lines. A write that cannot get
// the lock within a short wait is refused (Busy) rather than made without it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pinforge {

struct IniText;

struct IniIntegerRead {
    int value = 0;
    // The file exists but could not be read. A missing file, section or key,
    // or a value that is not a whole number, is no error: it reads as 0.
    bool error = false;
};

IniIntegerRead ReadIniInteger(const std::string& path, const std::string& section, const std::string& key);

enum class IniWriteStatus {
    Ok,
    CannotOpen,   // the file could not be read or created; nothing was written
    CannotWrite,  // writing the new content failed; the old file is unchanged
    Busy,         // another program held the file's lock for the whole wait; nothing was written
};

// Sets key=value in the section (the first of that name), adding the key or
// the section at its end when missing. Creates the file when there is none.
// On failure `reason`, when given, gets the file and the system's reason.
IniWriteStatus WriteIniInteger(const std::string& path, const std::string& section, const std::string& key,
                               int value, std::string* reason = nullptr);

// Reads the file, lets `change` edit its lines and writes the result, all
// under the lock: what another program wrote before is what `change` sees.
// A missing file is read as empty and created.
IniWriteStatus UpdateIniFile(const std::string& path, const std::function<void(IniText&)>& change,
                             std::string* reason = nullptr);

// Any text value, for the few settings that are not numbers: nothing when
// the file cannot be read or has no such key; blanks around the value do not
// count. A value is written on one line as it stands.
std::optional<std::string> ReadIniValue(const std::string& path, const std::string& section, const std::string& key);
IniWriteStatus WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& value, std::string* reason = nullptr);

// The same on a file's bytes in memory, for the functions above and for
// tests that feed them any bytes.
struct IniText {
    struct Line {
        std::string text;  // without its line end and the CRs before it
        std::string end;   // "\n", "\r\n", "\r\r\n", ...; empty for a last line without one
    };
    std::vector<Line> lines;
    std::string newLineEnd;  // for added lines: the file's first line end, CR LF or LF
};

IniText ParseIniText(std::string_view bytes);
std::string JoinIniText(const IniText& ini);
int GetIniInteger(const IniText& ini, const std::string& section, const std::string& key);
void SetIniInteger(IniText& ini, const std::string& section, const std::string& key, int value);
std::optional<std::string> GetIniValue(const IniText& ini, const std::string& section, const std::string& key);
void SetIniValue(IniText& ini, const std::string& section, const std::string& key, const std::string& value);

// Text values, for lists such as the recently used files: a missing key reads
// as nullopt; setting nullopt removes the key's line.
std::optional<std::string> GetIniString(const IniText& ini, const std::string& section, const std::string& key);
void SetIniString(IniText& ini, const std::string& section, const std::string& key,
                  const std::optional<std::string>& value);

struct IniStringsRead {
    std::vector<std::optional<std::string>> values;  // one per key asked for
    bool error = false;                              // as IniIntegerRead's
};
IniStringsRead ReadIniStrings(const std::string& path, const std::string& section,
                              const std::vector<std::string>& keys);
// Sets (or, for nullopt, removes) each key in one replacement of the file,
// as WriteIniInteger writes.
IniWriteStatus WriteIniStrings(const std::string& path, const std::string& section,
                               const std::vector<std::pair<std::string, std::optional<std::string>>>& values,
                               std::string* reason = nullptr);

}  // namespace pinforge
