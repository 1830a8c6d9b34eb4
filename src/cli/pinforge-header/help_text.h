#pragma once
// The texts of pinforge-header's --help that are not a choice's own: the
// description, the footer with its examples, and the line breaking.

#include <cstddef>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace pinforge::cli {

extern const char* const kDescription;
extern const char* const kFooter;

// Breaks a help text into lines of at most `width` characters at blanks;
// CLI11 indents every line after the first under the first.
std::string Wrap(const std::string& text, std::size_t width = 48);

// The help's formatter. The options' texts are given whole and broken into
// lines (Wrap) only when the help is shown: nearly every run never shows
// it, and breaking them all cost more than reading a chip's record.
class HelpFormatter : public CLI::Formatter {
public:
    // Marks the option as one whose text is broken into lines; gives it back.
    CLI::Option* Wrapped(CLI::Option* option) {
        wrapped_.push_back(option);
        return option;
    }
    std::string make_option_desc(const CLI::Option* option) const override;

private:
    std::vector<const CLI::Option*> wrapped_;  // a few dozen, looked through only for the help
};

// Gives `app` a HelpFormatter, and gives that.
HelpFormatter& UseHelpFormatter(CLI::App& app);

}  // namespace pinforge::cli
