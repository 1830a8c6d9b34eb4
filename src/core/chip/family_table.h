#pragma once
// Tables of chip families kept as text files in the repository (the clock
// table, the ADC corrections): one row per line, a chip-name pattern and its
// values separated by blanks; "#" starts a comment. The first row whose
// pattern matches a chip gives its values.

#include <optional>
#include <string>
#include <vector>

#include "core/files/line_reader.h"

namespace pinforge {

struct FamilyRow {
    std::string pattern;
    std::vector<std::string> values;
    int line = 0;  // line number in the table file, for messages
};

struct FamilyTable {
    std::vector<FamilyRow> rows;
    std::optional<std::string> error;  // "FILE:LINE: what is wrong", or the file error
};

// Reads a table whose rows carry `minValues` to `maxValues` values. A row with
// another number of values, or a pattern with characters other than letters,
// digits and the wildcards, is an error that names the file and the line.
FamilyTable ReadFamilyTable(const std::string& path, std::size_t minValues, std::size_t maxValues);
// The same over any reader (a file or bytes in memory).
FamilyTable ReadFamilyTable(LineReader& reader, std::size_t minValues, std::size_t maxValues);

// Whether `pattern` matches the whole of `name` (upper case, as 16F877A):
// "?" stands for one character, "#" for one digit, "*" for any run of
// characters; everything else stands for itself.
bool MatchesChipPattern(const std::string& pattern, const std::string& name);

// The LF (low-voltage) and HV (high-voltage) versions of a chip share the
// family of the F chip: 16LF1947 and 12HV615 give 16F1947 and 12F615.
std::string FamilyName(const std::string& chipName);

// The first row that matches the chip's own name, or else its family name.
const FamilyRow* FindFamilyRow(const FamilyTable& table, const std::string& chipName);

}  // namespace pinforge
