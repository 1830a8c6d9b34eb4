#pragma once
// The texts of pinforge-header's --help that are not a choice's own: the
// description, the footer with its examples, and the line breaking.

#include <cstddef>
#include <string>

namespace pinforge::cli {

extern const char* const kDescription;
extern const char* const kFooter;

// Breaks a help text into lines of at most `width` characters at blanks;
// CLI11 indents every line after the first under the first.
std::string Wrap(const std::string& text, std::size_t width = 48);

}  // namespace pinforge::cli
