#include "core/builder/mel_pics.h"

#include "core/builder/source_files.h"
#include "core/files/line_reader.h"

namespace pinforge {

namespace {


// Where column k (1-based) starts, or npos when the line has fewer TABs.
std::string::size_type ColumnStart(const std::string& line, int column) {
    std::string::size_type pos = 0;
    for (int k = 1; k < column; ++k) {
        pos = line.find('\t', pos);
        if (pos == std::string::npos) return std::string::npos;
        ++pos;
    }
    return pos;
}

std::string Column(const std::string& line, int column) {
    const auto start = ColumnStart(line, column);
    if (start == std::string::npos) return {};
    const auto end = line.find('\t', start);
    if (end == std::string::npos) return {};
    return line.substr(start, end - start);
}

std::string OrZero(std::string value) { return value.empty() ? "0" : value; }

std::string AdcBitsIn(const std::string& line) {
    const auto start = ColumnStart(line, 11);
    if (start == std::string::npos || start >= line.size() || line[start] == '\t') return "0";
    const auto dash = line.find('-', start);
    if (dash == std::string::npos || dash == start) return "0";
    return line.substr(start, dash - start);
}

}  // namespace

MelFacts ReadMelFacts(const std::string& line) {
    MelFacts facts;
    facts.maxMhz = Column(line, 4);
    facts.codeSpace = Column(line, 5);
    facts.eepromBytes = OrZero(Column(line, 6));
    facts.ramBytes = OrZero(Column(line, 7));
    facts.ioPins = OrZero(Column(line, 9));
    facts.adcPins = OrZero(Column(line, 10));
    facts.adcBits = AdcBitsIn(line);
    facts.comparators = OrZero(Column(line, 12));
    facts.hardwarePwm = OrZero(Column(line, 13));
    return facts;
}

std::vector<std::string> FactLines(const std::string& name, const MelFacts& facts) {
    return {
        "PIC_NAME:\t" + name,
        "MAX_MHZ:\t" + facts.maxMhz,
        "CODE_SPACE:\t" + facts.codeSpace,
        "EEPROM_BYTES:\t" + facts.eepromBytes,
        "RAM_BYTES:\t" + facts.ramBytes,
        "I/O_PINS:\t" + facts.ioPins,
        "ADC_PINS:\t" + facts.adcPins,
        "ADC_BITS:\t" + facts.adcBits,
        "COMPARATORS:\t" + facts.comparators,
        "HARDWARE_PWM:\t" + facts.hardwarePwm,
    };
}

bool IsMelLineOf(const std::string& line, const std::string& name) {
    const std::string column1 = "PIC" + name;
    if (!BeginsWith(line, column1)) return false;
    return line.size() == column1.size() || line[column1.size()] == '\t';
}

MelIndex::MelIndex(const std::string& path) {
    LineReader reader(path);
    if (!reader.isOpen()) {
        error_ = reader.error();
        return;
    }
    std::string_view line;
    int number = 0;
    while (reader.readLine(line)) {
        ++number;
        // The chip's own line begins with "PIC" + name, its first column
        // ending there; the first such line counts.
        if (!line.starts_with("PIC")) continue;
        const std::string_view column1 = line.substr(0, line.find('\t'));
        byName_.try_emplace(std::string(column1.substr(3)), Entry{std::string(line), number});
    }
    if (!reader.error().empty()) error_ = reader.error();
}

MelSearch MelIndex::Find(const std::string& name) const {
    MelSearch result;
    const auto found = byName_.find(name);
    if (found != byName_.end()) {
        result.found = true;
        result.line = found->second.line;
        result.lineNumber = found->second.lineNumber;
    } else {
        result.error = error_;
    }
    return result;
}

MelUpperText::MelUpperText(const std::string& path) {
    LineReader reader(path);
    if (!reader.isOpen()) {
        error_ = reader.error();
        return;
    }
    std::string line;
    while (reader.readLine(line)) {
        upperLines_.push_back(ToUpperAscii(line));
        lines_.push_back(std::move(line));
    }
    if (!reader.error().empty()) error_ = reader.error();
}

MelSearch MelUpperText::Find(const std::string& upperName) const {
    MelSearch result;
    for (std::size_t i = 0; i < upperLines_.size(); ++i) {
        if (upperLines_[i].find(upperName) != std::string::npos) {
            result.found = true;
            result.line = lines_[i];
            result.lineNumber = static_cast<int>(i) + 1;
            return result;
        }
    }
    result.error = error_;
    return result;
}

}  // namespace pinforge
