#pragma once
// Reading MEL_PICs.txt, the PBP compiler maker's TAB-separated chip list:
// column 1 is "PIC" and the chip's name, and columns 4 to 13 feed the nine
// fact lines of a chip record.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pinforge {

// The fact values of one chip, copied as text. MAX_MHZ and CODE_SPACE stay
// empty when their column is; the other seven are then "0".
struct MelFacts {
    std::string maxMhz, codeSpace, eepromBytes, ramBytes, ioPins, adcPins, adcBits,
        comparators, hardwarePwm;
};

// Column k (1-based) is the text after the line's (k-1)th TAB up to its kth
// TAB; a column that no TAB follows reads as empty. Column 11 (the ADC
// resolution, as "10-bit") is the exception: its value runs from the
// column's start to the line's next "-", past TABs if need be, and is "0"
// when the column is empty, begins with "-" or no "-" follows.
MelFacts ReadMelFacts(const std::string& line);

// "PIC_NAME:" TAB name, then the nine fact lines, each key, TAB, value.
std::vector<std::string> FactLines(const std::string& name, const MelFacts& facts);

// Whether the line is the chip's own line: it begins with "PIC" + name
// (compared with case) and the first column ends there.
bool IsMelLineOf(const std::string& line, const std::string& name);

struct MelSearch {
    bool found = false;
    std::string line;                  // the line found
    int lineNumber = 0;                // its 1-based number
    std::optional<std::string> error;  // the file could not be opened or read
};

// MEL_PICs.txt read once, for a build that looks up many chips: the first
// line of every chip by the name in its first column. Find gives the first
// line for which IsMelLineOf holds, without reading the file again. A file that cannot be
// opened, or whose reading fails, gives that error for every chip not found
// before the failure.
class MelIndex {
public:
    explicit MelIndex(const std::string& path);
    MelSearch Find(const std::string& name) const;

private:
    struct Entry {
        std::string line;
        int lineNumber = 0;
    };
    std::unordered_map<std::string, Entry> byName_;  // column 1 without "PIC"
    std::optional<std::string> error_;
};

// MEL_PICs.txt read once in upper case, for the chip source scan's many
// searches. Find gives the first line whose upper-case text contains
// `upperName` anywhere (so 16F87 is found in a line of PIC16F877).
class MelUpperText {
public:
    explicit MelUpperText(const std::string& path);
    MelSearch Find(const std::string& upperName) const;

private:
    std::vector<std::string> lines_;       // as read
    std::vector<std::string> upperLines_;  // the same in upper case
    std::optional<std::string> error_;
};

}  // namespace pinforge
