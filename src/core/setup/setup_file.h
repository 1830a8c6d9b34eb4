#pragma once
// The set-up file: a board's whole set-up as text, one choice a line, so
// that it can live beside the firmware in version control and be read in a
// diff. The first line names the format and its version, then comes the
// chip, then one line per choice by its key (choice_table.h), and a last line
// "end" that shows the file is whole:
//
//   pinforge-setup 2
//   chip 16F877A
//   osc 20
//   pin PORTB.0 = in,low
//   all-digital
//   end
//
// Blank lines and lines starting with "#" are skipped when reading, and so is
// a UTF-8 byte-order mark before the first line. Whether the chip offers a
// choice is checked when the file is opened (setup_state.h); reading checks
// only the form, which includes a key or an item given twice.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/choices/choice_table.h"
#include "core/choices/given_choices.h"

namespace pinforge::setup {

inline constexpr const char* kFormatName = "pinforge-setup";
// Format 2 names the analog check list's items by channel or pin ("AN11",
// "RB1"); format 1 numbered the per-port selects in the order found, and is
// read with those names (setup_state.h).
inline constexpr int kFormatVersion = 2;
// A set-up file is a few hundred bytes; anything far larger is no set-up file.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

struct SetupLine {
    int number = 0;  // 1 for the file's first line
    const Choice* key = nullptr;
    std::string value;  // trimmed; empty for a flag
};

struct SetupFile {
    int version = kFormatVersion;  // of its first line
    std::string chip;  // as written
    int chipLine = 0;
    std::vector<SetupLine> choices;  // in file order
};

struct SetupRead {
    SetupFile file;
    // "board.txt, line 4: unknown key "osk"; ..." or "board.txt: ..."
    std::optional<std::string> error;
};

// Parses the bytes of a set-up file; `name` names the file in messages.
SetupRead ParseSetupText(const std::string& bytes, const std::string& name);
// Reads the file at `path` (named by that path in messages) and parses it.
SetupRead ReadSetupFile(const std::string& path);

// The line of the `index`-th value of `choice` in the file (its only line
// for a flag or a value); 0 when there is none.
int LineOf(const SetupFile& file, const Choice& choice, std::size_t index = 0);

// The choices of the file's first `count` choice lines.
HeaderChoices ChoicesOf(const SetupFile& file, std::size_t count = std::numeric_limits<std::size_t>::max());

// The file's text for the chip and choices: format line, chip, each choice in
// key order, "end"; every line ended by LF on every platform.
std::string SetupText(const std::string& chip, const HeaderChoices& choices);

// "board.txt, line 4: " or "board.txt: " before a message.
std::string Where(const std::string& name, int line = 0);

}  // namespace pinforge::setup
