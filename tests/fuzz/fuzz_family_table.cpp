// The family tables (clock, ADC corrections, port pins): rows read from the
// first part of the input, matched against chip names and the second part.

#include "core/importer/chip_facts.h"
#include "core/chip/family_table.h"
#include "fuzz_support.h"

using namespace pinforge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitParts(data, size, 2);
    LineReader reader = LineReader::OverBytes(parts[0], "table.txt");
    const FamilyTable table = ReadFamilyTable(reader, 1, 11);
    const std::string name(parts[1].substr(0, 64));
    for (const std::string& chip : {name, std::string("16F877A"), std::string("16LF1947"), std::string("18F45K22")}) {
        if (const FamilyRow* row = FindFamilyRow(table, chip)) {
            CorrectionValue(*row, 0);
            for (const auto& value : row->values) ParsePortPinRange(value);
        }
        for (const auto& row : table.rows) {
            // A pattern matches itself when it has no wildcard.
            const bool plain = row.pattern.find_first_of("?#*") == std::string::npos;
            if (plain && !MatchesChipPattern(row.pattern, row.pattern)) std::abort();
            MatchesChipPattern(row.pattern, chip);
        }
    }
    return 0;
}
