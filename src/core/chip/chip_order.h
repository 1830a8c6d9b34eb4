#pragma once
// The order of the chip list: natural, runs of digits compared by their
// value, so that 16F72 comes before 16F716 and 16F84 before 16F628; and a
// name contained in another stands before it (16F84 before 16F84A), because
// a chip's record is found at the first line that contains its name.

#include <optional>
#include <string>
#include <vector>

namespace pinforge {

// Runs of digits compare by their value, everything else byte by byte:
// "16F72" < "16F716" < "16F876A" < "16F877".
bool NaturalLess(const std::string& a, const std::string& b);

// The names in natural order, each name contained in another before it;
// duplicates dropped.
std::vector<std::string> OrderChipNames(std::vector<std::string> names);
// The order the database had before: byte order, with the same rule for
// contained names.
std::vector<std::string> ByteOrderChipNames(std::vector<std::string> names);

// The list position to select at start. The remembered chip's name, when the
// settings file has one and the list holds it, wins. Without a name (a
// settings file written before names were kept) the index counts in the
// list's order, except on a list in the natural order, whose index was
// written in the earlier byte order of the same chips: it is turned into the
// position of that chip. A negative index counts as 0; past the end it
// selects nothing (-1).
int RememberedChipIndex(const std::vector<std::string>& names, int storedIndex,
                        const std::optional<std::string>& storedName);

}  // namespace pinforge

namespace pinforge {

// The chips whose name holds what the user typed, in list order: any part of
// the name, upper or lower case, with or without the "PIC" in front
// ("877", "pic18f4550", "k22"). Blank or empty text matches nothing.
std::vector<std::string> MatchingChips(const std::vector<std::string>& names, const std::string& typed);

}  // namespace pinforge
