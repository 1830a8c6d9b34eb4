#pragma once
// Reading the chip database: the list of chip names and one chip's record.
// Names compare case-sensitively. Every line read is checked as it is read
// (database_check.h): a file that is cut, damaged, holds a chip twice, or is
// no regular file of a sane size is refused with the file and the line.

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

// A reader of the database at `path` with the limits of a data file.
LineReader OpenDatabase(const std::string& path);

struct ChipList {
    std::vector<std::string> names;      // in file order
    std::optional<std::string> error;    // set when the file could not be read
};

// Every record's PIC_NAME line names one chip. The whole file is read and
// checked; on any fault or read error there are no names and `error` says
// what went wrong.
ChipList LoadChipList(const std::string& databasePath);
// The same over any reader (a file or bytes in memory).
ChipList LoadChipList(LineReader& reader);

struct ChipRecord {
    bool found = false;
    std::vector<std::string> lines;      // without the first line and "<END>"
    std::optional<std::string> error;
};

// The record whose PIC_NAME line names exactly `name`, up to its <END>
// line; the lines before it pass unread in whole blocks, the record's own
// are checked. A record that is cut or not in the database's form gives an
// error and no lines. An empty name finds nothing.
ChipRecord FindChipRecord(const std::string& databasePath, const std::string& name);
// The same over any reader, from where it stands.
ChipRecord FindChipRecord(LineReader& reader, const std::string& name);

// The chip list and the records of a few names in one pass over the reader,
// for a tool that needs both: `list` as LoadChipList gives it, and
// records[i] as FindChipRecord(names[i]) would find it; a fault anywhere in
// the file is every record's error.
struct ChipListAndRecords {
    ChipList list;
    std::vector<ChipRecord> records;
};
ChipListAndRecords LoadChipListAndRecords(LineReader& reader, const std::vector<std::string>& names);

}  // namespace pinforge
