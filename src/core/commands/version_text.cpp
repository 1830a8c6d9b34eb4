#include "core/commands/version_text.h"

#include "core/chip/chip_database.h"
#include "core/files/data_folder.h"
#include "core/files/platform/path_text.h"
#include "pinforge_version.h"

namespace fs = std::filesystem;

namespace pinforge {

std::string_view PinforgeVersion() { return PINFORGE_VERSION; }

std::vector<std::string> VersionLines(std::string_view tool, const fs::path& programFolder) {
    std::vector<std::string> lines{std::string(tool) + " (Pinforge) " + std::string(PinforgeVersion())};
    const std::vector<fs::path> candidates = DataFileCandidates(programFolder, kDatabaseFileName);
    const fs::path database = FindDataFile(programFolder, kDatabaseFileName);
    std::error_code ec;
    if (!fs::is_regular_file(database, ec)) {
        std::string places;
        for (const fs::path& candidate : candidates) places += (places.empty() ? "" : " or ") + PathText(candidate);
        lines.push_back("Chip database: none found (looked for " + places + ")");
    } else {
        const ChipList chips = LoadChipList(PathText(database));
        if (chips.error)
            lines.push_back("Chip database: " + *chips.error);  // the message names the file
        else
            lines.push_back("Chip database: " + PathText(database) + " (" + std::to_string(chips.names.size()) +
                            (chips.names.size() == 1 ? " chip)" : " chips)"));
    }
    lines.push_back("License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.");
    lines.push_back("This is free software: you are free to change and redistribute it.");
    lines.push_back("There is NO WARRANTY, to the extent permitted by law.");
    return lines;
}

}  // namespace pinforge
