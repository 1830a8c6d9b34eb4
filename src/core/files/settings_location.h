#pragma once
// Where the window keeps its settings file. A settings file that already lies
// beside the program marks a portable copy (a folder on a stick, an unpacked
// archive): it stays there, as long as the folder takes writes. Otherwise the
// file lives in the user's own configuration folder, since an installed
// program's folder (/usr/bin, C:\Program Files) is not the user's to write.

#include <filesystem>

namespace pinforge {

struct SettingsLocation {
    std::filesystem::path file;
    bool portable = false;  // beside the program
};

// What the choice depends on, gathered by SettingsFacts or given by a test.
struct SettingsFacts {
    std::filesystem::path besideProgram;  // the settings file's path beside the program
    bool existsBesideProgram = false;
    bool programFolderWritable = false;
    std::filesystem::path userFolder;     // the per-user configuration folder; empty when unknown
};

SettingsLocation ChooseSettingsLocation(const SettingsFacts& facts);

// The facts for `fileName` beside the program in `programFolder`, looking at
// the disk (the folder is probed by making and removing a file in it).
SettingsFacts GatherSettingsFacts(const std::filesystem::path& programFolder, const std::filesystem::path& fileName,
                                  const std::filesystem::path& userFolder);

}  // namespace pinforge
