#include "core/chip/database_check.h"
#include "core/chip/record_keys.h"
#include "core/text/ascii.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pinforge {

namespace {

constexpr std::size_t kQuotedLength = 40;
constexpr std::size_t kRegisterBits = 8;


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

// Whether `line` is the fact line at place `fact` of a record: its key, a
// TAB and a value that fits.
bool FactFits(int fact, std::string_view line) {
    const std::string_view key = kFactKeys[static_cast<std::size_t>(fact)];
    return line.size() > key.size() && line[key.size()] == '\t' && line.starts_with(key) &&
           FactValueFits(fact, line.substr(key.size() + 1));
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
// one is read at start, so many are taken at a time where they can be.
struct NameRun {
    std::size_t tabs = 0;
    bool doubled = false;
    bool wrong = false;
};

// Eight bytes a step, in a 64-bit word, on any processor: for the detailed
// check, and for the one-pass test where there is no SSE2. (Two ways of
// scanning, so that the tests hold each to the other.)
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

// The names are line[start...].
NameRun ScanNames(std::string_view line, std::size_t start) {
    const std::string_view names = line.substr(start);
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


#if defined(__SSE2__)

// One 16-byte step of the names: bit i of `tabs` for a TAB at byte i, of
// `wrong` for a byte no name holds; `tabSums` gains 1 for each TAB (as the
// byte sums of the step's two halves, which need no bit count).
struct ChunkBits {
    unsigned tabs;
    unsigned wrong;
};

ChunkBits ClassifyChunk(__m128i x, __m128i keep, __m128i& tabSums) {
    const __m128i tab = _mm_and_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\t')), keep);
    // Unsigned x <= 0x20: the blank and the control bytes, 8-bit bytes not.
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(0x20)), x);
    const __m128i other = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(0x7F)), _mm_cmpeq_epi8(x, _mm_set1_epi8(':')));
    const __m128i wrong = _mm_and_si128(_mm_or_si128(_mm_andnot_si128(tab, low), other), keep);
    tabSums = _mm_add_epi64(tabSums, _mm_sad_epu8(_mm_and_si128(tab, _mm_set1_epi8(1)), _mm_setzero_si128()));
    return {static_cast<unsigned>(_mm_movemask_epi8(tab)), static_cast<unsigned>(_mm_movemask_epi8(wrong))};
}

// 16 bytes of 0 and 16 of 0xFF: the 16 from `16 - n` on keep a step's last n bytes.
alignas(16) constexpr unsigned char kKeepLast[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The names are line[start...]. Sixteen bytes a step; the last few are
// taken in a step that ends at the line's end and reaches back over bytes
// already looked at (or before `start`), which are masked out, so no byte
// past the line is read.
NameRun ScanNamesInOnePass(std::string_view line, std::size_t start) {
    const char* p = line.data() + start;
    const char* const end = line.data() + line.size();
    unsigned afterTab = 1;  // the key's TAB stands before the first name
    unsigned wrong = 0, doubled = 0;
    __m128i tabSums = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi8(-1);
    for (; end - p >= 16; p += 16) {
        const ChunkBits bits = ClassifyChunk(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), all, tabSums);
        wrong |= bits.wrong;
        doubled |= bits.tabs & ((bits.tabs << 1) | afterTab);
        afterTab = bits.tabs >> 15;
    }
    if (const auto rest = static_cast<unsigned>(end - p)) {
        __m128i x;
        if (line.size() >= 16) {
            x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        } else {
            // A line too short to reach back over: its last bytes copied out.
            alignas(16) char copy[16] = {};
            std::memcpy(copy + 16 - rest, p, rest);
            x = _mm_load_si128(reinterpret_cast<const __m128i*>(copy));
        }
        const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeepLast + rest));
        ChunkBits bits = ClassifyChunk(x, keep, tabSums);
        bits.tabs >>= 16 - rest;
        wrong |= bits.wrong;
        doubled |= bits.tabs & ((bits.tabs << 1) | afterTab);
    }
    const auto sums = static_cast<std::uint64_t>(_mm_cvtsi128_si64(tabSums)) +
                      static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(tabSums, tabSums)));
    return {static_cast<std::size_t>(sums), doubled != 0, wrong != 0};
}

#else

// Without SSE2 the one-pass test scans as the detailed check does.
NameRun ScanNamesInOnePass(std::string_view line, std::size_t start) { return ScanNames(line, start); }

#endif

bool IsPortKey(std::string_view key) {
    if (key == "GPIO") return true;
    return key.size() == 5 && key.starts_with("PORT") && key[4] >= 'A' && key[4] <= 'J';
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool KeyFits(std::string_view key) {
    if (key.empty() || !IsUpper(key[0])) return false;
    for (char c : key)
        if (!(IsUpper(c) || IsDigit(c) || c == '_')) return false;
    return true;
}

// The bytes of a register's name, as a table: one look-up a byte.
constexpr std::array<bool, 256> kKeyBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    return table;
}();

// How many bytes a register's name could take from the line's start (the
// bytes up to the first that no name holds). Names are short, so where the
// line has 16 bytes the first 16 are looked at in one step.
std::size_t KeyLength(std::string_view line) {
    std::size_t length = 0;
#if defined(__SSE2__)
    if (line.size() >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
        // Unsigned ranges by a wrapping subtraction: x - 'A' <= 25, x - '0' <= 9.
        const __m128i upper = _mm_sub_epi8(x, _mm_set1_epi8('A'));
        const __m128i digit = _mm_sub_epi8(x, _mm_set1_epi8('0'));
        const __m128i key = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(upper, _mm_set1_epi8(25)), upper),
                         _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit)),
            _mm_cmpeq_epi8(x, _mm_set1_epi8('_')));
        const auto other = static_cast<unsigned>(~_mm_movemask_epi8(key)) & 0xFFFFu;
        if (other != 0) return static_cast<std::size_t>(std::countr_zero(other));
        length = 16;
    }
#endif
    while (length < line.size() && kKeyBytes[static_cast<unsigned char>(line[length])]) ++length;
    return length;
}

// How many register lines of each kind pass: a port's, the INPUT_ONLY
// line, the others.
bool NameCountFits(std::string_view key, std::size_t count) {
    if (IsPortKey(key)) return true;
    if (key == "INPUT_ONLY") return count > 0;
    return count == kRegisterBits;
}

}  // namespace

// Nearly every line of the database is a well-formed register line, so it
// is checked here in one pass, in the order of the bytes, and only a line
// that fails this is looked at again by RegisterLine to say what is wrong.
// Passing here and passing RegisterLine are the same thing.
bool RegisterLineFits(std::string_view line) {
    if (line.empty() || !IsUpper(line[0])) return false;
    const std::size_t colon = KeyLength(line);
    if (colon + 1 >= line.size() || line[colon] != ':' || line[colon + 1] != '\t') return false;
    const std::string_view key = line.substr(0, colon);
    if (key == "PIC_NAME") return false;  // a record's first line, a fault of its own here
    const NameRun run = ScanNamesInOnePass(line, colon + 2);
    if (run.wrong || run.doubled) return false;
    // A port's line may leave out its last TAB; a port line is never refused
    // for its count, so only other lines need the TAB at their end.
    const bool lastTab = line.back() == '\t' || colon + 2 == line.size();
    if (!lastTab && !IsPortKey(key)) return false;
    return NameCountFits(key, run.tabs + (lastTab ? 0 : 1));
}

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
    // The lines that pass, but for the PIC_NAME line, pass here with one look
    // at their bytes; the rest are looked at in detail, for what to say.
    switch (state_) {
    case State::Between:
        if (line.empty()) return std::nullopt;
        break;
    case State::Facts:
        if (!FactFits(fact_, line)) break;
        if (++fact_ == kFactCount) state_ = State::Registers;
        return std::nullopt;
    case State::Registers:
        if (RegisterLineFits(line)) return std::nullopt;
        if (line == kEndLine) {
            state_ = State::Between;
            return std::nullopt;
        }
        break;
    }
    return LineInDetail(line, reader);
}

std::optional<std::string> DatabaseCheck::LineInDetail(std::string_view line, LineReader& reader) {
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
        if (const std::size_t first = seen_.Add(name_, reader.lineNumber()))
            return Fault(reader, "the chip " + name_ + " is listed twice: its first record begins at line " +
                                     std::to_string(first));
    }
    state_ = State::Facts;
    fact_ = 0;
    started_ = true;
    return std::nullopt;
}

std::optional<std::string> DatabaseCheck::FactLine(std::string_view line, LineReader& reader) {
    const std::string_view key = kFactKeys[static_cast<std::size_t>(fact_)];
    if (!FactFits(fact_, line)) {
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
    const NameRun run = ScanNames(line, colon + 2);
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
