// pinforge-header: writes the PBP set-up header that the main window writes
// on "Configure", for a chip and the choices given on the command line. The
// line picks one command (core/commands/tool_commands.h); this file runs it
// and prints what it gives.

#include <iostream>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tool_line.h"

namespace {

constexpr int kErrorStatus = 2;
// CLI11's refusals quote the words they refuse whole; a message stays a line
// or two whatever was typed.
constexpr std::size_t kParseMessageLength = 240;

int Fail(const std::string& message) {
    std::cerr << "pinforge-header: " << message << "\n";
    return kErrorStatus;
}

int Print(const pinforge::CommandResult& result) {
    if (result.error) return Fail(*result.error);
    for (const auto& warning : result.warnings) std::cerr << "pinforge-header: warning: " << warning << '\n';
    // The lines go out as the bytes they are (Latin-1), each ended by LF.
    for (const auto& line : result.lines) std::cout << line << '\n';
    std::cout.flush();
    return std::cout ? 0 : Fail("cannot write to standard output");
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // LF line ends and Latin-1 bytes must reach standard output unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    pinforge::cli::ToolLine line(argc > 0 ? argv[0] : nullptr);
    try {
        line.App().parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return line.App().exit(e);  // --help
        std::string what = e.what();
        if (what.size() > kParseMessageLength) what = what.substr(0, kParseMessageLength) + "...";
        return Fail(what + "; --help lists the choices");
    }
    const pinforge::ToolCommand* command = nullptr;
    pinforge::CommandInput input;
    if (auto error = line.Pick(command, input)) return Fail(*error);
    return Print(command->Run(input));
}
