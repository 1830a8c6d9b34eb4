#pragma once
// Replaces a file's content all at once: the new bytes go into a temporary
// file in the same folder, which is flushed, closed and then renamed over
// the old file. Until the rename nothing of the old file changes, so a
// failure at any step (a read-only folder, a full disk) leaves the previous
// file whole and no temporary file behind. Shared by every file the program
// writes (set-up files, the settings file).

#include <optional>
#include <string>

namespace pinforge {

// Writes `bytes` to `path` as described above. Gives nothing on success, else
// a message for the user that names the file and says what failed
// ("Cannot write /x/board.txt: Permission denied").
std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace pinforge
