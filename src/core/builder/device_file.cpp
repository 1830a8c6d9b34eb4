#include "core/builder/device_file.h"

#include <climits>
#include <array>
#include <vector>

namespace pinforge {

namespace {

using Text = std::string_view;
constexpr Text::size_type npos = Text::npos;
constexpr std::size_t kMaxListLength = 100;
constexpr std::size_t kMaxLastToken = 99;

// The next token of a blank-separated list: the text up to the first blank,
// the list keeping at most 100 characters of what follows. A list without a
// blank is the last token (at most 99 characters); an empty list gives
// empty tokens.
Text TakeToken(Text& list) {
    const auto blank = list.find(' ');
    if (blank == npos) {
        const Text token = list.substr(0, kMaxLastToken);
        list = {};
        return token;
    }
    const Text token = list.substr(0, blank);
    list = list.substr(blank + 1, kMaxListLength);
    return token;
}

// A decimal number with an optional sign, within int range.
std::optional<int> ParseDecimal(Text text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

struct BitLineParts {
    Text names;
    Text widths;
    bool hasWidths = false;
};

BitLineParts SplitBitLine(Text bitLine) {
    constexpr Text kNames = "names='";
    constexpr Text kWidth = "' width='";
    constexpr Text kClose = "')";
    BitLineParts parts;
    const auto namesAt = bitLine.find(kNames);
    const auto namesStart = namesAt == npos ? npos : namesAt + kNames.size();
    const auto widthAt = bitLine.find(kWidth);
    parts.hasWidths = widthAt != npos;
    auto namesEnd = parts.hasWidths ? widthAt : bitLine.find(kClose, namesStart == npos ? 0 : namesStart);
    if (namesStart != npos && namesEnd != npos && namesEnd >= namesStart)
        parts.names = bitLine.substr(namesStart, namesEnd - namesStart);
    if (parts.hasWidths) {
        // Everything before the first ")" but the closing "'".
        const Text rest = bitLine.substr(widthAt + kWidth.size(), kMaxListLength);
        const auto close = rest.find(')');
        if (close != npos && close > 0) parts.widths = rest.substr(0, close - 1);
    }
    return parts;
}

std::string NotANumber(Text width, Text key) {
    return "width '" + std::string(width) + "' of " + std::string(key) + " is not a number";
}

// The register keys by first character and length, each with its place in
// kRegisterKeys, in table order: a word is compared only with the few keys
// that could be it.
class KeyPlaces {
public:
    KeyPlaces() {
        for (std::size_t i = 0; i < kRegisterKeys.size(); ++i) {
            const Text name = kRegisterKeys[i].name;
            if (name.empty() || name.size() > kLongest) continue;
            bucket(name).push_back(i);
        }
    }
    // The place of the key `word` is, or kRegisterKeys.size() when none.
    std::size_t Find(Text word) const {
        if (word.empty() || word.size() > kLongest) return kRegisterKeys.size();
        for (std::size_t place : buckets_[static_cast<unsigned char>(word[0])][word.size()])
            if (kRegisterKeys[place].name == word) return place;
        return kRegisterKeys.size();
    }

private:
    static constexpr std::size_t kLongest = 31;
    std::vector<std::size_t>& bucket(Text name) {
        return buckets_[static_cast<unsigned char>(name[0])][name.size()];
    }
    std::array<std::array<std::vector<std::size_t>, kLongest + 1>, 256> buckets_;
};

const KeyPlaces& Keys() {
    static const KeyPlaces places;
    return places;
}

}  // namespace

bool IsDeclarationOf(std::string_view line, std::string_view key) {
    for (auto eq = line.find('='); eq != npos; eq = line.find('=', eq + 1))
        if (line.substr(eq + 1).starts_with(key) && line.substr(eq + 1 + key.size()).starts_with(' '))
            return true;
    return false;
}

std::size_t FirstDeclaredKey(std::string_view line, std::size_t from) {
    // "=" + key + " " occurs exactly where an "=" is followed by a word (up
    // to the next blank) that is a key, for no key holds a blank.
    const KeyPlaces& keys = Keys();
    std::size_t first = kRegisterKeys.size();
    for (auto eq = line.find('='); eq != npos; eq = line.find('=', eq + 1)) {
        const auto blank = line.find(' ', eq + 1);
        if (blank == npos) break;  // no later "=" has a blank after it either
        const std::size_t place = keys.Find(line.substr(eq + 1, blank - eq - 1));
        if (place >= from && place < first) first = place;
    }
    return first;
}

RegisterLineResult BuildRegisterLine(const RegisterKey& key, std::string_view bitLine) {
    RegisterLineResult result;
    BitLineParts parts = SplitBitLine(bitLine);
    result.line.reserve(key.name.size() + 2 + parts.names.size() + 32);
    result.line.append(key.name);
    result.line += ": ";
    if (key.group == KeyGroup::PinList) {
        for (Text names = parts.names; !names.empty();) {
            const Text name = TakeToken(names);
            if (!name.empty()) {
                result.line.append(name);
                result.line += ' ';
            }
        }
        return result;
    }
    if (key.group == KeyGroup::Port && !parts.hasWidths) {
        // Copied whole: no blank after the last name.
        result.line += parts.names;
        return result;
    }
    // Lenient keys only: expand widths that begin with "2" to "7".
    const bool strict = key.group != KeyGroup::Lenient;
    int bitsLeft = 8;
    while (bitsLeft > 0) {
        const Text name = TakeToken(parts.names);
        const Text width = TakeToken(parts.widths);
        const bool expand = strict ? width != "1" : (!width.empty() && width[0] >= '2' && width[0] <= '7');
        if (!expand) {
            result.line += name;
            result.line += ' ';
            --bitsLeft;
            continue;
        }
        const auto w = ParseDecimal(width);
        if (!w) {
            result.error = NotANumber(width, key.name);
            return result;
        }
        if (*w < 0) {
            // Read as a count it would take no bit, and the next width would
            // be blamed for the names it leaves over.
            result.error = "width " + std::string(width) + " of " + std::string(key.name) + " is negative";
            return result;
        }
        if (*w > kMaxFieldWidth) {
            result.error = "width " + std::string(width) + " of " + std::string(key.name) + " is larger than " +
                           std::to_string(kMaxFieldWidth) + " bits";
            return result;
        }
        for (int index = *w - 1; index >= 0; --index) {
            result.line += name;
            result.line += std::to_string(index);
            result.line += ' ';
            --bitsLeft;
        }
    }
    return result;
}

std::string ConvertTabs(const std::string& line) {
    std::string out = line;
    ConvertTabsInPlace(out);
    return out;
}

void ConvertTabsInPlace(std::string& line) {
    // The text only shrinks, so it is rewritten from front to back; `before`
    // keeps the character that stood before the one read.
    std::size_t out = 0;
    char before = '\0';
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ') {
            line[out++] = '\t';
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == 'n') {
            line[out++] = '_';
        } else if (c == 'n' && i > 0 && before == '/') {
            // dropped: its "/" became "_"
        } else {
            line[out++] = c;
        }
        before = c;
    }
    line.resize(out);
}

}  // namespace pinforge
