#pragma once
// The developer's database builder: the chip source scan that lists every chip
// whose sources exist, and the build that writes one chip record per listed
// chip from MEL_PICs.txt and the chip's MPLAB device file. The window's hidden
// buttons and the pinforge-db tool both call these two functions, so both
// write the same text for the same sources.
//
// Neither function throws on bad input or missing files: every error ends up
// as text in the result.

#include <optional>
#include <string>
#include <vector>

#include "core/files/developer_paths.h"

namespace pinforge {

// Where a problem was found, for a developer. The window shows only the
// texts the results name for it; the command-line tool prints these.
struct BuildProblem {
    std::string file;  // the file concerned; empty when none
    int line = 0;      // 1-based line in that file; 0 when none
    std::string text;  // what went wrong

    // "FILE:LINE: TEXT", "FILE: TEXT" or "TEXT".
    std::string Describe() const;
};

// What the chip source scan asks of the window, to be applied in this order.
struct ScanResult {
    // The new entries of the chip list (cmbPICList is emptied first).
    std::vector<std::string> chips;
    // Lines to append to the output pane (it is not emptied): the rejected
    // chips and "Total = N".
    std::vector<std::string> paneLines;
    // A message to show in a plain message box, such as
    // "Unable to find *.inc files in /some/path!"; the scan stopped there.
    std::optional<std::string> message;
    // An error that ended the scan (MEL_PICs.txt cannot be read), to show as
    // the general error handler does. chips then holds the chips added so far.
    std::optional<std::string> error;
    // The SavedChipIndex to keep (a negative saved index becomes 0), and the
    // list entry to select (-1: select none, also when the index is past the
    // end of the list). Selecting it does not run chip selection.
    int savedChipIndex = 0;
    int selectIndex = -1;
    // Every problem above with its file and line, for the command-line tool.
    std::vector<BuildProblem> problems;
};

// Scans paths.pbpPath for "*.inc" files (an empty path scans the root folder)
// and checks each chip against builderPath's Files/MEL_PICs.txt, its Device
// folder and, for the first file only, paths.mpasmPath.
ScanResult ScanChipSources(const DeveloperPaths& paths, int savedChipIndex);

// What the build asks of the window. The window empties the output pane,
// sets SavedChipIndex to the chip list's current position and hides tabPWM
// before the build, and afterwards:
struct BuildResult {
    // The output pane's whole content when the build ended: every record
    // followed by one empty line. In database form only when `converted`.
    std::vector<std::string> paneLines;
    // True when the build ran to its end and the tab conversion ran.
    bool converted = false;
    // Tabs to make visible (the build never hides them).
    bool showComparatorTab = false;
    bool showAdcTab = false;
    bool showUsartTab = false;
    // Messages to show one after the other in plain message boxes, such as
    // "Error at line 12".
    std::vector<std::string> messages;
    // The error that ended the build, to show as the general error handler
    // does, after the messages: MEL_PICs.txt that cannot be read, or a width
    // that is not a number (with the file and line).
    std::optional<std::string> error;
    // Every failure, with its file and line; empty when the build ran to its
    // end without one. A missing device file is one too: it ends the build
    // with the pane line "Unable to open NAME.DEV" and no message.
    std::vector<BuildProblem> problems;
    // Not failures, but worth a developer's eye: a chip without a line in
    // MEL_PICs.txt, whose record therefore cannot be found by its name.
    std::vector<BuildProblem> warnings;

    bool ok() const { return converted && problems.empty(); }
};

// Builds the records of `chips`, in order, from builderPath's
// Files/MEL_PICs.txt and Device/PIC<NAME>.DEV (names matched case-insensitively).
BuildResult BuildDatabase(const std::vector<std::string>& chips, const std::string& builderPath);

// The database file's text: every line followed by CR LF.
std::string JoinDatabaseLines(const std::vector<std::string>& lines);

}  // namespace pinforge
