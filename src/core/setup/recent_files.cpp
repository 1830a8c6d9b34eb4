#include "core/setup/recent_files.h"

#include <algorithm>

#include "core/files/settings_file.h"

namespace pinforge::setup {

namespace {

std::string Key(std::size_t index) { return "File" + std::to_string(index + 1); }

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < kMaxRecentFiles; ++i) keys.push_back(Key(i));
    return keys;
}

// The stored paths in order, empty and repeated entries left out.
std::vector<std::string> StoredFiles(const std::vector<std::optional<std::string>>& values) {
    std::vector<std::string> files;
    for (const auto& value : values)
        if (value && !value->empty() && std::find(files.begin(), files.end(), *value) == files.end())
            files.push_back(*value);
    return files;
}

void SetFiles(IniText& ini, const std::vector<std::string>& files) {
    for (std::size_t i = 0; i < kMaxRecentFiles; ++i)
        SetIniString(ini, kRecentFilesSection, Key(i),
                     i < files.size() ? std::optional<std::string>(files[i]) : std::nullopt);
}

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
    return StoredFiles(ReadIniStrings(settingsPath, kRecentFilesSection, Keys()).values);
}

std::optional<std::string> WriteRecentFiles(const std::string& settingsPath, const std::vector<std::string>& files) {
    std::string reason;
    if (UpdateIniFile(settingsPath, [&](IniText& ini) { SetFiles(ini, files); }, &reason) != IniWriteStatus::Ok)
        return reason;
    return std::nullopt;
}

RecentFilesUpdate UpdateRecentFiles(const std::string& settingsPath, const RecentFilesChange& change,
                                    const std::vector<std::string>& fallback) {
    RecentFilesUpdate update;
    std::string reason;
    const IniWriteStatus status = UpdateIniFile(
        settingsPath,
        [&](IniText& ini) {
            std::vector<std::optional<std::string>> values;
            for (const auto& key : Keys()) values.push_back(GetIniString(ini, kRecentFilesSection, key));
            update.files = change(StoredFiles(values));
            if (update.files.size() > kMaxRecentFiles) update.files.resize(kMaxRecentFiles);
            SetFiles(ini, update.files);
        },
        &reason);
    if (status != IniWriteStatus::Ok) {
        update.files = change(fallback);
        update.error = reason;
    }
    return update;
}

}  // namespace pinforge::setup
