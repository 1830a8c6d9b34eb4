// The register merge: per-bit lines of the ADC registers folded into one
// whole-register line each.

#include <array>

#include "core/header/header_generator.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {


// The one character at `pos`, when it is in `low`..`high` and no further
// digit follows it; -1 otherwise.
int SingleDigitAt(const std::string& line, std::size_t pos, char low, char high) {
    if (pos >= line.size()) return -1;
    const char c = line[pos];
    if (c < low || c > high) return -1;
    if (pos + 1 < line.size() && IsDigit(line[pos + 1])) return -1;
    return c - '0';
}

}  // namespace

void MergeRegisterLines(std::vector<std::string>& lines) {
    static constexpr std::array<const char*, 5> kRegisters = {"ANSEL", "ADCON0", "ADCON1",
                                                              "ADCON2", "ANSELH"};
    for (const std::string reg : kRegisters) {
        const std::string key = reg + ".";
        std::string digits(8, '0');  // digits[b] holds bit b
        bool found = false;
        // From the bottom up, so that the line higher up is applied last and wins.
        for (std::size_t i = lines.size(); i-- > 0;) {
            const std::string& line = lines[i];
            if (line.find(key) == std::string::npos) continue;
            const auto dot = line.find('.');
            const auto equals = line.find('=');
            if (equals == std::string::npos) continue;
            const int bit = SingleDigitAt(line, dot + 1, '0', '7');
            const int value = SingleDigitAt(line, equals + 2, '0', '1');
            // A line that does not name one bit and one binary digit is kept
            // as written rather than guessed at.
            if (bit < 0 || value < 0) continue;
            digits[bit] = static_cast<char>('0' + value);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
        }
        if (found) lines.push_back(reg + " = %" + std::string(digits.rbegin(), digits.rend()));
    }
}

}  // namespace pinforge
