#pragma once
// Reading a vendor MPASM-style include file (p16f877a.inc and the like): the
// list of special function registers and, for each section
// ";----- NAME Bits -----", the bit names of register NAME with their
// positions, in the order the file lists them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/line_reader.h"

namespace pinforge {

struct IncludeRegister {
    std::string name;
    std::optional<std::uint32_t> address;  // empty when the value could not be read
};

struct IncludeBit {
    std::string name;
    int bit = 0;  // 0 to 7
};

struct IncludeBitSection {
    std::string registerName;
    std::vector<IncludeBit> bits;  // file order; one bit may carry several names
};

struct IncludeFile {
    std::vector<IncludeRegister> registers;      // the "Register Files" list, file order
    std::vector<IncludeBitSection> sections;     // file order
    std::optional<std::string> error;            // set when the file could not be read
    // The configuration offers an MCLRE setting (_MCLRE_OFF and the like):
    // the MCLR pin doubles as a port pin, an input only.
    bool hasMclrSetting = false;

    const IncludeRegister* FindRegister(const std::string& name) const;
    const IncludeBitSection* FindSection(const std::string& name) const;
};

// The same read line by line, so that one pass over the file can feed other
// readers too (ConfigSectionReader): Take each line in file order, then
// Finish once.
class IncludeFileReader {
public:
    void Take(std::string_view line);
    IncludeFile Finish() { return std::move(file_); }

private:
    IncludeFile file_;
    enum class Mode { None, Registers, Bits } mode_ = Mode::None;
};

// Reads the file line by line. Lines that are not understood are skipped, and
// a bit whose position is not 0 to 7 is left out, so garbage never stops the
// import of the remaining chips.
IncludeFile ReadIncludeFile(const std::string& path);
// The same over any reader (a file or bytes in memory).
IncludeFile ReadIncludeFile(LineReader& reader);

// The value of an MPASM number: H'1F', 0x1F, D'31', B'11111', .31 or 31.
std::optional<std::uint32_t> ParseMpasmNumber(const std::string& text);

}  // namespace pinforge
