#include "core/files/developer_paths.h"
#include "core/files/platform/path_text.h"

#include <cstdlib>
#include <filesystem>

namespace pinforge {

std::string DefaultBuilderPath() {
#ifdef _WIN32
    return "C:\\Pinforge";
#else
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return PathText(PathFromText(home) / "Pinforge");
#endif
}

}  // namespace pinforge
