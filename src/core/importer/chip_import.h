#pragma once
// One chip's share of the import: its include file read once, its linker
// script, and everything made from the two (the builder line's facts, the
// device file, the configuration words, the facts the pin data needs). No
// chip's share depends on another's, so the import does them on several
// threads (RunInParallel), each into its own slot, and gathers them in chip
// order: the output never depends on which thread finished first.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/files/run_in_parallel.h"
#include "core/importer/config_section.h"
#include "core/importer/pin_table.h"
#include "core/importer/vendor_import.h"

namespace pinforge {

struct ChipSources {
    std::string chip;              // 16F877A
    std::filesystem::path include; // .../p16f877a.inc
    std::filesystem::path linker;  // .../16f877a_g.lkr
};

// What every chip's import reads besides its own files.
struct ChipTables {
    const FactTables* facts = nullptr;
    // PIC18 unprogrammed configuration bytes, and gpasm's settings, by chip.
    const std::map<std::string, std::map<std::uint32_t, std::uint32_t>>* unprogrammed = nullptr;
    const std::map<std::string, std::vector<TableConfigSetting>>* settings = nullptr;
    bool pinData = false;          // whether the pin data's facts are wanted
};

struct ChipImport {
    std::optional<std::string> error;  // a file could not be read: the import fails
    std::vector<std::string> notices;  // in the order they arose
    bool kept = false;                 // false: left out, a notice says why
    ImportedChip entry;
    PinTableInput pins;                // with the pin data only; no symbols yet
    std::string device;                // the device file's text
    std::string configRecord;          // its record of the configuration-bits file; empty: none
    int portCount = 0;
};

// Never throws: a failure is the chip's error.
ChipImport ImportChip(const ChipSources& sources, const ChipTables& tables);

}  // namespace pinforge
