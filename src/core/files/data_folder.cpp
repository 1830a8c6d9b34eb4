#include "core/files/data_folder.h"

#include <system_error>

#include "core/files/platform/path_text.h"

namespace fs = std::filesystem;

namespace pinforge {

std::vector<fs::path> DataFileCandidates(const fs::path& programFolder, std::string_view fileName) {
    const fs::path name = PathFromText(fileName);
    // lexically_normal turns bin/../share into share, so that messages and
    // --version name the folder as a user would type it.
    return {programFolder / name, (programFolder / PathFromText(kInstalledDataFolder) / name).lexically_normal()};
}

fs::path FindDataFile(const fs::path& programFolder, std::string_view fileName) {
    const std::vector<fs::path> candidates = DataFileCandidates(programFolder, fileName);
    std::error_code ec;
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate, ec)) return candidate;
    return candidates.front();
}

}  // namespace pinforge
