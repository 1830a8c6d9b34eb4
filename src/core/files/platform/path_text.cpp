#include "core/files/platform/path_text.h"

namespace pinforge {

std::filesystem::path PathFromText(std::string_view text) {
    // char8_t text is taken as UTF-8 everywhere; on POSIX its bytes stay as
    // they are, so a name that is not valid UTF-8 still works there.
    return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace pinforge
