#pragma once
// Finding the builder's source files. The sources come from Windows
// installations, so names are matched as Windows matches them: ignoring the
// case of ASCII letters. Folder listings come in the order NTFS gives them,
// by name compared case-insensitively, so every run lists the same files in
// the same order.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/text/ascii.h"

namespace pinforge {

bool BeginsWith(const std::string& text, const std::string& prefix);

// NTFS order: by the upper-case name, bytes compared unsigned; names that
// differ only in case (possible off Windows) by their bytes.
bool NtfsNameLess(const std::string& a, const std::string& b);

// `name` in `folder`: the entry of exactly that name when there is one, else
// the first entry (in NTFS order) whose name matches ignoring case. Empty
// when nothing matches or the folder cannot be listed.
std::filesystem::path FindEntryIgnoringCase(const std::filesystem::path& folder,
                                            const std::string& name);

// The regular files of one folder, listed once, found by name ignoring case.
// Lists many lookups in one folder without listing it each time.
class FileIndex {
public:
    explicit FileIndex(const std::filesystem::path& folder);
    // The file's path when the folder holds a regular file of that name
    // (ignoring case); otherwise folder / name, which does not exist.
    std::filesystem::path Find(const std::string& name) const;
    bool Contains(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::map<std::string, std::string> byUpperName_;  // upper name -> real name
};

// The entries of `folder` (files and folders alike) whose names end in
// ".inc" ignoring case, in NTFS order. Empty when the folder cannot be listed.
std::vector<std::string> FindIncludeFiles(const std::filesystem::path& folder);

// An empty developer path means the root folder of the file system.
std::filesystem::path FolderOrRoot(const std::string& path);

// The builder folder's sources: Files/MEL_PICs.txt and Device/PIC<NAME>.DEV.
// An empty builder path means DefaultBuilderPath().
class BuilderSources {
public:
    explicit BuilderSources(const std::string& builderPath);
    const std::filesystem::path& MelPicsPath() const { return melPics_; }
    // The device file of chip `name` (found ignoring case).
    std::filesystem::path DeviceFile(const std::string& name) const;
    bool HasDeviceFile(const std::string& name) const;

private:
    std::filesystem::path melPics_;
    FileIndex devices_;
};

}  // namespace pinforge
