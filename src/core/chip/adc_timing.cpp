#include "core/chip/adc_timing.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "core/text/ascii.h"

namespace pinforge {

namespace {

struct TadRow {
    // Chip names the row covers: a trailing '*' matches any rest of the name.
    std::array<const char*, 8> names;
    MinimumTad minimum;
};

bool NameMatches(const std::string& name, const char* pattern) {
    const std::string p = pattern;
    if (!p.empty() && p.back() == '*') return name.rfind(p.substr(0, p.size() - 1), 0) == 0;
    return name == p;
}

// The chip name without an "LF" part's L, so that 16LF1827 reads as 16F1827.
std::string WithoutLowVoltage(std::string name) {
    const auto lf = name.find("LF");
    if (lf != std::string::npos) name.erase(lf, 1);
    return name;
}

// Rows are tried in order; the first that names the chip wins.
const std::array<TadRow, 8>& Rows() {
    static const std::array<TadRow, 8> rows = {{
        {{"18F242", "18F252", "18F442", "18F452", "18F248", "18F258", "18F448", "18F458"},
         {1.6, "PIC18FXX2 and PIC18FXX8 data sheets, A/D conversion requirements (Table 22-25, parameter 130)"}},
        {{"18C*"}, {1.6, "PIC18CXX2 data sheet, A/D conversion requirements (parameter 130)"}},
        {{"18F2455", "18F2550", "18F4455", "18F4550", "18F2458", "18F2553", "18F4458", "18F4553"},
         {0.8, "PIC18F2455/2550/4455/4550 data sheet, A/D conversion requirements (Table 28-29, parameter 130)"}},
        {{"18F*K22"}, {1.0, "PIC18(L)F2X/4XK22 data sheet, A/D conversion requirements (Table 27-23, parameter 130)"}},
        {{"18F*"}, {0.7, "PIC18F2420/2520/4420/4520 and later PIC18 data sheets, A/D conversion requirements "
                         "(parameter 130: 0.7 us)"}},
        {{"16F1*", "12F1*", "10F32*"},
         {1.0, "enhanced mid-range data sheets (PIC16(L)F1826/1827 and others), A/D conversion requirements "
               "(parameter AD130: 1.0 us)"}},
        {{"16*", "12*"}, {1.6, "mid-range data sheets (PIC16F87XA, PIC12F675 and others), A/D conversion "
                              "requirements (parameter 130: 1.6 us)"}},
        {{"10*"}, {1.6, "PIC10F220/222 data sheet, A/D conversion requirements (parameter 130)"}},
    }};
    return rows;
}

}  // namespace

MinimumTad MinimumTadFor(const std::string& upperChipName) {
    const std::string name = WithoutLowVoltage(ToUpperAscii(upperChipName));
    for (const TadRow& row : Rows())
        for (const char* pattern : row.names)
            if (pattern && NameMatches(name, pattern)) return row.minimum;
    return MinimumTad{};
}

bool IsFrcItem(const std::string& clockItem) { return ToUpperAscii(clockItem).find("FRC") != std::string::npos; }

std::optional<double> TadMicroseconds(const std::string& clockItem, double oscMhz) {
    if (IsFrcItem(clockItem) || oscMhz <= 0) return std::nullopt;
    const std::string upper = ToUpperAscii(clockItem);
    const auto slash = upper.find("FOSC/");
    if (slash == std::string::npos) return std::nullopt;
    const char* first = upper.data() + slash + 5;
    int divisor = 0;
    const auto [end, ec] = std::from_chars(first, upper.data() + upper.size(), divisor);
    if (ec != std::errc() || end == first || divisor <= 0) return std::nullopt;
    return divisor / oscMhz;
}

std::string TadText(double us) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g us", us);
    return text;
}

std::optional<std::string> TadWarning(const std::string& upperChipName, const std::string& clockItem,
                                      double oscMhz) {
    const std::optional<double> tad = TadMicroseconds(clockItem, oscMhz);
    const MinimumTad minimum = MinimumTadFor(upperChipName);
    // A hair below the limit is rounding of the list's speeds, not a fault.
    if (!tad || *tad >= minimum.us - 1e-9) return std::nullopt;
    const auto equals = clockItem.find('=');
    const std::string clock = Trim(equals == std::string::npos ? clockItem : clockItem.substr(equals + 1));
    char mhz[32];
    std::snprintf(mhz, sizeof mhz, "%g", oscMhz);
    return "the A/D clock " + clock + " gives a TAD of " + TadText(*tad) + " at " + mhz + " MHz, below the " +
           upperChipName + "'s minimum of " + TadText(minimum.us) + "; choose a slower clock or FRC";
}

}  // namespace pinforge
