#include "core/builder/database_tool.h"
#include "core/text/ascii.h"
#include "core/files/platform/path_text.h"

#include <system_error>

#include "core/files/atomic_file.h"
#include "core/builder/database_builder.h"
#include "core/files/line_reader.h"


namespace pinforge {

namespace {

constexpr const char* kTool = "pinforge-db: ";


void Report(std::ostream& err, const std::vector<BuildProblem>& problems, const char* prefix = "") {
    for (const auto& problem : problems) err << kTool << prefix << problem.Describe() << '\n';
}

// The chips of the scan; false when the scan failed.
bool ScanChips(const DatabaseToolOptions& options, std::vector<std::string>& chips, std::ostream& err) {
    DeveloperPaths paths;
    paths.pbpPath = options.pbpPath;
    paths.mpasmPath = options.mpasmPath;
    paths.builderPath = options.builderPath;
    ScanResult scan = ScanChipSources(paths, 0);
    if (scan.message) err << kTool << *scan.message << '\n';
    Report(err, scan.problems);
    if (scan.message || scan.error) return false;
    // The pane lines are the rejected chips, then "Total = N".
    for (std::size_t i = 0; i + 1 < scan.paneLines.size(); ++i)
        err << kTool << "skipped " << scan.paneLines[i]
            << ": no line in MEL_PICs.txt or no device file\n";
    err << kTool << "scan: " << scan.paneLines.back() << '\n';
    chips = std::move(scan.chips);
    return true;
}

}  // namespace

ChipNameList ReadChipNames(const std::string& path) {
    ChipNameList list;
    LineReader reader(path);
    if (!reader.isOpen()) {
        list.error = reader.error();
        return list;
    }
    std::string line;
    while (reader.readLine(line)) {
        std::string name = Trim(line, " \t\r");
        if (!name.empty()) list.names.push_back(std::move(name));
    }
    if (!reader.error().empty()) list.error = reader.error();
    return list;
}

std::optional<std::string> WriteFileReplacing(const std::string& path, const std::string& text) {
    return WriteFileAtomically(path, text);
}

int RunDatabaseTool(const DatabaseToolOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<std::string> chips;
    if (!options.chipsFile.empty()) {
        ChipNameList list = ReadChipNames(options.chipsFile);
        if (list.error) {
            err << kTool << *list.error << '\n';
            return 1;
        }
        chips = std::move(list.names);
    } else if (!ScanChips(options, chips, err)) {
        err << kTool << "nothing written\n";
        return 1;
    }
    if (chips.empty()) {
        err << kTool << "no chips to build; nothing written\n";
        return 1;
    }

    BuildResult build = BuildDatabase(chips, options.builderPath);
    Report(err, build.warnings, "warning: ");
    for (const auto& message : build.messages) err << kTool << message << '\n';
    if (!build.ok()) {
        Report(err, build.problems);
        err << kTool << "nothing written\n";
        return 1;
    }

    const std::string text = JoinDatabaseLines(build.paneLines);
    if (options.outputFile.empty()) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            err << kTool << "cannot write to standard output\n";
            return 1;
        }
        return 0;
    }
    if (auto error = WriteFileAtomically(options.outputFile, text)) {
        err << kTool << *error << "; nothing written\n";
        return 1;
    }
    err << kTool << "wrote " << chips.size() << " chip records to " << options.outputFile << '\n';
    return 0;
}

}  // namespace pinforge
