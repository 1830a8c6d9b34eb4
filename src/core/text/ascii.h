#pragma once
// Text helpers for the 8-bit files and names the program deals in: case
// changes touch ASCII letters only, so bytes of other encodings pass through
// unchanged whatever the process's locale.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pinforge {

// An ASCII digit, in any locale (std::isdigit asks the locale).
inline constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `part` occurs in `text`.
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// `value` in upper-case hexadecimal, with leading zeros to `digits`
// ("1F", or "001F" for 4). Written out digit by digit, as a formatted print
// costs more than the rest of a line of the files that use it.
std::string UpperHex(std::uint32_t value, int digits = 1);

std::string ToUpperAscii(std::string text);
std::string ToLowerAscii(std::string text);

// Whether the two texts are equal ignoring ASCII case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The text without the characters of `blanks` at either end.
std::string Trim(std::string_view text, std::string_view blanks = " \t");

// The parts between each `separator`, each trimmed of blanks and tabs; one
// empty part for an empty text.
std::vector<std::string> SplitList(std::string_view text, char separator = ',');

// The items with `separator` between them.
std::string Join(const std::vector<std::string>& items, std::string_view separator = ", ");
// "8, 10 or 12".
std::string JoinOr(const std::vector<std::string>& items);

// Text the user gave, as a message echoes it: whole up to kEchoLength
// bytes, else its start and "..." (a message box or a terminal line must not
// grow with a 500 KB name).
inline constexpr std::size_t kEchoLength = 64;
std::string Echo(std::string_view text);

}  // namespace pinforge
