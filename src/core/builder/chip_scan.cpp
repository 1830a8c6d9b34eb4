// The chip source scan: every chip that has a PBP include file, a line in
// MEL_PICs.txt and a device file goes into the chip list.

#include "core/builder/database_builder.h"
#include "core/files/platform/path_text.h"
#include "core/builder/mel_pics.h"
#include "core/builder/source_files.h"

#include <optional>

namespace pinforge {

namespace {

// "16F877A.inc" -> "16F877A": the name without its four-character extension.
std::string ChipNameOf(const std::string& fileName) {
    return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

}  // namespace

ScanResult ScanChipSources(const DeveloperPaths& paths, int savedChipIndex) {
    ScanResult result;
    result.savedChipIndex = savedChipIndex;
    const std::filesystem::path pbpFolder = FolderOrRoot(paths.pbpPath);
    const std::vector<std::string> files = FindIncludeFiles(pbpFolder);
    if (files.empty()) {
        result.message = "Unable to find *.inc files in " + paths.pbpPath + "!";
        result.problems.push_back({PathText(pbpFolder), 0, "no *.inc files in this folder"});
        return result;
    }

    const BuilderSources sources(paths.builderPath);
    const std::string melPath = PathText(sources.MelPicsPath());
    // True when MEL_PICs.txt mentions the chip; false with result.error set
    // when the file cannot be read, which ends the scan.
    // MEL_PICs.txt is read once, at the first candidate, in upper case.
    std::optional<MelUpperText> mel;
    auto mentioned = [&](const std::string& upperName, bool& failed) {
        if (!mel) mel.emplace(melPath);
        MelSearch search = mel->Find(upperName);
        if (search.error) {
            result.error = *search.error;
            result.problems.push_back({melPath, 0, *search.error});
            failed = true;
        }
        return search.found;
    };

    int count = 0;
    bool failed = false;
    // Only a first file whose name begins with "1" starts the scan; then every
    // such file is a candidate.
    if (BeginsWith(files.front(), "1")) {
        const std::string chip = ChipNameOf(files.front());
        const std::string upper = ToUpperAscii(chip);
        const bool inMel = mentioned(upper, failed);
        if (failed) return result;
        // The first file alone is checked against the MPASM include, and keeps
        // its file name's case; a rejected first file leaves no trace.
        const bool hasMpasm =
            !FindEntryIgnoringCase(FolderOrRoot(paths.mpasmPath), "P" + chip + ".inc").empty();
        if (inMel && hasMpasm && sources.HasDeviceFile(chip)) {
            result.chips.push_back(chip);
            ++count;
        }
        for (std::size_t i = 1; i < files.size(); ++i) {
            if (!BeginsWith(files[i], "1")) continue;
            const std::string name = ToUpperAscii(ChipNameOf(files[i]));
            const bool found = mentioned(name, failed);
            if (failed) return result;
            if (found && sources.HasDeviceFile(name)) {
                result.chips.push_back(name);
                ++count;
            } else {
                result.paneLines.push_back(name);
            }
        }
    }
    result.paneLines.push_back("Total = " + std::to_string(count));

    if (result.savedChipIndex < 0) result.savedChipIndex = 0;
    result.selectIndex = result.savedChipIndex < static_cast<int>(result.chips.size())
                             ? result.savedChipIndex
                             : -1;
    return result;
}

}  // namespace pinforge
