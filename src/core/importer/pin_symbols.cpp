#include "core/importer/pin_symbols.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/text/ascii.h"

namespace pinforge {

namespace {

// Bounds that no library of this kind comes near (the PIC16 file has about
// 20,000 lines, nested 8 deep).
constexpr std::size_t kMaxLibraryBytes = 16 * 1024 * 1024;
constexpr int kMaxDepth = 64;

// One s-expression: an atom (a bare word or a quoted string) or a list.
struct Node {
    bool list = false;
    std::string atom;
    std::vector<Node> items;
    int line = 0;

    const Node* child(const std::string& head) const {
        for (const auto& item : items)
            if (item.list && !item.items.empty() && !item.items[0].list && item.items[0].atom == head) return &item;
        return nullptr;
    }
    // The atom at `index` of a list, or "".
    std::string text(std::size_t index) const {
        return index < items.size() && !items[index].list ? items[index].atom : std::string();
    }
};

// A blank, a parenthesis or a quote ends a bare word.
bool EndsAtom(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '(' || c == ')' || c == '"'; }

class Parser {
public:
    explicit Parser(LineReader& reader) : reader_(reader) {}

    // The top-level lists of the file.
    std::optional<std::string> parse(std::vector<Node>& top) {
        std::vector<Node> stack;
        std::string_view line;
        std::size_t bytes = 0;
        bool inString = false;
        Node* string = nullptr;
        while (reader_.readLine(line)) {
            ++lineNumber_;
            bytes += line.size() + 1;
            if (bytes > kMaxLibraryBytes) return fail("the file is larger than a symbol library can be");
            if (inString) string->atom += '\n';
            for (std::size_t i = 0; i < line.size(); ++i) {
                const char c = line[i];
                if (inString) {
                    if (c == '\\' && i + 1 < line.size()) {
                        string->atom += line[++i];
                    } else if (c == '"') {
                        inString = false;
                    } else {
                        // The run up to the next quote or backslash at once.
                        std::size_t end = i + 1;
                        while (end < line.size() && line[end] != '"' && line[end] != '\\') ++end;
                        string->atom.append(line.substr(i, end - i));
                        i = end - 1;
                    }
                } else if (c == '(') {
                    if (static_cast<int>(stack.size()) == kMaxDepth) return fail("lists nest too deep");
                    stack.push_back(Node{true, {}, {}, lineNumber_});
                    // Most lists of a library hold two to four items: room
                    // for four at once spares regrowing them item by item.
                    stack.back().items.reserve(4);
                } else if (c == ')') {
                    if (stack.empty()) return fail("a \")\" closes no list");
                    Node done = std::move(stack.back());
                    stack.pop_back();
                    (stack.empty() ? top : stack.back().items).push_back(std::move(done));
                } else if (c == '"') {
                    if (stack.empty()) return fail("text outside any list");
                    stack.back().items.push_back(Node{false, {}, {}, lineNumber_});
                    string = &stack.back().items.back();
                    inString = true;
                } else if (c != ' ' && c != '\t' && c != '\r') {
                    if (stack.empty()) return fail("text outside any list");
                    std::size_t end = i;
                    while (end < line.size() && !EndsAtom(line[end])) ++end;
                    stack.back().items.push_back(Node{false, std::string(line.substr(i, end - i)), {}, lineNumber_});
                    i = end - 1;
                }
            }
        }
        if (!reader_.error().empty()) return reader_.error();
        if (inString) return fail("a string is not closed");
        if (!stack.empty()) {
            lineNumber_ = stack.back().line;
            return fail("a list is not closed");
        }
        return std::nullopt;
    }

private:
    std::string fail(const std::string& what) const {
        return reader_.path() + ":" + std::to_string(lineNumber_) + ": " + what;
    }

    LineReader& reader_;
    int lineNumber_ = 0;
};

KicadSymbol SymbolOf(const Node& node) {
    KicadSymbol symbol;
    symbol.name = node.text(1);
    if (const Node* extends = node.child("extends")) symbol.extends = extends->text(1);
    for (const auto& item : node.items) {
        if (!item.list || item.items.empty()) continue;
        const std::string head = item.text(0);
        if (head == "property") {
            if (item.text(1) == "Footprint") symbol.footprint = item.text(2);
            if (item.text(1) == "ki_description") symbol.description = item.text(2);
        } else if (head == "symbol") {
            // A unit of the symbol ("PIC16F877A-IP_1_1") holds its pins.
            for (const auto& pin : item.items) {
                if (!pin.list || pin.text(0) != "pin") continue;
                const Node* name = pin.child("name");
                const Node* number = pin.child("number");
                if (name && number) symbol.pins.push_back({number->text(1), name->text(1)});
            }
        }
    }
    return symbol;
}


// The package code of a part number's suffix: "IP" is P, "xSO" SO, "XXISP"
// SP, "E/P" P. The temperature range (I, E, x or xx for any) comes first.
std::string PackageCode(std::string suffix) {
    const std::size_t underscore = suffix.find('_');
    if (underscore != std::string::npos) suffix.resize(underscore);  // "SS_0": a second drawing
    suffix = ToUpperAscii(suffix);
    if (suffix.rfind("XX", 0) == 0) suffix.erase(0, 2);
    else if (suffix.rfind("X", 0) == 0) suffix.erase(0, 1);
    if (suffix.size() > 1 && (suffix[0] == 'I' || suffix[0] == 'E')) suffix.erase(0, 1);
    return suffix;
}

// Microchip's package codes, as its product identification pages list them.
const std::map<std::string, std::string>& PackageKinds() {
    static const std::map<std::string, std::string> kinds = {
        {"P", "PDIP"},   {"SP", "SPDIP"}, {"JW", "CERDIP"}, {"SO", "SOIC"},  {"SN", "SOIC"},  {"SL", "SOIC"},
        {"SM", "SOIJ"},  {"SS", "SSOP"},  {"ST", "TSSOP"},  {"MS", "MSOP"},  {"OT", "SOT-23"}, {"MC", "DFN"},
        {"MF", "DFN"},   {"ML", "QFN"},   {"MG", "QFN"},    {"MR", "QFN"},   {"MV", "UQFN"},  {"GZ", "UQFN"},
        {"JQ", "UQFN"},  {"5LX", "VQFN"}, {"PT", "TQFP"},   {"PF", "TQFP"},  {"L", "PLCC"},
    };
    return kinds;
}

// The words of descriptions and footprints for a package, with the kind
// each stands for; longer words first, so that TSSOP is not read as SSOP.
const std::vector<std::pair<std::string, std::string>>& PackageWords() {
    static const std::vector<std::pair<std::string, std::string>> words = {
        {"CERDIP", "CERDIP"}, {"SPDIP", "SPDIP"}, {"SSSOP", "SSOP"}, {"TSSOP", "TSSOP"}, {"UQFN", "UQFN"},
        {"VQFN", "VQFN"},     {"TQFP", "TQFP"},   {"PLCC", "PLCC"},  {"PDIP", "PDIP"},   {"SDIP", "SPDIP"},
        {"SOIC", "SOIC"},     {"SSOP", "SSOP"},   {"MSOP", "MSOP"},  {"SOT-23", "SOT-23"}, {"DFN", "DFN"},
        {"QFN", "QFN"},       {"MLF", "QFN"},     {"QFP", "TQFP"},   {"DIP", "PDIP"},    {"SO", "SOIC"},
    };
    return words;
}

// Kinds that one pinout fits alike: a description that says DIP of a
// skinny part, or SO of a SOIJ one, says nothing wrong.
std::string Family(const std::string& kind) {
    if (kind == "PDIP" || kind == "SPDIP" || kind == "CERDIP") return "DIP";
    if (kind == "SOIC" || kind == "SOIJ") return "SO";
    if (kind == "QFN" || kind == "UQFN" || kind == "VQFN") return "QFN";
    return kind;
}

struct Mention {
    std::string kind;
    int pins = 0;
};

// The last package word in `text` that stands alone and is followed by a
// pin count ("DIP40", "QFN-28", "TSSOP14"), or a word alone where none has
// a count.
std::optional<Mention> MentionIn(const std::string& text) {
    std::optional<Mention> found;
    const std::string upper = ToUpperAscii(text);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        if (i > 0 && ((upper[i - 1] >= 'A' && upper[i - 1] <= 'Z') || IsDigit(upper[i - 1]))) continue;
        for (const auto& [word, kind] : PackageWords()) {
            if (upper.compare(i, word.size(), word) != 0) continue;
            std::size_t at = i + word.size();
            if (at < upper.size() && upper[at] >= 'A' && upper[at] <= 'Z') break;
            if (at < upper.size() && upper[at] == '-') ++at;
            int pins = 0;
            while (at < upper.size() && IsDigit(upper[at]) && pins < 1000) pins = pins * 10 + (upper[at++] - '0');
            if (pins > 0 || !found || found->pins == 0) found = Mention{kind, pins};
            i = at - 1;
            break;
        }
    }
    return found;
}

}  // namespace

SymbolLibrary ReadSymbolLibrary(const std::string& path) {
    LineReader reader(path);
    if (!reader.isOpen()) return {{}, reader.error()};
    return ReadSymbolLibrary(reader);
}

SymbolLibrary ReadSymbolLibrary(LineReader& reader) {
    SymbolLibrary library;
    std::vector<Node> top;
    if (auto error = Parser(reader).parse(top)) {
        library.error = *error;
        return library;
    }
    if (top.size() != 1 || top[0].text(0) != "kicad_symbol_lib") {
        library.error = reader.path() + ":1: not a KiCad symbol library (kicad_symbol_lib)";
        return library;
    }
    std::map<std::string, std::size_t> byName;
    for (const auto& item : top[0].items) {
        if (!item.list || item.text(0) != "symbol" || item.text(1).empty()) continue;
        byName.emplace(item.text(1), library.symbols.size());
        library.symbols.push_back(SymbolOf(item));
    }
    // KiCad lets a symbol extend only one that extends nothing itself.
    for (auto& symbol : library.symbols) {
        if (symbol.extends.empty()) continue;
        const auto base = byName.find(symbol.extends);
        if (base != byName.end() && library.symbols[base->second].extends.empty())
            symbol.pins = library.symbols[base->second].pins;
    }
    return library;
}

std::optional<std::string> ChipOfSymbol(const std::string& symbolName) {
    if (symbolName.rfind("PIC1", 0) != 0) return std::nullopt;
    const std::size_t end = symbolName.find_first_of("-_");
    const std::string chip = ToUpperAscii(symbolName.substr(3, end == std::string::npos ? std::string::npos : end - 3));
    if (chip.size() < 4 || std::string("0268").find(chip[1]) == std::string::npos) return std::nullopt;
    if (!std::all_of(chip.begin(), chip.end(), [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); }))
        return std::nullopt;
    return chip;
}

SymbolPackage PackageOfSymbol(const KicadSymbol& symbol) {
    SymbolPackage package;
    const std::size_t separator = symbol.name.find_first_of("-_");
    const std::string code = separator == std::string::npos ? "" : PackageCode(symbol.name.substr(separator + 1));
    const auto coded = PackageKinds().find(code);
    const auto described = MentionIn(symbol.description);
    const std::size_t colon = symbol.footprint.find(':');
    const auto footprint = MentionIn(colon == std::string::npos ? symbol.footprint : symbol.footprint.substr(colon + 1));

    if (coded != PackageKinds().end()) package.kind = coded->second;
    else if (described) package.kind = described->kind;
    else if (footprint) package.kind = footprint->kind;
    const auto differs = [&](const std::optional<Mention>& m, const char* where) {
        if (m && !package.kind.empty() && Family(m->kind) != Family(package.kind))
            package.disagreements.push_back(std::string(where) + " says " + m->kind + ", the part number " +
                                            package.kind + "; taken: " + package.kind);
    };
    differs(described, "the description");
    if (!described) differs(footprint, "the footprint");

    int highest = 0;
    for (const auto& pin : symbol.pins) {
        int n = 0;
        for (char c : pin.number) n = IsDigit(c) && n < 10000 ? n * 10 + (c - '0') : 10000;
        highest = std::max(highest, n);
    }
    // The count must hold every pin the symbol numbers, less an exposed pad
    // numbered one past the others.
    const auto holds = [&](int count) { return count > 0 && highest <= count + 1; };
    if (described && holds(described->pins)) package.pinCount = described->pins;
    else if (footprint && holds(footprint->pins)) package.pinCount = footprint->pins;
    else package.pinCount = highest;
    for (const auto& [m, where] : {std::pair{described, "the description"}, std::pair{footprint, "the footprint"}})
        if (m && m->pins > 0 && m->pins != package.pinCount)
            package.disagreements.push_back(std::string(where) + " says " + std::to_string(m->pins) +
                                            " pins, the symbol numbers them to " + std::to_string(highest) +
                                            "; taken: " + std::to_string(package.pinCount));
    return package;
}

std::string PackageName(const std::string& kind, int pinCount) {
    return std::to_string(pinCount) + "-pin " + kind;
}

}  // namespace pinforge
