#pragma once
// The File menu's list of recently used set-up files, newest first, kept in
// the settings file beside the remembered chip (section "RecentFiles", keys
// File1 ... File8).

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

}  // namespace pinforge::setup
