#include "core/builder/device_file.h"

#include <climits>

namespace pinforge {

namespace {

constexpr std::string::size_type npos = std::string::npos;
constexpr std::size_t kMaxListLength = 100;
constexpr std::size_t kMaxLastToken = 99;

// The next token of a blank-separated list: the text up to the first blank,
// the list keeping at most 100 characters of what follows. A list without a
// blank is the last token (at most 99 characters); an empty list gives
// empty tokens.
std::string TakeToken(std::string& list) {
    const auto blank = list.find(' ');
    if (blank == npos) {
        std::string token = list.substr(0, kMaxLastToken);
        list.clear();
        return token;
    }
    std::string token = list.substr(0, blank);
    list = list.substr(blank + 1, kMaxListLength);
    return token;
}

// A decimal number with an optional sign, within int range.
std::optional<int> ParseDecimal(const std::string& text) {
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
    std::string names;
    std::string widths;
    bool hasWidths = false;
};

BitLineParts SplitBitLine(const std::string& bitLine) {
    static const std::string kNames = "names='";
    static const std::string kWidth = "' width='";
    static const std::string kClose = "')";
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
        const std::string rest = bitLine.substr(widthAt + kWidth.size(), kMaxListLength);
        const auto close = rest.find(')');
        if (close != npos && close > 0) parts.widths = rest.substr(0, close - 1);
    }
    return parts;
}

std::string NotANumber(const std::string& width, std::string_view key) {
    return "width '" + width + "' of " + std::string(key) + " is not a number";
}

}  // namespace

bool IsDeclarationOf(const std::string& line, std::string_view key) {
    std::string pattern;
    pattern.reserve(key.size() + 2);
    pattern += '=';
    pattern += key;
    pattern += ' ';
    return line.find(pattern) != npos;
}

RegisterLineResult BuildRegisterLine(const RegisterKey& key, const std::string& bitLine) {
    RegisterLineResult result;
    BitLineParts parts = SplitBitLine(bitLine);
    result.line = std::string(key.name) + ": ";
    if (key.group == KeyGroup::PinList) {
        for (std::string names = parts.names; !names.empty();) {
            const std::string name = TakeToken(names);
            if (!name.empty()) result.line += name + ' ';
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
        const std::string name = TakeToken(parts.names);
        const std::string width = TakeToken(parts.widths);
        const bool expand = strict ? width != "1" : (!width.empty() && width[0] >= '2' && width[0] <= '7');
        if (!expand) {
            result.line += name + ' ';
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
            result.error = "width " + width + " of " + std::string(key.name) + " is negative";
            return result;
        }
        if (*w > kMaxFieldWidth) {
            result.error = "width " + width + " of " + std::string(key.name) + " is larger than " +
                           std::to_string(kMaxFieldWidth) + " bits";
            return result;
        }
        for (int index = *w - 1; index >= 0; --index) {
            result.line += name + std::to_string(index) + ' ';
            --bitsLeft;
        }
    }
    return result;
}

std::string ConvertTabs(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ') {
            out += '\t';
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == 'n') {
            out += '_';
        } else if (c == 'n' && i > 0 && line[i - 1] == '/') {
            // dropped: its "/" became "_"
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace pinforge
