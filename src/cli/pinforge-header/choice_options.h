#pragma once
// pinforge-header's options for the choices, made from the choice table
// (core/choices/choice_table.h): one option per row, grouped by page in the
// window's page order, each with the row's value name and help.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/choices/choice_table.h"
#include "help_text.h"

namespace pinforge::cli {

class ChoiceOptions {
public:
    // Adds every choice's option to `app`, in groups titled by page, their
    // help marked to be broken into lines by `formatter`.
    void AddTo(CLI::App& app, HelpFormatter& formatter);

    // Whether any choice was given.
    bool AnyGiven() const;

    // The choices given. A choice that carries another's values (--config
    // FOSC=HS) hands them on; as they run on to the end of the line, a value
    // without "=" is the chip when none was given ("--config FOSC=HS
    // 16F877A"). Gives the message of a value that fits neither, or of an
    // item given twice (--pin PORTB.0=in --pin PORTB.0=out).
    std::optional<std::string> Collect(std::string& chip, bool chipGiven, HeaderChoices& out) const;

private:
    struct Bound {
        const Choice* choice = nullptr;
        CLI::Option* option = nullptr;
        bool flag = false;
        std::string value;
        std::vector<std::string> values;
    };
    std::optional<std::string> HandOn(const Bound& bound, std::string& chip, bool chipGiven,
                                      HeaderChoices& out) const;
    std::deque<Bound> bound_;  // a deque, since CLI11 keeps the fields' addresses
};

}  // namespace pinforge::cli
