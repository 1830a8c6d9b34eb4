#include "core/chip/chip_database.h"

#include <algorithm>
#include <functional>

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
    // Only the name lines count: the lines between them pass in whole blocks.
    std::string_view line;
    while (reader.readLineContaining("PIC_NAME", line)) {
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
    record.found = reader.readLineContaining(name, line);
    if (record.found) {
        while (reader.readLine(line)) {
            if (line.find("<END>") != std::string_view::npos) break;
            record.lines.emplace_back(line);
        }
    }
    if (!reader.error().empty()) record.error = reader.error();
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
    // Each name is searched for in every line until found: spell its skip
    // table once.
    using Searcher = std::boyer_moore_horspool_searcher<std::string::const_iterator>;
    std::vector<Searcher> searchers;
    for (const auto& name : names) searchers.emplace_back(name.begin(), name.end());
    enum class Stage { Searching, Reading, Done };
    std::vector<Stage> stages(names.size(), Stage::Searching);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].empty()) stages[i] = Stage::Done;  // an empty name finds nothing
    // Only lines that name a chip, hold a name still searched for, or stand
    // in a record being read change anything; the reader passes over the
    // others in whole blocks.
    auto wanted = [&] {
        std::vector<std::string> texts = {"PIC_NAME"};
        for (std::size_t i = 0; i < names.size(); ++i)
            if (stages[i] == Stage::Searching) texts.push_back(names[i]);
        return LineReader::Search(std::move(texts));
    };
    LineReader::Search search = wanted();
    auto reading = [&] { return std::find(stages.begin(), stages.end(), Stage::Reading) != stages.end(); };
    std::string_view line;
    while (reading() ? reader.readLine(line) : reader.readLineContainingAny(search, line)) {
        if (line.starts_with("PIC_NAME")) out.list.names.push_back(TextAfterFirstTab(line));
        bool changed = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            ChipRecord& record = out.records[i];
            if (stages[i] == Stage::Searching) {
                if (std::search(line.begin(), line.end(), searchers[i]) != line.end()) {
                    record.found = true;
                    stages[i] = Stage::Reading;
                    changed = true;
                }
            } else if (stages[i] == Stage::Reading) {
                if (line.find("<END>") != std::string_view::npos)
                    stages[i] = Stage::Done;
                else
                    record.lines.emplace_back(line);
            }
        }
        if (changed) search = wanted();
    }
    if (!reader.error().empty()) {
        out.list.error = reader.error();
        for (auto& record : out.records) record.error = reader.error();
    }
    return out;
}

}  // namespace pinforge
