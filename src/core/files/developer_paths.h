#pragma once
// The three folders the database builder reads from. They live in memory
// only, are set through the Settings dialog, and are never saved.

#include <string>

namespace pinforge {

struct DeveloperPaths {
    std::string mpasmPath;    // MPASM include files ("P" + chip + ".inc")
    std::string pbpPath;      // PBP include files (*.inc)
    std::string builderPath;  // holds Files/MEL_PICs.txt and Device/PIC<chip>.DEV
};

// "C:\Pinforge" on Windows; the folder "Pinforge" in the user's home folder
// elsewhere (empty when no home folder is known).
std::string DefaultBuilderPath();

}  // namespace pinforge
