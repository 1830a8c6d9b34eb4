#pragma once
// The folder the running program was started from, where the bundled chip
// database lies beside the command-line tools.

#include <filesystem>

namespace pinforge {

// Windows: the .exe's own full path, as the C run-time keeps it. Linux:
// /proc/self/exe. Elsewhere (or when those fail): `argv0`, looked up in PATH
// when it names no folder; last, the current folder.
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace pinforge
