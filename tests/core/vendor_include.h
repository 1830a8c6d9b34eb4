#pragma once
// The vendor include files (gputils-common) as the tests read them: on their
// own, not through the importer, so that what the importer and the database
// say is checked against an independent reading. This is also the one place
// that knows where gputils lives.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/ascii.h"

namespace pinforge::test {

// gputils' shared folder: $PINFORGE_GPUTILS when set, else where the
// Debian and Ubuntu packages put it.
inline std::filesystem::path GputilsFolder() {
    if (const char* folder = std::getenv("PINFORGE_GPUTILS"); folder && *folder) return folder;
    return "/usr/share/gputils";
}
inline std::filesystem::path IncludeFolder() { return GputilsFolder() / "header"; }
inline bool HaveIncludeFiles() { return std::filesystem::is_directory(IncludeFolder()); }
// p16f877a.inc for 16F877A.
inline std::filesystem::path IncludePath(const std::string& chip) {
    return IncludeFolder() / ("p" + ToLowerAscii(chip) + ".inc");
}

// Skips the test (as a statement of its body or its SetUp) where the include
// files are not installed.
#define PINFORGE_SKIP_WITHOUT_INCLUDE_FILES()                                       \
    do {                                                                            \
        if (!::pinforge::test::HaveIncludeFiles())                                 \
            GTEST_SKIP() << "the vendor include files (gputils-common) are not installed"; \
    } while (false)

// One line "NAME EQU value" and where it stands.
struct IncludeEqu {
    std::string name;
    std::string value;        // as written: H'0F91', H'0005'
    std::string section;      // NAME of the ";----- NAME Bits" heading above it; empty elsewhere
    bool registerFile = false;  // in the register file map (";----- Register Files" and its bank headings)

    // The value of H'...', or -1.
    int Hex() const {
        if (value.rfind("H'", 0) != 0) return -1;
        try {
            return std::stoi(value.substr(2), nullptr, 16);
        } catch (...) {
            return -1;
        }
    }
};

struct VendorInclude {
    bool found = false;
    std::string text;  // the whole file as it stands
    std::vector<IncludeEqu> equates;  // in file order
    std::vector<std::string> sections;  // the NAME of every ";----- NAME Bits" heading, in file order

    bool Declares(const std::string& name) const {
        for (const IncludeEqu& equ : equates)
            if (equ.name == name) return true;
        return false;
    }
};

// The chip's include file as it stands; empty when there is none.
inline std::string ReadIncludeText(const std::string& chip) {
    std::ifstream in(IncludePath(chip), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The chip's include file: headings ";----- NAME Bits" open a register's
// bits, ";----- Register Files" the register map, which runs on over its
// ";-----Bank..." headings; any other heading closes both.
inline VendorInclude ReadVendorInclude(const std::string& chip) {
    VendorInclude inc;
    if (!std::filesystem::is_regular_file(IncludePath(chip))) return inc;
    inc.found = true;
    inc.text = ReadIncludeText(chip);
    static const std::regex kEqu(R"(^(\w+)\s+EQU\s+(\S+))");
    std::string section;
    bool registerFile = false;
    std::size_t start = 0;
    while (start < inc.text.size()) {
        std::size_t end = inc.text.find('\n', start);
        if (end == std::string::npos) end = inc.text.size();
        std::string line = inc.text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(";-----", 0) == 0) {
            const auto bits = line.find(" Bits");
            if (line.rfind(";----- Register Files", 0) == 0) {
                registerFile = true;
                section.clear();
            } else if (bits != std::string::npos && bits > 7 && line.rfind(";----- ", 0) == 0) {
                registerFile = false;
                section = line.substr(7, bits - 7);
                inc.sections.push_back(section);
            } else if (line.find("Bank") == std::string::npos) {
                registerFile = false;
                section.clear();
            }
            continue;
        }
        std::smatch m;
        if (std::regex_search(line, m, kEqu)) inc.equates.push_back({m[1], m[2], section, registerFile});
    }
    return inc;
}

}  // namespace pinforge::test
