#pragma once
// What every program answers to --version: its name, Pinforge's version, the
// chip database it finds (and how many chips that holds) and the licence.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pinforge {

// Pinforge's version, as the build was given it.
std::string_view PinforgeVersion();

// The short licence name, for the About box and the package.
inline constexpr const char* kLicenceName = "GPL-3.0-or-later";

// The lines for `tool`, with the database looked up from `programFolder` as
// the tools look it up.
std::vector<std::string> VersionLines(std::string_view tool, const std::filesystem::path& programFolder);

}  // namespace pinforge
