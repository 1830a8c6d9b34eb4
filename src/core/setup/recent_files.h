#pragma once
// The File menu's list of recently used set-up files, newest first, kept in
// the settings file beside the remembered chip (section "RecentFiles", keys
// File1 ... File8).

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pinforge::setup {

inline constexpr std::size_t kMaxRecentFiles = 8;
inline constexpr const char* kRecentFilesSection = "RecentFiles";

// `path` moved (or added) to the front; the oldest entries past the limit drop off.
std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path);
// `path` taken out (a file that could not be opened any more).
std::vector<std::string> WithoutRecentFile(std::vector<std::string> files, const std::string& path);

// The stored list; an unreadable or missing settings file gives none.
std::vector<std::string> ReadRecentFiles(const std::string& settingsPath);
// Gives the reason when the settings file could not be written.
std::optional<std::string> WriteRecentFiles(const std::string& settingsPath, const std::vector<std::string>& files);

// Changes the stored list as it stands now, under the settings file's lock:
// what other windows stored since this one read it is kept (a file opened in
// either window stays in the list). Gives the list as stored, or, when the
// settings file cannot be written, `change` applied to `fallback` (the list
// the window shows) and the reason.
struct RecentFilesUpdate {
    std::vector<std::string> files;
    std::optional<std::string> error;
};
using RecentFilesChange = std::function<std::vector<std::string>(std::vector<std::string>)>;
RecentFilesUpdate UpdateRecentFiles(const std::string& settingsPath, const RecentFilesChange& change,
                                    const std::vector<std::string>& fallback);

}  // namespace pinforge::setup
