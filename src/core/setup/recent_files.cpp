#include "core/setup/recent_files.h"

#include <algorithm>

#include "core/files/settings_file.h"

namespace pinforge::setup {

namespace {

std::string Key(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path) {
    files = WithoutRecentFile(std::move(files), path);
    files.insert(files.begin(), path);
    if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
    return files;
}

std::vector<std::string> WithoutRecentFile(std::vector<std::string> files, const std::string& path) {
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    return files;
}

std::vector<std::string> ReadRecentFiles(const std::string& settingsPath) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < kMaxRecentFiles; ++i) keys.push_back(Key(i));
    const IniStringsRead read = ReadIniStrings(settingsPath, kRecentFilesSection, keys);
    std::vector<std::string> files;
    for (const auto& value : read.values)
        if (value && !value->empty() && std::find(files.begin(), files.end(), *value) == files.end())
            files.push_back(*value);
    return files;
}

std::optional<std::string> WriteRecentFiles(const std::string& settingsPath, const std::vector<std::string>& files) {
    std::vector<std::pair<std::string, std::optional<std::string>>> values;
    for (std::size_t i = 0; i < kMaxRecentFiles; ++i)
        values.emplace_back(Key(i), i < files.size() ? std::optional<std::string>(files[i]) : std::nullopt);
    std::string reason;
    if (WriteIniStrings(settingsPath, kRecentFilesSection, values, &reason) != IniWriteStatus::Ok) return reason;
    return std::nullopt;
}

}  // namespace pinforge::setup
