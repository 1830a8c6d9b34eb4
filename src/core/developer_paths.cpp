#include "core/developer_paths.h"

#include <cstdlib>
#include <filesystem>

namespace pinforge {

std::string DefaultBuilderPath() {
#ifdef _WIN32
    return "C:\\Pinforge";
#else
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return (std::filesystem::path(home) / "Pinforge").string();
#endif
}

}  // namespace pinforge
