#include "core/importer/pin_sources.h"

#include <algorithm>

#include "core/importer/bit_names.h"
#include "core/importer/chip_facts.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

void AddNamedOnce(std::vector<std::string>& list, const std::string& item) {
    if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// A name of the include files' own form: capitals and digits, "+" and "-"
// for comparator inputs.
bool IsFunctionWord(const std::string& word) {
    return !word.empty() && IsUpper(word[0]) &&
           std::all_of(word.begin(), word.end(), [](char c) { return IsUpper(c) || IsDigit(c) || c == '+' || c == '-'; });
}

// The number after `prefix` when the rest is digits only ("ANS12" gives 12).
std::optional<int> DigitsAfter(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 3 || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!IsDigit(name[i])) return std::nullopt;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// The other names of a port bit, as a datasheet writes them: NOT_SS is SS
// with a bar, and a suffix of the register's name (P2B_PORTC) only tells
// names used twice apart.
std::string IncludeFunctionName(std::string name, const std::string& registerName) {
    const std::string suffix = "_" + registerName;
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    if (name.rfind("NOT_", 0) == 0) name.erase(0, 4);
    return name;
}

void ReadAnalogSelects(const IncludeFile& include, IncludePinFacts& facts) {
    for (const auto& section : include.sections) {
        const std::string& reg = section.registerName;
        const bool selects = reg.rfind("ANSEL", 0) == 0 || reg.rfind("ANCON", 0) == 0 || reg.rfind("ADCON", 0) == 0;
        if (!selects) continue;
        for (const auto& bit : section.bits) {
            if (auto channel = DigitsAfter(bit.name, "ANS")) facts.ansChannels.insert(*channel);
            else if (auto channel = DigitsAfter(bit.name, "ANSEL")) facts.ansChannels.insert(*channel);
            else if (bit.name.size() == 5 && bit.name.compare(0, 3, "ANS") == 0 && IsUpper(bit.name[3]) &&
                     IsDigit(bit.name[4]))
                facts.ansPins.insert(std::string("R") + bit.name[3] + bit.name[4]);
        }
    }
}

// Runs of capitals, digits, "/", "+" and "-" in a description: the
// candidates for "RA6/OSC2/CLKOUT".
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    const auto endWord = [&] {
        if (word.empty()) return;
        words.push_back(std::move(word));
        word.clear();
    };
    for (char c : text) {
        if (IsUpper(c) || IsDigit(c) || c == '/' || c == '+' || c == '-' || (c >= 'a' && c <= 'z')) word += c;
        else endWord();
    }
    endWord();
    return words;
}

std::vector<std::string> SplitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Whether the text holds a port pin's name (RA0 to RK7, GP0 to GP7)
// anywhere: a description without one tells nothing of the pins, and most
// do not, so they are passed over before they are split into words.
bool MentionsPortPin(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const char first = text[i], second = text[i + 1], digit = text[i + 2];
        if (digit < '0' || digit > '7') continue;
        if ((first == 'R' && second >= 'A' && second <= 'K') || (first == 'G' && second == 'P')) return true;
    }
    return false;
}

void ReadDescription(const std::string& setting, const std::string& description, IncludePinFacts& facts) {
    if (!MentionsPortPin(description)) return;
    const std::vector<std::string> words = SplitWords(description);
    std::vector<std::string> pinsNamed;
    for (const auto& word : words) {
        const auto parts = SplitOn(word, '/');
        for (const auto& part : parts) {
            if (!IsPortPinName(part)) continue;
            AddNamedOnce(pinsNamed, part);
            auto& functions = facts.configFunctions[part];
            for (const auto& other : parts)
                if (other != part && !IsPortPinName(other) && IsFunctionWord(other)) AddNamedOnce(functions, other);
        }
    }
    // "CCP2 input/output is multiplexed with RC1", "T3CKI is on RC0".
    if (!words.empty() && IsPortPinName(words.back()) &&
        (description.find("multiplexed with") != std::string::npos || description.find(" is on ") != std::string::npos))
        for (const auto& function : SplitOn(words.front(), '/'))
            if (IsFunctionWord(function) && !IsPortPinName(function))
                AddNamedOnce(facts.configFunctions[words.back()], function);
    // "MCLR pin enabled; RE3 input pin disabled": the one pin an MCLRE option names.
    if (setting.find("MCLR") != std::string::npos && description.find("MCLR") != std::string::npos &&
        pinsNamed.size() == 1)
        facts.configMclrPin = pinsNamed.front();
}

}  // namespace

bool IsPortPinName(const std::string& name) {
    if (name.size() != 3 || !IsDigit(name[2]) || name[2] > '7') return false;
    return (name[0] == 'R' && name[1] >= 'A' && name[1] <= 'K') || (name[0] == 'G' && name[1] == 'P');
}

IncludePinFacts PinFactsOfInclude(const IncludeFile& include, const ChipConfig& config) {
    IncludePinFacts facts;
    for (const auto* port : DistinctPortSections(include)) {
        const RegisterBitNames names = PortPinNames(*port);
        for (int bit = 0; bit < 8; ++bit) {
            const std::string& pin = names[7 - bit];
            if (pin == "-") continue;
            IncludePin entry{pin, {}};
            for (const auto& b : port->bits) {
                if (b.bit != bit) continue;
                const std::string function = IncludeFunctionName(b.name, port->registerName);
                if (!IsPortPinName(function)) AddNamedOnce(entry.functions, function);
            }
            facts.ports.push_back(std::move(entry));
        }
    }
    ReadAnalogSelects(include, facts);
    for (const auto& reg : include.registers) {
        if (!reg.name.starts_with("TX")) continue;  // each name below does
        if (reg.name == "TXSTA" || reg.name == "TXSTA1" || reg.name == "TX1STA") facts.serialPorts.insert(1);
        for (int n = 2; n <= 4; ++n)
            if (reg.name == "TXSTA" + std::to_string(n) || reg.name == "TX" + std::to_string(n) + "STA")
                facts.serialPorts.insert(n);
    }
    for (const auto& setting : config.settings) {
        ReadDescription(setting.name, setting.description, facts);
        for (const auto& option : setting.options) ReadDescription(setting.name, option.description, facts);
    }
    return facts;
}

std::vector<std::string> SymbolPinFunctions(const std::string& kicadName) {
    std::string plain;
    for (std::size_t i = 0; i < kicadName.size(); ++i) {
        const char c = kicadName[i];
        if (c == '~' && i + 1 < kicadName.size() && kicadName[i + 1] == '{') ++i;  // a bar over the name
        else if (c == '}' || c == '(' || c == ')' || c == '~') continue;
        else plain += (c == '_' || c == ' ') ? '/' : c;  // OSC1_CLKIN is OSC1/CLKIN
    }
    std::vector<std::string> functions;
    for (const auto& part : SplitOn(ToUpperAscii(plain), '/'))
        if (!part.empty()) functions.push_back(part);
    // "N/C": not connected.
    for (std::size_t i = 0; i + 1 < functions.size(); ++i)
        if (functions[i] == "N" && functions[i + 1] == "C") functions.erase(functions.begin() + i + 1), functions[i] = "NC";
    std::vector<std::string> unique;
    for (const auto& f : functions) AddNamedOnce(unique, f);
    const auto at = std::find_if(unique.begin(), unique.end(), IsPortPinName);
    if (at == unique.end()) return unique;
    std::rotate(unique.begin(), at, at + 1);
    return unique;
}

SymbolPinout PinoutOfSymbol(const KicadSymbol& symbol, int pinCount) {
    SymbolPinout pinout;
    const auto problem = [&](const std::string& what) {
        pinout.problem = what;
        pinout.pins.clear();
        return pinout;
    };
    for (const auto& pin : symbol.pins) {
        const bool digits = !pin.number.empty() && pin.number.size() <= 3 &&
                            std::all_of(pin.number.begin(), pin.number.end(), IsDigit);
        if (!digits) return problem("pin number \"" + pin.number + "\" is not a number");
        const int number = std::stoi(pin.number);
        std::vector<std::string> functions = SymbolPinFunctions(pin.name);
        if (functions.empty()) return problem("pin " + pin.number + " has no name");
        if (std::count_if(functions.begin(), functions.end(), IsPortPinName) > 1)
            return problem("pin " + pin.number + " (" + pin.name + ") names two port bits");
        if (number > pinCount) {
            const std::string& f = functions.front();
            // The exposed pad under a QFN, numbered one past the pins.
            if (number == pinCount + 1 && (f == "EP" || f == "PAD" || f == "VSS" || f == "EXP")) continue;
            return problem("pin " + pin.number + " is past the package's " + std::to_string(pinCount) + " pins");
        }
        if (number < 1) return problem("pin number 0");
        const auto same = std::find_if(pinout.pins.begin(), pinout.pins.end(),
                                       [&](const SymbolPinout::Entry& e) { return e.number == number; });
        if (same != pinout.pins.end()) {
            // Stacked pins of one number are one pin.
            if (same->functions == functions) continue;
            return problem("pin " + pin.number + " is given twice");
        }
        pinout.pins.push_back({number, std::move(functions)});
    }
    if (pinout.pins.empty()) return problem("it has no pins");
    std::sort(pinout.pins.begin(), pinout.pins.end(),
              [](const SymbolPinout::Entry& a, const SymbolPinout::Entry& b) { return a.number < b.number; });
    return pinout;
}

}  // namespace pinforge
