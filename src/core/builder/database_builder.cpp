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


std::string JoinDatabaseLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace pinforge
