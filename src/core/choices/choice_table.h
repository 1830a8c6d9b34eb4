#pragma once
// Every choice that the command line and the set-up files can make, each
// described once: its key, its kind, its page, its value and its help.
// pinforge-header's options, the set-up file's keys, the messages that name
// a choice ("--osc 7" on the command line, "osc 7" in a file) and the key
// table of docs/setup-files.md are all made from this table. A new choice is
// a field of HeaderChoices, one row in choice_table.cpp, and its step in the
// applier of its page.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/choices/given_choices.h"

namespace pinforge {

enum class ChoiceKind {
    Flag,   // a box, given or not: "--bootloader", a line "bootloader"
    Value,  // one value: "--osc 20" (the last one given counts), a line "osc 20" (once)
    List,   // any number of values, applied in order: "--pin", lines "pin"
};

// The pages in the window's tab order, which the command line's help follows.
enum class ChoicePage { General, Serial, Ports, Analog, Config };
inline constexpr ChoicePage kChoicePages[] = {ChoicePage::General, ChoicePage::Serial, ChoicePage::Ports,
                                              ChoicePage::Analog, ChoicePage::Config};
// "General page", "Serial pages", ...: the help's group titles.
const char* ChoicePageTitle(ChoicePage page);

struct Choice {
    const char* key;        // the set-up file's key; the command line's option is "--" + key
    ChoiceKind kind;
    ChoicePage page;
    const char* valueType;  // the command line's name for the value ("MHZ"); empty for a flag
    const char* example;    // a value as a file writes it ("20"), for messages; empty for a flag
    const char* values;     // the value column of the docs' key table ("`3.58`, `4`, ..., `64`")
    const char* control;    // the control column of the docs' key table
    const char* help;       // the command line's help, ending with an example
    // Where the choice lives in HeaderChoices: the one field its kind uses.
    bool HeaderChoices::*flag = nullptr;
    std::optional<std::string> HeaderChoices::*value = nullptr;
    std::vector<std::string> HeaderChoices::*list = nullptr;
    // A list whose values each name one item before "=" (a pin, a port, a
    // configuration setting): an item given twice is refused.
    bool namesItems = false;
    // A list the command line takes as the values of another choice's
    // option (config-setting as "--config FOSC=HS"): that choice's key.
    const char* carrier = nullptr;
};

// Every choice, in the order a set-up file lists them: the pages' order
// General, Ports, ADC and Comparator, the serial pages, Config, and pins
// after whole ports, as they are applied.
const std::vector<Choice>& Choices();

// The choice with that key (compared ignoring case), or null.
const Choice* FindChoice(const std::string& key);
// The choice over that field of HeaderChoices.
const Choice& ChoiceOf(bool HeaderChoices::*field);
const Choice& ChoiceOf(std::optional<std::string> HeaderChoices::*field);
const Choice& ChoiceOf(std::vector<std::string> HeaderChoices::*field);

// The choice's values in `choices`: none or "" for a flag, none or one for
// a value, every one of a list.
std::vector<std::string> ValuesOf(const Choice& choice, const HeaderChoices& choices);
// Puts `value` into the choice's field: sets a flag, replaces a value,
// appends to a list.
void AddChoice(const Choice& choice, const std::string& value, HeaderChoices& choices);

// The item a value of a namesItems list names: "PORTB.0" of "portb.0 = in";
// empty when the value has no "=".
std::string ItemNamed(const std::string& value);
// The first value of a namesItems list whose item an earlier value names
// already, as (earlier, later) indexes; none when each is named once.
std::optional<std::pair<std::size_t, std::size_t>> RepeatedItem(const std::vector<std::string>& values);

// The key table of docs/setup-files.md, one Markdown row a choice.
std::vector<std::string> ChoiceTableRows();

}  // namespace pinforge
