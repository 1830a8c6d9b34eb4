#include "core/chip_database.h"

#include "core/line_reader.h"

namespace pinforge {

std::string TextAfterFirstTab(const std::string& line) {
    const auto tab = line.find('\t');
    const std::string rest = tab == std::string::npos ? line : line.substr(tab + 1);
    return rest.substr(0, kMaxValueLength);
}

ChipList LoadChipList(const std::string& databasePath) {
    ChipList list;
    LineReader reader(databasePath);
    if (!reader.isOpen()) {
        list.error = reader.error();
        return list;
    }
    std::string line;
    while (reader.readLine(line)) {
        if (line.rfind("PIC_NAME", 0) == 0) list.names.push_back(TextAfterFirstTab(line));
    }
    if (!reader.error().empty()) list.error = reader.error();
    return list;
}

ChipRecord FindChipRecord(const std::string& databasePath, const std::string& name) {
    ChipRecord record;
    if (name.empty()) return record;
    LineReader reader(databasePath);
    if (!reader.isOpen()) {
        record.error = reader.error();
        return record;
    }
    std::string line;
    while (reader.readLine(line)) {
        if (line.find(name) != std::string::npos) {
            record.found = true;
            break;
        }
    }
    if (record.found) {
        while (reader.readLine(line)) {
            if (line.find("<END>") != std::string::npos) break;
            record.lines.push_back(line);
        }
    }
    if (!reader.error().empty()) record.error = reader.error();
    return record;
}

}  // namespace pinforge
