#pragma once
// Whether a folder takes new files, asked of the file system itself: a
// permission check alone answers wrongly for root, for read-only mounts and
// for Windows' access lists.

#include <filesystem>

namespace pinforge {

// Makes a uniquely named empty file in `folder` and removes it again.
bool FolderTakesNewFiles(const std::filesystem::path& folder);

}  // namespace pinforge
