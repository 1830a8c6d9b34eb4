#pragma once
// Fixture helpers for importer tests: the text of a vendor include file
// (MPASM style, CR LF line ends) built line by line.

#include <cstdio>
#include <string>
#include <vector>

namespace pinforge::test {

// "NAME            EQU  H'0FAC'", as the include files declare a register
// or a bit.
inline std::string Equ(const std::string& name, int value) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", value);
    return name + "            EQU  H'" + hex + "'\r\n";
}

// A bit section naming bits 7 down to 0 of `reg`; "-" leaves a bit unnamed.
inline std::string Bits(const std::string& reg, const std::vector<std::string>& names) {
    std::string text = "\r\n;----- " + reg + " Bits -----------------------------------------------------\r\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] != "-") text += Equ(names[i], static_cast<int>(7 - i));
    return text;
}

// TXSTA's bits, 7 down to 0, as the 18F include files name them.
inline const std::vector<std::string> kTxsta = {"CSRC", "TX9", "TXEN", "SYNC", "SENDB", "BRGH", "TRMT", "TX9D"};

}  // namespace pinforge::test
