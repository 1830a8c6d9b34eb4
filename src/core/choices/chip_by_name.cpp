#include "core/choices/chip_by_name.h"

#include "core/chip/chip_database.h"
#include "core/files/line_reader.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

// Chip names that look like what the user typed, for the unknown-chip message.
std::vector<std::string> SimilarNames(const std::vector<std::string>& names, const std::string& typed) {
    std::vector<std::string> similar;
    const std::string upper = ToUpperAscii(typed);
    if (upper.size() < 3) return similar;
    for (const auto& name : names) {
        const std::string candidate = ToUpperAscii(name);
        if (candidate.empty()) continue;  // an empty name is in every name but suggests nothing
        if (candidate.find(upper) != std::string::npos || upper.find(candidate) != std::string::npos)
            similar.push_back(name);
        if (similar.size() == 8) break;
    }
    return similar;
}

}  // namespace

void SelectChipByName(const std::string& databasePath, const std::string& chipName, SelectedChip& out,
                      bool withConfiguration, bool withPins) {
    // One pass over the database gives the chip list and the record of every
    // name the list's entry can have: as typed, and without a leading "PIC".
    const std::string typed = ToUpperAscii(Trim(chipName));
    std::vector<std::string> candidates = {typed};
    if (typed.rfind("PIC", 0) == 0) candidates.push_back(typed.substr(3));
    LineReader reader = OpenDatabase(databasePath);
    ChipListAndRecords read = LoadChipListAndRecords(reader, candidates);
    const ChipList& list = read.list;
    if (list.error) {
        out.error = DatabaseReadMessage(*list.error);
        return;
    }
    const auto listed = FindListedChip(list.names, chipName);
    if (!listed) {
        std::string message = "unknown chip " + Echo(chipName) + "; " + databasePath + " lists " +
                              std::to_string(list.names.size()) + " chips (--list shows them)";
        const auto similar = SimilarNames(list.names, chipName);
        if (!similar.empty()) message += "; similar: " + Join(similar);
        out.error = message;
        return;
    }
    // The entry matched one of the candidates, ignoring case.
    const std::string upper = ToUpperAscii(*listed);
    const std::size_t which = upper == candidates.front() ? 0 : 1;
    out.name = *listed;
    out.selection = SelectChipFromRecord(std::move(read.records[which]), *listed, out.profile, out.ports);
    if (withConfiguration) ReadSelectedConfiguration(databasePath, out.selection);
    if (withPins) ReadSelectedPins(databasePath, out.selection, out.profile);
    if (out.selection.record.error)
        out.error = DatabaseReadMessage(*out.selection.record.error);
    else if (!out.selection.record.found)
        out.error = "the chip database has no record for " + *listed;
}


std::string DatabaseReadMessage(const std::string& error) { return "cannot read the chip database: " + error; }

std::optional<std::string> FindListedChip(const std::vector<std::string>& names, const std::string& name) {
    std::string wanted = ToUpperAscii(Trim(name));
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (wanted.empty()) return std::nullopt;
        for (const auto& listed : names)
            if (ToUpperAscii(listed) == wanted) return listed;
        if (wanted.rfind("PIC", 0) != 0) break;
        wanted = wanted.substr(3);
    }
    return std::nullopt;
}

}  // namespace pinforge
