#pragma once
// Reading a vendor linker script (16f877a_g.lkr and the like): its memory
// regions. Conditional blocks (#IFDEF, #IFNDEF, #ELSE, #FI) are read with no
// symbol defined, which is the plain build without debugger, C run-time or
// extended instruction set.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/files/line_reader.h"

namespace pinforge {

enum class RegionKind { CodePage, DataBank, ShareBank, AccessBank, LinearMem };

struct MemoryRegion {
    RegionKind kind = RegionKind::CodePage;
    std::string name;
    std::uint64_t start = 0;
    std::uint64_t end = 0;  // inclusive
    bool isProtected = false;

    std::uint64_t Size() const { return end >= start ? end - start + 1 : 0; }
};

struct LinkerScript {
    std::vector<MemoryRegion> regions;   // file order
    std::optional<std::string> error;    // set when the file could not be read
};

// The highest address a PIC has in any of its spaces: PIC18 program memory,
// configuration and data EEPROM all lie below 2^24 (0xF00000 at most).
inline constexpr std::uint64_t kMaxPicAddress = 0xFFFFFF;

// Regions whose START or END is not a plain number (a symbol of the debugger
// build) are left out. An address beyond kMaxPicAddress is an error that
// names the file and the line, so that no size computed from the regions
// can overflow.
LinkerScript ReadLinkerScript(const std::string& path);
// The same over any reader (a file or bytes in memory).
LinkerScript ReadLinkerScript(LineReader& reader);

}  // namespace pinforge
