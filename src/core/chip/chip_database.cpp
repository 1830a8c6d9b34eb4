#include "core/chip/chip_database.h"

#include "core/chip/database_check.h"
#include "core/chip/record_keys.h"

namespace pinforge {

std::string TextAfterFirstTab(std::string_view line) {
    const auto tab = line.find('\t');
    if (tab != std::string_view::npos) line.remove_prefix(tab + 1);
    return std::string(line.substr(0, kMaxValueLength));
}

LineReader OpenDatabase(const std::string& path) { return LineReader(path, DataFileLimits()); }

ChipList LoadChipList(const std::string& databasePath) {
    LineReader reader = OpenDatabase(databasePath);
    return LoadChipList(reader);
}

ChipList LoadChipList(LineReader& reader) { return LoadChipListAndRecords(reader, {}).list; }

ChipRecord FindChipRecord(const std::string& databasePath, const std::string& name) {
    if (name.empty()) return {};
    LineReader reader = OpenDatabase(databasePath);
    return FindChipRecord(reader, name);
}

ChipRecord FindChipRecord(LineReader& reader, const std::string& name) {
    ChipRecord record;
    if (name.empty()) return record;
    if (!reader.isOpen()) {
        record.error = reader.error();
        return record;
    }
    // The lines before the record pass in whole blocks; the record's own
    // lines are checked as they are read.
    const std::string first = std::string(kNameKey) + name;
    std::string_view line;
    while (reader.readLineContaining(first, line)) {
        if (line == first) {
            record.found = true;
            break;
        }
    }
    DatabaseCheck check(reader.path());
    check.StartAtRecord();
    std::optional<std::string> fault;
    if (record.found) {
        fault = check.Line(line, reader);
        while (!fault && reader.readLine(line)) {
            fault = check.Line(line, reader);
            if (fault || line == kEndLine) break;
            record.lines.emplace_back(line);
        }
        if (!fault && line != kEndLine && reader.error().empty()) fault = check.End(reader);
    }
    if (!reader.error().empty()) fault = reader.error();
    if (fault) {
        record.error = fault;
        record.lines.clear();
    }
    return record;
}

ChipListAndRecords LoadChipListAndRecords(LineReader& reader, const std::vector<std::string>& names) {
    ChipListAndRecords out;
    out.records.resize(names.size());
    if (!reader.isOpen()) {
        out.list.error = reader.error();
        for (auto& record : out.records) record.error = reader.error();
        return out;
    }
    // Every line is read and checked: a fault anywhere refuses the file.
    DatabaseCheck check(reader.path());
    std::vector<ChipRecord*> reading;  // the records of `names` being read
    std::optional<std::string> fault;
    std::string_view line;
    while (reader.readLine(line)) {
        // Taken into `fault` only when there is one: a line that passes
        // costs no assignment.
        if (std::optional<std::string> lineFault = check.Line(line, reader)) {
            fault = std::move(lineFault);
            break;
        }
        if (check.StartedRecord()) {
            out.list.names.push_back(check.Name());
            reading.clear();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (!out.records[i].found && names[i] == check.Name()) {
                    reading.push_back(&out.records[i]);
                    out.records[i].found = true;
                }
        } else if (!reading.empty()) {
            if (line == kEndLine)
                reading.clear();
            else
                for (ChipRecord* record : reading) record->lines.emplace_back(line);
        }
    }
    if (!fault && reader.error().empty()) fault = check.End(reader);
    if (!reader.error().empty()) fault = reader.error();
    if (fault) {
        out.list.names.clear();
        out.list.error = fault;
        for (auto& record : out.records) record = ChipRecord{false, {}, fault};
    }
    return out;
}

}  // namespace pinforge
