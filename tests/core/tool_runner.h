#pragma once
// Runs pinforge-header as a user runs it, its output and messages caught in
// files of a test's folder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "test_support.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace pinforge::test {

struct ToolRun {
    int status = -1;
    std::string out, err;
};

inline std::string Quote(const std::string& text) {
#ifdef _WIN32
    return "\"" + text + "\"";
#else
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::filesystem::path ToolPath() {
#ifdef _WIN32
    return std::filesystem::path(BinDir()) / "pinforge-header.exe";
#else
    return std::filesystem::path(BinDir()) / "pinforge-header";
#endif
}

// Runs the tool with `args`, its output caught in files of `dir`.
inline ToolRun RunTool(const TempDir& dir, const std::vector<std::string>& args) {
    const std::filesystem::path out = dir.path() / "stdout.txt", err = dir.path() / "stderr.txt";
    std::string command = Quote(ToolPath().string());
    for (const auto& arg : args) command += " " + Quote(arg);
    command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd strips one pair of quotes around the whole line
#endif
    ToolRun run;
    const int raw = std::system(command.c_str());
#ifdef _WIN32
    run.status = raw;
#else
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    run.out = ReadBytes(out);
    run.err = ReadBytes(err);
#ifdef _WIN32
    // Messages go to standard error in text mode, so Windows ends their lines
    // with CR LF; the header on standard output is binary and is compared as
    // it stands.
    for (std::size_t at; (at = run.err.find("\r\n")) != std::string::npos;) run.err.erase(at, 1);
#endif
    return run;
}

}  // namespace pinforge::test
