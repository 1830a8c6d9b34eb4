#pragma once
// Reading the chip database: the list of chip names and one chip's record.
// Every search is a case-sensitive substring search on one line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/line_reader.h"

namespace pinforge {

inline constexpr const char* kDatabaseFileName = "Pinforge_CONFIGs.txt";
inline constexpr std::size_t kMaxValueLength = 100;

// The text after the line's first TAB, at most 100 characters; without a TAB,
// the line's first 100 characters.
std::string TextAfterFirstTab(std::string_view line);

struct ChipList {
    std::vector<std::string> names;      // in file order
    std::optional<std::string> error;    // set when the file could not be read
};

// Every line that starts with "PIC_NAME" names one chip. On a read error the
// names read so far are kept and `error` says what went wrong.
ChipList LoadChipList(const std::string& databasePath);
// The same over any reader (a file or bytes in memory).
ChipList LoadChipList(LineReader& reader);

struct ChipRecord {
    bool found = false;
    std::vector<std::string> lines;      // without the first line and "<END>"
    std::optional<std::string> error;
};

// The record starts at the first line that contains `name` anywhere and ends
// before the next line that contains "<END>" (or at the end of the file).
// An empty name finds nothing.
ChipRecord FindChipRecord(const std::string& databasePath, const std::string& name);
// The same over any reader, from where it stands.
ChipRecord FindChipRecord(LineReader& reader, const std::string& name);

// The chip list and the records of a few names in one pass over the reader,
// for a tool that needs both: `list` as LoadChipList gives it, and
// records[i] as FindChipRecord(names[i]) would find it.
struct ChipListAndRecords {
    ChipList list;
    std::vector<ChipRecord> records;
};
ChipListAndRecords LoadChipListAndRecords(LineReader& reader, const std::vector<std::string>& names);

}  // namespace pinforge
