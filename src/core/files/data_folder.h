#pragma once
// Where a program finds its bundled data files (the chip database, the
// configuration-bits and pin files): beside the program itself, as a portable
// copy or a build folder keeps them, and else in the installed layout's
// share/pinforge folder beside the program's bin folder.

#include <filesystem>
#include <string_view>
#include <vector>

namespace pinforge {

// The installed data folder, relative to the folder that holds the programs.
inline constexpr const char* kInstalledDataFolder = "../share/pinforge";

// The places `fileName` is looked for, in the order they are tried.
std::vector<std::filesystem::path> DataFileCandidates(const std::filesystem::path& programFolder,
                                                      std::string_view fileName);

// The first candidate that is a file. When none is, the one beside the
// program, so that a message names the place a portable copy keeps it.
std::filesystem::path FindDataFile(const std::filesystem::path& programFolder, std::string_view fileName);

}  // namespace pinforge
