#include "core/chip_database.h"

namespace pinforge {

std::string TextAfterFirstTab(std::string_view line) {
    const auto tab = line.find('\t');
    if (tab != std::string_view::npos) line.remove_prefix(tab + 1);
    return std::string(line.substr(0, kMaxValueLength));
}

ChipList LoadChipList(const std::string& databasePath) {
    LineReader reader(databasePath);
    return LoadChipList(reader);
}

ChipList LoadChipList(LineReader& reader) {
    ChipList list;
    if (!reader.isOpen()) {
        list.error = reader.error();
        return list;
    }
    std::string_view line;
    while (reader.readLine(line)) {
        if (line.starts_with("PIC_NAME")) list.names.push_back(TextAfterFirstTab(line));
    }
    if (!reader.error().empty()) list.error = reader.error();
    return list;
}

ChipRecord FindChipRecord(const std::string& databasePath, const std::string& name) {
    if (name.empty()) return {};
    LineReader reader(databasePath);
    return FindChipRecord(reader, name);
}

ChipRecord FindChipRecord(LineReader& reader, const std::string& name) {
    ChipRecord record;
    if (name.empty()) return record;
    if (!reader.isOpen()) {
        record.error = reader.error();
        return record;
    }
    std::string_view line;
    while (reader.readLine(line)) {
        if (line.find(name) != std::string_view::npos) {
            record.found = true;
            break;
        }
    }
    if (record.found) {
        while (reader.readLine(line)) {
            if (line.find("<END>") != std::string_view::npos) break;
            record.lines.emplace_back(line);
        }
    }
    if (!reader.error().empty()) record.error = reader.error();
    return record;
}

}  // namespace pinforge
