#pragma once
// The --version flag every command-line tool carries, on CLI11.

#include <string>

#include <CLI/CLI.hpp>

#include "core/commands/version_text.h"
#include "core/files/platform/program_folder.h"

namespace pinforge::cli {

inline void AddVersionFlag(CLI::App& app, const char* argv0) {
    const std::string tool = app.get_name();
    app.set_version_flag(
        "--version",
        [tool, argv0] {
            std::string text;
            for (const std::string& line : VersionLines(tool, ProgramFolder(argv0)))
                text += (text.empty() ? "" : "\n") + line;
            return text;
        },
        "Print the version, the chip database this program finds, and the licence");
}

}  // namespace pinforge::cli
