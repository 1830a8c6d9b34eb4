#include "core/chip/family_table.h"

#include <cctype>
#include <sstream>

#include "core/files/line_reader.h"

namespace pinforge {

namespace {

bool IsPatternChar(char c) {
    return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
           c == '?' || c == '#' || c == '*';
}

bool MatchesOne(char pattern, char c) {
    if (pattern == '?') return true;
    if (pattern == '#') return std::isdigit(static_cast<unsigned char>(c)) != 0;
    return pattern == c;
}

// Every wildcard but "*" stands for exactly one character, so when the rest
// of the pattern fails after a "*" only the last "*" needs to take one more
// character: the time is at most the product of the two lengths, never
// exponential in the number of stars.
bool Matches(const std::string& pattern, const std::string& name) {
    constexpr std::size_t none = std::string::npos;
    std::size_t p = 0, n = 0, star = none, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
        } else if (p < pattern.size() && MatchesOne(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (star != none) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

FamilyTable ReadFamilyTable(LineReader& reader, std::size_t minValues, std::size_t maxValues) {
    FamilyTable table;
    const std::string& path = reader.path();
    if (!reader.isOpen()) {
        table.error = reader.error();
        return table;
    }
    std::string line;
    int number = 0;
    while (reader.readLine(line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            // "#" is also the digit wildcard; a comment starts at a "#" that
            // opens a word.
            std::size_t at = hash;
            while (at != std::string::npos && at > 0 && line[at - 1] != ' ' && line[at - 1] != '\t')
                at = line.find('#', at + 1);
            if (at != std::string::npos) line.erase(at);
        }
        std::istringstream words(line);
        FamilyRow row;
        row.line = number;
        if (!(words >> row.pattern)) continue;
        for (std::string v; words >> v;) row.values.push_back(v);
        const std::string where = path + ":" + std::to_string(number) + ": ";
        for (char c : row.pattern)
            if (!IsPatternChar(c)) {
                table.error = where + "the pattern \"" + row.pattern +
                              "\" may hold only upper-case letters, digits, ?, # and *";
                return table;
            }
        if (row.values.size() < minValues || row.values.size() > maxValues) {
            std::string count = std::to_string(minValues);
            if (maxValues != minValues) count += " to " + std::to_string(maxValues);
            table.error = where + "expected a pattern and " + count + (maxValues == 1 ? " value" : " values");
            return table;
        }
        table.rows.push_back(std::move(row));
    }
    if (!reader.error().empty()) table.error = reader.error();
    return table;
}

bool MatchesChipPattern(const std::string& pattern, const std::string& name) {
    return Matches(pattern, name);
}

std::string FamilyName(const std::string& chipName) {
    if (chipName.size() > 4 && (chipName.compare(2, 2, "LF") == 0 || chipName.compare(2, 2, "HV") == 0))
        return chipName.substr(0, 2) + "F" + chipName.substr(4);
    return chipName;
}

const FamilyRow* FindFamilyRow(const FamilyTable& table, const std::string& chipName) {
    for (const auto& row : table.rows)
        if (MatchesChipPattern(row.pattern, chipName)) return &row;
    const std::string family = FamilyName(chipName);
    if (family != chipName)
        for (const auto& row : table.rows)
            if (MatchesChipPattern(row.pattern, family)) return &row;
    return nullptr;
}

FamilyTable ReadFamilyTable(const std::string& path, std::size_t minValues, std::size_t maxValues) {
    LineReader reader(path);
    return ReadFamilyTable(reader, minValues, maxValues);
}

}  // namespace pinforge
