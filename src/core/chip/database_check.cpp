#include "core/chip/database_check.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pinforge {

namespace {

constexpr std::string_view kNameKey = "PIC_NAME:\t";
constexpr std::string_view kEndLine = "<END>";
constexpr std::size_t kQuotedLength = 40;
constexpr int kFactCount = 9;
constexpr std::array<std::string_view, kFactCount> kFactKeys = {
    "MAX_MHZ:", "CODE_SPACE:", "EEPROM_BYTES:", "RAM_BYTES:", "I/O_PINS:",
    "ADC_PINS:", "ADC_BITS:", "COMPARATORS:", "HARDWARE_PWM:"};
constexpr std::size_t kRegisterBits = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

// A fact's value: a whole decimal number; MAX_MHZ may have a fraction and
// it and CODE_SPACE may be empty (a chip whose sources give no figure).
bool FactValueFits(int fact, std::string_view value) {
    if (value.empty()) return fact <= 1;
    if (fact == 0) {
        const auto point = value.find('.');
        if (point != std::string_view::npos) {
            const std::string_view whole = value.substr(0, point), fraction = value.substr(point + 1);
            return !whole.empty() && !fraction.empty() && AllDigits(whole) && AllDigits(fraction);
        }
    }
    return AllDigits(value);
}

// A byte a bit name or chip name may hold: anything printable but the
// blank and the colon (which ends a key), 8-bit bytes included.
bool NameByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7F && c != ':';
}

// The bit names of a register line, TAB-separated, looked at in one pass:
// how many TABs, whether two stand together (an empty name, also a TAB
// first), whether a byte stands there that no name holds (a blank, a colon,
// a control byte). Most of the database's bytes are these names and every
// one is read at start, so eight are taken at a time where they can be.
struct NameRun {
    std::size_t tabs = 0;
    bool doubled = false;
    bool wrong = false;
};

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// The high bit of each byte of `word` that equals `byte`.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (kOnes * byte);
    return ~(((x & ~kHighs) + ~kHighs) | x) & kHighs;
}

// The high bit of each byte of `word` below `limit` (at most 0x80).
constexpr std::uint64_t BytesBelow(std::uint64_t word, unsigned char limit) {
    return ~(((word & ~kHighs) + kOnes * static_cast<unsigned char>(0x80 - limit)) | word) & kHighs;
}

bool RefusedInNames(unsigned char c) { return c != '\t' && (c <= 0x20 || c == 0x7F || c == ':'); }

NameRun ScanNames(std::string_view names) {
    NameRun run;
    bool afterTab = true;  // the key's TAB stands before the first name
    std::size_t i = 0;
    // The byte of a word that comes first in the line, and last.
    constexpr int firstShift = std::endian::native == std::endian::little ? 0 : 56;
    constexpr int lastShift = 56 - firstShift;
    std::uint64_t wrong = 0, doubled = 0;
    for (; i + 8 <= names.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, names.data() + i, 8);
        const std::uint64_t tabs = BytesEqual(word, '\t');
        wrong |= (BytesBelow(word, 0x21) & ~tabs) | BytesEqual(word, 0x7F) | BytesEqual(word, ':');
        // Two TABs side by side within the word, or across its start.
        doubled |= tabs & (tabs << 8);
        doubled |= (afterTab && ((tabs >> firstShift) & 0x80)) ? 1 : 0;
        afterTab = ((tabs >> lastShift) & 0x80) != 0;
        run.tabs += static_cast<std::size_t>((((tabs >> 7) * kOnes) >> 56) & 0xFF);
    }
    for (; i < names.size(); ++i) {
        const auto c = static_cast<unsigned char>(names[i]);
        const bool tab = c == '\t';
        run.tabs += tab;
        doubled |= tab && afterTab;
        wrong |= RefusedInNames(c);
        afterTab = tab;
    }
    run.wrong = wrong != 0;
    run.doubled = doubled != 0;
    return run;
}

bool IsPortKey(std::string_view key) {
    if (key == "GPIO") return true;
    return key.size() == 5 && key.starts_with("PORT") && key[4] >= 'A' && key[4] <= 'J';
}

bool KeyFits(std::string_view key) {
    if (key.empty() || !(key[0] >= 'A' && key[0] <= 'Z')) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_')) return false;
    return true;
}

}  // namespace

std::string QuotedLine(std::string_view line) {
    std::string out = "\"";
    const std::size_t shown = std::min(line.size(), kQuotedLength);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == 0) {
            out += "\\0";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (shown < line.size()) out += " (" + std::to_string(line.size()) + " characters, cut)";
    return out;
}

std::string DatabaseCheck::Fault(LineReader& reader, const std::string& what) const {
    return path_ + ", line " + std::to_string(reader.lineNumber()) + ": " + what;
}

std::string DatabaseCheck::TheRecord(LineReader& reader) const {
    return "the record of " + name_ + " (line " + std::to_string(reader.lineNumber() - intoRecord_) + ")";
}

std::optional<std::string> DatabaseCheck::Line(std::string_view line, LineReader& reader) {
    started_ = false;
    ++intoRecord_;
    std::optional<std::string> fault;
    switch (state_) {
    case State::Between:
        if (!line.empty()) fault = NameLine(line, reader);
        break;
    case State::Facts:
        fault = FactLine(line, reader);
        break;
    case State::Registers:
        if (line == kEndLine)
            state_ = State::Between;
        else
            fault = RegisterLine(line, reader);
        break;
    }
    // Every byte of a line is looked at by the checks above, and a NUL fits
    // none of them: only a refused line can hold one, and that is its fault.
    if (fault && line.find('\0') != std::string_view::npos)
        return Fault(reader, "the line holds a NUL byte, which no line of the chip database has");
    return fault;
}

std::optional<std::string> DatabaseCheck::NameLine(std::string_view line, LineReader& reader) {
    if (!line.starts_with(kNameKey))
        return Fault(reader, QuotedLine(line) + " stands outside a chip record: each record begins with its "
                                                "PIC_NAME: line and ends with <END>");
    const std::string_view name = line.substr(kNameKey.size());
    if (name.empty() || name.size() > kMaxChipNameLength)
        return Fault(reader, "the chip name of a PIC_NAME: line has 1 to " + std::to_string(kMaxChipNameLength) +
                                 " characters, not " + std::to_string(name.size()));
    for (char c : name)
        if (!NameByte(c)) return Fault(reader, "the chip name " + QuotedLine(name) + " holds a blank or a control character");
    name_ = std::string(name);
    intoRecord_ = 0;
    if (remember_) {
        const auto [at, fresh] = seen_.emplace(name_, reader.lineNumber());
        if (!fresh)
            return Fault(reader, "the chip " + name_ + " is listed twice: its first record begins at line " +
                                     std::to_string(at->second));
    }
    state_ = State::Facts;
    fact_ = 0;
    started_ = true;
    return std::nullopt;
}

std::optional<std::string> DatabaseCheck::FactLine(std::string_view line, LineReader& reader) {
    const std::string_view key = kFactKeys[static_cast<std::size_t>(fact_)];
    const bool keyed = line.starts_with(key) && line.size() > key.size() && line[key.size()] == '\t';
    const std::string_view value = keyed ? line.substr(key.size() + 1) : std::string_view();
    if (!keyed || !FactValueFits(fact_, value)) {
        std::string form = std::string(key) + ", a TAB and " +
                           (fact_ == 0 ? "a number of MHz" : "a whole number") +
                           (fact_ <= 1 ? " (or nothing)" : "");
        std::string what = "line " + std::to_string(fact_ + 2) + " of the record of " + name_ + " should be " +
                           form + ", not " + QuotedLine(line);
        if (line == kEndLine || line.empty() || line.starts_with(kNameKey))
            what = TheRecord(reader) + " ends before its " + std::string(key) +
                   " line; a record has all nine fact lines";
        return Fault(reader, what);
    }
    if (++fact_ == kFactCount) state_ = State::Registers;
    return std::nullopt;
}

std::optional<std::string> DatabaseCheck::RegisterLine(std::string_view line, LineReader& reader) const {
    auto bad = [&](const std::string& why) {
        return Fault(reader, "in the record of " + name_ + ", " + QuotedLine(line) + " " + why);
    };
    if (line.empty())
        return Fault(reader, "an empty line inside " + TheRecord(reader) +
                                 ", before its <END> line: the record is cut or two records run together");
    if (line.starts_with(kNameKey))
        return Fault(reader, TheRecord(reader) + " has no <END> line before the next PIC_NAME: line");
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || !KeyFits(line.substr(0, colon)) || colon + 1 >= line.size() ||
        line[colon + 1] != '\t')
        return bad("is no register line (a register's name in capitals, \":\", a TAB, then its bit names)");
    const std::string_view key = line.substr(0, colon);
    const bool port = IsPortKey(key);
    const std::string_view names = line.substr(colon + 2);
    const NameRun run = ScanNames(names);
    if (run.wrong) return bad("has a bit name with a blank, a colon or a control character in it");
    if (run.doubled) return bad("has an empty bit name (two TABs in a row)");
    std::size_t count = run.tabs;
    if (!names.empty() && names.back() != '\t') {
        if (!port) return bad("does not end with a TAB after its last bit name");
        ++count;
    }
    if (port) return std::nullopt;
    if (key == "INPUT_ONLY") {
        if (count == 0) return bad("names no pin");
        return std::nullopt;
    }
    if (count != kRegisterBits)
        return bad("has " + std::to_string(count) + " bit names; a register line has " +
                   std::to_string(kRegisterBits) + ", one for each bit from 7 down to 0");
    return std::nullopt;
}

std::optional<std::string> DatabaseCheck::End(LineReader& reader) const {
    if (state_ == State::Between) return std::nullopt;
    return Fault(reader, "the file ends inside " + TheRecord(reader) + ", before its <END> line: the file is cut");
}

}  // namespace pinforge
