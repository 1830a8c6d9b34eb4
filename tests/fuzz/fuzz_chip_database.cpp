// The chip database as the window and pinforge-header read it: the chip
// list, each listed chip's record, chip selection and the header.

#include <cstdlib>

#include "core/chip/chip_database.h"
#include "core/chip/database_check.h"
#include "core/choices/chip_selection.h"
#include "fuzz_header.h"
#include "fuzz_support.h"

using namespace pinforge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes as a file: read in blocks, its lines counted again from
    // its start where a message needs the number of a line passed over.
    const std::filesystem::path path = fuzz::ScratchFolder() / "Pinforge_CONFIGs.txt";
    fuzz::WriteBytes(path, bytes);
    const std::string file = path.string();
    LineReader listReader = LineReader::OverBytes(bytes, file, DataFileLimits());
    const ChipList list = LoadChipList(listReader);
    const ChipList fromFile = LoadChipList(file);
    if (fromFile.names != list.names || fromFile.error != list.error) std::abort();
    // A refused file lists nothing.
    if (list.error && !list.names.empty()) std::abort();

    // A few chips named by PIC_NAME lines, whether or not the file passed
    // its check, and every one of them in the one-pass lookup that
    // pinforge-header uses.
    std::vector<std::string> names;
    LineReader nameReader = LineReader::OverBytes(bytes, file, DataFileLimits());
    std::string_view line;
    while (names.size() < 4 && nameReader.readLine(line))
        if (line.starts_with("PIC_NAME:\t")) names.emplace_back(line.substr(10));
    LineReader onePass = LineReader::OverBytes(bytes, file, DataFileLimits());
    const ChipListAndRecords both = LoadChipListAndRecords(onePass, names);
    if (both.list.names != list.names || both.list.error != list.error || both.records.size() != names.size())
        std::abort();

    for (std::size_t i = 0; i < names.size(); ++i) {
        LineReader reader = LineReader::OverBytes(bytes, file, DataFileLimits());
        ChipRecord record = FindChipRecord(reader, names[i]);
        const ChipRecord again = FindChipRecord(file, names[i]);
        if (again.found != record.found || again.lines != record.lines || again.error != record.error) std::abort();
        // A refused record gives no lines; in a file that passed as a whole,
        // each record passes and is what the one pass read.
        if (record.error && !record.lines.empty()) std::abort();
        if (!list.error && (record.error || record.lines != both.records[i].lines ||
                            record.found != both.records[i].found || (!names[i].empty() && !record.found)))
            std::abort();
        ChipProfile profile;
        PortStore ports;
        const ChipSelection selection = SelectChipFromRecord(std::move(record), names[i], profile, ports);
        fuzz::HeaderFor(selection, profile, ports, fuzz::Flags(names[i]) ^ static_cast<std::uint32_t>(size));
    }
    return 0;
}
