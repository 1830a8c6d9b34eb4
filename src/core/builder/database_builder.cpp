#include "core/builder/database_builder.h"

namespace pinforge {

std::string BuildProblem::Describe() const {
    std::string out;
    if (!file.empty()) {
        out = file;
        if (line > 0) out += ":" + std::to_string(line);
        out += ": ";
    }
    return out + text;
}

ScanResult ScanChipSources(const DeveloperPaths&, int savedChipIndex) {
    ScanResult result;
    result.savedChipIndex = savedChipIndex < 0 ? 0 : savedChipIndex;
    result.error = "The chip source scan is not built yet";
    return result;
}

BuildResult BuildDatabase(const std::vector<std::string>&, const std::string&) {
    BuildResult result;
    result.error = "The database build is not built yet";
    return result;
}

std::string JoinDatabaseLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace pinforge
