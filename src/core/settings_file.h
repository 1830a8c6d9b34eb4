#pragma once
// One whole number in an INI-format settings file, read and written the way
// Windows' own INI functions treat such files: section and key names compare
// without regard to case, blanks around names and values do not count, and
// writing keeps every other line of the file (written back with this
// platform's line ends).

#include <string>

namespace pinforge {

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
    CannotWrite,  // writing the new content failed
};

// Sets key=value in the section (the first of that name), adding the key or
// the section at its end when missing. Creates the file when there is none.
IniWriteStatus WriteIniInteger(const std::string& path, const std::string& section, const std::string& key,
                               int value);

}  // namespace pinforge
