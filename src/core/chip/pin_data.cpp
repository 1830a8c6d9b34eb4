#include "core/chip/pin_data.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

#include "core/chip/record_seek.h"
#include "core/files/platform/path_text.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kRecordEnd = "<END>";

std::vector<std::string_view> SplitTabViews(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

// A whole number from 0 to `most`, digits only.
std::optional<int> Number(std::string_view text, int most) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > most) return std::nullopt;
    return value;
}

// Names are printable ASCII without TAB, "/" or spaces, so that a label
// splits back into the same functions.
bool IsName(std::string_view text) {
    if (text.empty() || text.size() > 32) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127 && c != '/'; });
}

std::string FactText(const Pin& pin) {
    std::string text;
    if (pin.analogChannel) text += "\tANALOG=" + std::to_string(*pin.analogChannel);
    if (pin.serial == SerialRole::Receive) text += "\tRX=" + std::to_string(pin.serialPort);
    if (pin.serial == SerialRole::Transmit) text += "\tTX=" + std::to_string(pin.serialPort);
    if (pin.oscillator == OscillatorRole::Osc1) text += "\tOSC1";
    if (pin.oscillator == OscillatorRole::Osc2) text += "\tOSC2";
    if (pin.mclr) text += "\tMCLR";
    return text;
}

// Reads the facts after a PIN line's functions; false on one it does not know
// or one given twice.
bool ReadFact(std::string_view fact, Pin& pin) {
    const auto value = [&](std::string_view key) -> std::optional<int> {
        if (fact.substr(0, key.size()) != key) return std::nullopt;
        return Number(fact.substr(key.size()), 255);
    };
    if (auto channel = value("ANALOG=")) {
        if (pin.analogChannel) return false;
        pin.analogChannel = *channel;
        return true;
    }
    for (const auto& [key, role] : {std::pair{"RX=", SerialRole::Receive}, std::pair{"TX=", SerialRole::Transmit}})
        if (auto port = value(key)) {
            if (pin.serial != SerialRole::None || *port < 1 || *port > 9) return false;
            pin.serial = role;
            pin.serialPort = *port;
            return true;
        }
    if (fact == "OSC1" || fact == "OSC2") {
        if (pin.oscillator != OscillatorRole::None) return false;
        pin.oscillator = fact == "OSC1" ? OscillatorRole::Osc1 : OscillatorRole::Osc2;
        return true;
    }
    if (fact == "MCLR" && !pin.mclr) {
        pin.mclr = true;
        return true;
    }
    return false;
}

class RecordReader {
public:
    explicit RecordReader(LineReader& reader) : reader_(reader) {}

    PinDataFile read() {
        PinDataFile result;
        if (!reader_.isOpen()) {
            result.error = reader_.error();
            return result;
        }
        if (!readAll(result.chips)) {
            result.chips.clear();
            result.error = error_;
        }
        return result;
    }

private:
    bool fail(const std::string& what) { return failAt(reader_.lineNumber(), what); }
    // A fault of the file's end, told at the line after its last.
    bool failPastEnd(const std::string& what) { return failAt(reader_.lineNumber() + 1, what); }
    bool failCutShort(std::size_t records, int count) {
        return failPastEnd("the file ends after " + std::to_string(records) + " of " + std::to_string(count) +
                           " records: it is cut short");
    }
    bool failAt(std::size_t line, const std::string& what) {
        error_ = reader_.path() + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    // The next line, with its CR already gone; false at the end or on a read error.
    bool next(std::string_view& line) {
        if (!reader_.readLine(line)) {
            if (!reader_.error().empty()) error_ = reader_.error();
            return false;
        }
        return fits(line);
    }

    // The same for the next line that holds `text`, the lines before it
    // passed over unread.
    bool nextContaining(std::string_view text, std::string_view& line) {
        if (!reader_.readLineContaining(text, line)) {
            if (!reader_.error().empty()) error_ = reader_.error();
            return false;
        }
        return fits(line);
    }

    bool fits(std::string_view line) {
        if (line.size() > kPinDataMaxLine) {
            tooLong_ = true;
            return false;
        }
        return true;
    }

    bool endOfInput(const char* what) {
        if (tooLong_) return fail("the line is longer than " + std::to_string(kPinDataMaxLine) + " characters");
        if (!error_.empty()) return false;  // a read error, already said
        return failPastEnd(std::string("the file ends ") + what);
    }

    // The comment lines and the count of records.
    bool readCount(int& count) {
        std::string_view line;
        std::optional<int> counted;
        while (!counted) {
            if (!next(line)) return endOfInput("before its CHIPS: line");
            if (line.empty() || line[0] == '#') continue;
            const auto fields = SplitTabViews(line);
            if (fields.size() != 2 || fields[0] != "CHIPS:" ||
                !(counted = Number(fields[1], static_cast<int>(kPinDataMaxChips))))
                return fail("expected CHIPS: and the number of records");
        }
        count = *counted;
        return true;
    }

    bool readAll(std::vector<ChipPins>& chips) {
        int count = 0;
        if (!readCount(count)) return false;
        std::string_view line;
        std::set<std::string> names;
        while (next(line)) {
            if (line.empty()) continue;
            const auto fields = SplitTabViews(line);
            if (fields.size() != 2 || fields[0] != "PIC_NAME:" || !IsName(fields[1]))
                return fail("expected PIC_NAME: and a chip name");
            if (static_cast<int>(chips.size()) == count) return fail("more records than CHIPS: says");
            ChipPins chip;
            chip.chip = std::string(fields[1]);
            if (!names.insert(chip.chip).second) return fail("a second record of " + chip.chip);
            if (!readRecord(chip)) return false;
            chips.push_back(std::move(chip));
        }
        if (tooLong_ || !error_.empty()) return endOfInput("");
        if (static_cast<int>(chips.size()) != count) {
            return failCutShort(chips.size(), count);
        }
        return true;
    }

public:
    // The record of `name` alone: the lines of the other records are only
    // counted, so that a file cut short before it is told from a file
    // without it. A record is read whole or not at all.
    ChipPinsLookup findOne(const std::string& name) {
        ChipPinsLookup result;
        if (!reader_.isOpen()) {
            result.error = reader_.error();
            return result;
        }
        int count = 0;
        if (!readCount(count)) {
            result.error = error_;
            return result;
        }
        // The record is reached by halving the file where its order allows.
        // Otherwise only the record heads are looked at on the way, counted,
        // and the lines between them are passed over in whole blocks.
        SeekChipRecord(reader_, name);
        const std::string wanted = "PIC_NAME:\t" + name;
        int records = 0;
        std::string_view line;
        while (nextContaining("PIC_NAME:", line)) {
            if (line.substr(0, 9) != "PIC_NAME:") continue;
            ++records;
            if (line != wanted) continue;
            ChipPins chip;
            chip.chip = name;
            if (!readRecord(chip)) {
                result.error = error_;
                return result;
            }
            result.chip = std::move(chip);
            return result;
        }
        if (tooLong_ || !error_.empty()) {
            endOfInput("");
            result.error = error_;
        } else if (records < count) {
            failCutShort(records, count);
            result.error = error_;
        }
        return result;
    }

private:
    bool readRecord(ChipPins& chip) {
        std::string_view line;
        while (next(line)) {
            if (line == kRecordEnd) return checkRecord(chip);
            const auto fields = SplitTabViews(line);
            if (fields[0] == "PIN:") {
                if (!chip.packages.empty()) return fail("a PIN: line after the packages");
                if (!readPin(fields, chip)) return false;
            } else if (fields[0] == "PACKAGE:") {
                if (!readPackage(fields, chip)) return false;
            } else if (fields[0] == "AT:") {
                if (!readAt(fields, chip)) return false;
            } else {
                return fail("expected PIN:, PACKAGE:, AT: or <END> in the record of " + chip.chip);
            }
        }
        return endOfInput(("inside the record of " + chip.chip + ": it is cut short").c_str());
    }

    bool readPin(const std::vector<std::string_view>& fields, ChipPins& chip) {
        if (fields.size() < 3 || !IsName(fields[1])) return fail("a PIN: line is PIN: NAME FUNCTIONS [FACTS]");
        if (chip.pins.size() == kPinDataMaxPins) return fail("more than " + std::to_string(kPinDataMaxPins) + " pins");
        if (chip.findPin(std::string(fields[1]))) return fail("a second PIN: line of " + std::string(fields[1]));
        Pin pin;
        pin.name = std::string(fields[1]);
        std::string_view rest = fields[2];
        while (true) {
            const std::size_t slash = rest.find('/');
            const std::string_view function = rest.substr(0, slash);
            if (!IsName(function)) return fail("a function of " + pin.name + " is empty or not a name");
            if (pin.functions.size() == kPinDataMaxFunctions) return fail("too many functions of " + pin.name);
            pin.functions.emplace_back(function);
            if (slash == std::string_view::npos) break;
            rest = rest.substr(slash + 1);
        }
        if (pin.functions.front() != pin.name) return fail("the functions of " + pin.name + " do not start with it");
        for (std::size_t i = 3; i < fields.size(); ++i)
            if (!ReadFact(fields[i], pin)) return fail("\"" + std::string(fields[i]) + "\" is not a fact of a pin");
        chip.pins.push_back(std::move(pin));
        return true;
    }

    bool readPackage(const std::vector<std::string_view>& fields, ChipPins& chip) {
        const auto count = fields.size() == 4 ? Number(fields[2], static_cast<int>(kPinDataMaxPins)) : std::nullopt;
        if (!count || *count == 0 || fields[1].empty() || fields[1].size() > 64 || fields[3].size() > 64)
            return fail("a PACKAGE: line is PACKAGE: NAME PIN-COUNT SOURCE");
        if (chip.packages.size() == kPinDataMaxPackages) return fail("too many packages");
        if (chip.findPackage(std::string(fields[1]))) return fail("a second package " + std::string(fields[1]));
        chip.packages.push_back({std::string(fields[1]), *count, std::string(fields[3]), {}});
        return true;
    }

    bool readAt(const std::vector<std::string_view>& fields, ChipPins& chip) {
        if (chip.packages.empty()) return fail("an AT: line before any PACKAGE: line");
        Package& package = chip.packages.back();
        const auto number = fields.size() == 3 ? Number(fields[1], package.pinCount) : std::nullopt;
        if (!number || *number == 0) return fail("an AT: line is AT: NUMBER PIN, the number 1 to the pin count");
        if (!package.pins.empty() && package.pins.back().number >= *number)
            return fail("pin " + std::to_string(*number) + " is out of order or given twice");
        if (!chip.findPin(std::string(fields[2])))
            return fail("pin " + std::to_string(*number) + " is " + std::string(fields[2]) + ", which no PIN: line names");
        package.pins.push_back({*number, std::string(fields[2])});
        return true;
    }

    bool checkRecord(const ChipPins& chip) {
        for (const Package& package : chip.packages)
            if (package.pins.empty()) return fail("the package " + package.name + " of " + chip.chip + " has no pins");
        return true;
    }

    LineReader& reader_;
    bool tooLong_ = false;
    std::string error_;
};

}  // namespace

std::string PinDataPathBeside(const std::string& databasePath) {
    return PathText(PathFromText(databasePath).parent_path() / kPinDataFileName);
}

bool Pin::isPortPin() const {
    const std::string& n = name;
    if (n.size() == 3 && n[0] == 'R' && n[1] >= 'A' && n[1] <= 'K' && n[2] >= '0' && n[2] <= '7') return true;
    return n.size() == 3 && n[0] == 'G' && n[1] == 'P' && n[2] >= '0' && n[2] <= '7';
}

std::string Pin::label() const { return Join(functions, "/"); }

std::string Package::kind() const {
    const std::size_t space = name.find(' ');
    return space == std::string::npos ? name : name.substr(space + 1);
}

bool Package::isDualInLine() const {
    const std::string k = kind();
    return k == "PDIP" || k == "SPDIP" || k == "CERDIP";
}

const PackagePin* Package::at(int number) const {
    const auto it = std::lower_bound(pins.begin(), pins.end(), number,
                                     [](const PackagePin& p, int n) { return p.number < n; });
    return it != pins.end() && it->number == number ? &*it : nullptr;
}

const Pin* ChipPins::findPin(const std::string& name) const {
    for (const auto& pin : pins)
        if (pin.name == name) return &pin;
    return nullptr;
}

const Package* ChipPins::findPackage(const std::string& name) const {
    for (const auto& package : packages)
        if (package.name == name) return &package;
    return nullptr;
}

const Package* ChipPins::defaultPackage() const {
    for (const auto& package : packages)
        if (package.isDualInLine()) return &package;
    return packages.empty() ? nullptr : &packages.front();
}

const Pin* ChipPins::findChannel(int channel) const {
    for (const auto& pin : pins)
        if (pin.analogChannel == channel) return &pin;
    return nullptr;
}

const ChipPins* PinDataFile::find(const std::string& chip) const {
    for (const auto& entry : chips)
        if (entry.chip == chip) return &entry;
    return nullptr;
}

PinDataFile ReadPinData(const std::string& path) {
    LineReader reader(path);
    return ReadPinData(reader);
}

PinDataFile ReadPinData(LineReader& reader) { return RecordReader(reader).read(); }

ChipPinsLookup ReadChipPins(const std::string& path, const std::string& chip) {
    LineReader reader(path);
    return ReadChipPins(reader, chip);
}

ChipPinsLookup ReadChipPins(LineReader& reader, const std::string& chip) { return RecordReader(reader).findOne(chip); }

std::string PinDataHeadText(const std::vector<std::string>& comments, std::size_t chipCount) {
    std::string text;
    for (const auto& comment : comments) text.append(comment.empty() ? "#" : "# " + comment).append(kLineEnd);
    return text.append("CHIPS:\t" + std::to_string(chipCount)).append(kLineEnd);
}

std::string PinRecordText(const ChipPins& chip) {
    std::string text;
    const auto line = [&](const std::string& content) {
        text += content;
        text += kLineEnd;
    };
    line("");
    line("PIC_NAME:\t" + chip.chip);
    for (const auto& pin : chip.pins) line("PIN:\t" + pin.name + "\t" + pin.label() + FactText(pin));
    for (const auto& package : chip.packages) {
        line("PACKAGE:\t" + package.name + "\t" + std::to_string(package.pinCount) + "\t" + package.source);
        for (const auto& at : package.pins) line("AT:\t" + std::to_string(at.number) + "\t" + at.pin);
    }
    line(std::string(kRecordEnd));
    return text;
}

std::string PinDataText(const std::vector<ChipPins>& chips, const std::vector<std::string>& comments) {
    std::string text = PinDataHeadText(comments, chips.size());
    for (const auto& chip : chips) text += PinRecordText(chip);
    return text;
}

}  // namespace pinforge
