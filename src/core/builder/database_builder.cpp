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
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) text.append(line).append("\r\n");
    return text;
}

}  // namespace pinforge
