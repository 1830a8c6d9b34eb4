// The chip database as the window and pinforge-header read it: the chip
// list, each listed chip's record, chip selection and the header.

#include "core/chip/chip_database.h"
#include "core/choices/chip_selection.h"
#include "fuzz_header.h"
#include "fuzz_support.h"

using namespace pinforge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LineReader listReader = LineReader::OverBytes(bytes);
    const ChipList list = LoadChipList(listReader);

    // A few listed chips, as the chip list offers them, and every one of
    // them in the one-pass lookup that pinforge-header uses.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.names.size() && names.size() < 4; ++i)
        names.push_back(ToUpperAscii(list.names[i]));
    LineReader onePass = LineReader::OverBytes(bytes);
    const ChipListAndRecords both = LoadChipListAndRecords(onePass, names);
    if (both.list.names != list.names || both.records.size() != names.size()) std::abort();

    for (std::size_t i = 0; i < names.size(); ++i) {
        LineReader reader = LineReader::OverBytes(bytes);
        ChipRecord record = FindChipRecord(reader, names[i]);
        if (record.lines != both.records[i].lines || record.found != both.records[i].found) std::abort();
        ChipProfile profile;
        PortStore ports;
        const ChipSelection selection = SelectChipFromRecord(std::move(record), names[i], profile, ports);
        fuzz::HeaderFor(selection, profile, ports, fuzz::Flags(names[i]) ^ static_cast<std::uint32_t>(size));
    }
    return 0;
}
