#include "core/files/settings_location.h"

#include <system_error>

#include "core/files/platform/folder_access.h"

namespace fs = std::filesystem;

namespace pinforge {

SettingsLocation ChooseSettingsLocation(const SettingsFacts& facts) {
    // With no user folder known (no home folder) the program's folder is the
    // only place left; a write there that fails is reported as before.
    if ((facts.existsBesideProgram && facts.programFolderWritable) || facts.userFolder.empty())
        return {facts.besideProgram, true};
    return {facts.userFolder / facts.besideProgram.filename(), false};
}

SettingsFacts GatherSettingsFacts(const fs::path& programFolder, const fs::path& fileName, const fs::path& userFolder) {
    SettingsFacts facts;
    facts.besideProgram = programFolder / fileName;
    std::error_code ec;
    facts.existsBesideProgram = fs::is_regular_file(facts.besideProgram, ec);
    // The probe only matters when there is a file to keep using.
    facts.programFolderWritable = facts.existsBesideProgram && FolderTakesNewFiles(programFolder);
    facts.userFolder = userFolder;
    return facts;
}

}  // namespace pinforge
