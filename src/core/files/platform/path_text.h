#pragma once
// File names travel through the core as std::string in UTF-8 (the bytes the
// user typed, as Linux keeps them). std::filesystem::path's own conversions
// from and to std::string are not UTF-8 on every platform (MinGW's libstdc++
// widens byte by byte), so every conversion between the two goes through
// these functions.

#include <filesystem>
#include <string>
#include <string_view>

namespace pinforge {

// The path that the UTF-8 text `text` names.
std::filesystem::path PathFromText(std::string_view text);

// `path` as UTF-8 text.
std::string PathText(const std::filesystem::path& path);

}  // namespace pinforge
