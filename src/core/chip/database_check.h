#pragma once
// What the chip database's readers check as they read, line by line, so
// that a cut, damaged or doubled file is refused with its file and line
// rather than read as fewer chips or other facts. The form (data/README.md,
// "What the readers check"):
//
//   PIC_NAME: TAB name            the name: 1 to 100 characters, no blank
//   MAX_MHZ: TAB number           the nine fact lines, in this order; MAX_MHZ
//   CODE_SPACE: TAB number          and CODE_SPACE may be empty; MAX_MHZ may
//   ... HARDWARE_PWM: TAB number    have a fraction (0.032)
//   KEY: TAB name TAB ... name TAB register lines: eight names, each followed
//                                 by a TAB; a port's line (PORTA..PORTJ, GPIO)
//                                 any number, the last TAB optional; the
//                                 INPUT_ONLY line one or more
//   <END>
//
// Records are separated by empty lines; nothing else stands between them.
// No line holds a NUL byte or is longer than kMaxDataLineBytes, and no
// chip's record stands twice.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/chip/name_lines.h"
#include "core/files/line_reader.h"

namespace pinforge {

// The bounds of the data files (the chip database, the configuration-bits
// file): far above what they hold today (0.7 MB and 3.3 MB, lines of at most
// 185 bytes), low enough that no file makes a reader take long or much memory.
inline constexpr std::uint64_t kMaxDataFileBytes = 64u * 1024 * 1024;
inline constexpr std::size_t kMaxDataLineBytes = 4096;
inline constexpr std::size_t kMaxChipNameLength = 100;

inline LineReader::Limits DataFileLimits() { return {kMaxDataFileBytes, kMaxDataLineBytes}; }

// A line as it may stand in a message: cut to a few dozen characters, TABs,
// NULs and other control bytes written as \t, \0, \xNN.
std::string QuotedLine(std::string_view line);

// Whether `line` is a register line that DatabaseCheck passes (in a
// record's register lines): the same answer as its detailed check, given
// in one pass over the line, without saying what is wrong.
bool RegisterLineFits(std::string_view line);

class DatabaseCheck {
public:
    explicit DatabaseCheck(std::string path) : path_(std::move(path)) {}

    // Looks at the line the reader gave last; gives the fault that makes the
    // file unusable, naming the file and the line (the reader's line number
    // is asked only then, and for the chip lines of a whole file). After a
    // fault the check is not to be fed further.
    std::optional<std::string> Line(std::string_view line, LineReader& reader);
    // At the end of the file: a record still open was cut.
    std::optional<std::string> End(LineReader& reader) const;

    // Whether the last line looked at was a PIC_NAME line, and its name.
    bool StartedRecord() const { return started_; }
    const std::string& Name() const { return name_; }

    // Checks one record from its PIC_NAME line on, for a reader that found
    // that line without reading the file before it: no name of the rest of
    // the file is known, so a chip listed twice is not noticed.
    void StartAtRecord() {
        state_ = State::Between;
        remember_ = false;
    }

private:
    enum class State { Between, Facts, Registers };
    std::string Fault(LineReader& reader, const std::string& what) const;
    // "the record of 16F84 (line 12)".
    std::string TheRecord(LineReader& reader) const;
    // Line, for a line that is not plainly right: what is wrong, if anything.
    std::optional<std::string> LineInDetail(std::string_view line, LineReader& reader);
    std::optional<std::string> NameLine(std::string_view line, LineReader& reader);
    std::optional<std::string> FactLine(std::string_view line, LineReader& reader);
    std::optional<std::string> RegisterLine(std::string_view line, LineReader& reader) const;

    std::string path_;
    State state_ = State::Between;
    int fact_ = 0;                 // the next fact line's place, 0 to 8
    std::string name_;             // the record's chip
    std::size_t intoRecord_ = 0;   // lines since its PIC_NAME line
    bool started_ = false;
    bool remember_ = true;         // names are kept to find one listed twice
    NameLines seen_;               // name: its PIC_NAME line
};

}  // namespace pinforge
