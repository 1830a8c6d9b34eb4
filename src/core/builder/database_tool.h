#pragma once
// The pinforge-db tool without its option parsing: scan or read the chip
// list, build the records, and write the database text, all or nothing.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pinforge {

struct DatabaseToolOptions {
    std::string builderPath;  // Files/MEL_PICs.txt and Device/PIC<NAME>.DEV
    std::string pbpPath;      // the scan's *.inc files
    std::string mpasmPath;    // the scan's P<chip>.inc of the first file
    std::string chipsFile;    // non-empty: these chips instead of the scan
    std::string outputFile;   // empty: standard output
};

// Runs the tool; reports go to `err` and, without an output file, the
// database text goes to `out`. Gives the process's exit status: 0 when the
// database was written, 1 when anything failed (nothing is written then).
int RunDatabaseTool(const DatabaseToolOptions& options, std::ostream& out, std::ostream& err);

struct ChipNameList {
    std::vector<std::string> names;
    std::optional<std::string> error;
};

// One chip name per line; blanks, TABs and a CR around a name are dropped
// and empty lines skipped.
ChipNameList ReadChipNames(const std::string& path);

// Writes `text` over `path` in one step (WriteFileAtomically), so a failure
// never leaves a half-written file there. Gives the error text on failure.
std::optional<std::string> WriteFileReplacing(const std::string& path, const std::string& text);

}  // namespace pinforge
