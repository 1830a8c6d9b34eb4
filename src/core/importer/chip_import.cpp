/*
 * Builds one chip's import result: the include file's lines feed a register reader and a
 * configuration reader together, then the linker script is parsed, and facts, device text,
 * configuration record and pin facts are derived from both. ReadChip does the work and ImportChip
 * turns its exceptions into the same kind of error. A result ends in one of three ways: error set,
 * left out with a notice, or kept. The tables are only read.
 */
#include "core/importer/chip_import.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "core/chip/config_file.h"
#include "core/chip/pin_functions.h"
#include "core/chip/ports.h"
#include "core/files/line_reader.h"
#include "core/files/platform/path_text.h"
#include "core/importer/builder_sources.h"
#include "core/importer/include_file.h"
#include "core/importer/input_only_pins.h"
#include "core/importer/linker_script.h"
#include "core/importer/pin_sources.h"

namespace pinforge {

namespace {


// The registers and bits and the configuration section come from the same
// pass over the file's lines.
std::optional<std::string> ReadIncludeOnce(const std::string& path, IncludeFileReader& include,
                                           ConfigSectionReader& config) {
    LineReader reader(path);
    if (!reader.isOpen()) return reader.error();
    std::string_view line;
    while (reader.readLine(line)) {
        include.Take(line);
        config.Take(line);
    }
    // readLine gives false at the end of the file and on a failure alike; only the error text
    // tells a complete read from a cut-off one.
    if (!reader.error().empty()) return reader.error();
    return std::nullopt;
}

template <typename Value>
const Value& Lookup(const std::map<std::string, Value>* table, const std::string& chip) {
    // Static, so that the reference returned for a null table or an unlisted chip stays valid
    // after the call; both cases look like an empty entry.
    static const Value kNone{};
    if (!table) return kNone;
    const auto at = table->find(chip);
    return at == table->end() ? kNone : at->second;
}

}  // namespace

namespace {

ChipImport ReadChip(const ChipSources& sources, const ChipTables& tables) {
    ChipImport out;
    const std::string& chip = sources.chip;
    IncludeFileReader includeLines;
    ConfigSectionReader configLines;
    if (auto failed = ReadIncludeOnce(PathText(sources.include), includeLines, configLines)) {
        out.error = *failed;
        return out;
    }
    IncludeFile include = includeLines.Finish();
    const LinkerScript linker = ReadLinkerScript(PathText(sources.linker));
    if (linker.error) {
        out.error = *linker.error;
        return out;
    }
    const std::string includeName = PathText(sources.include.filename());
    // Must run before the test for empty sections: a chip whose include file names no bits at all
    // is still kept if its pin-table row supplies a port. The register list and the pin count
    // below see the added sections too. tables.facts is needed here, while the other two table
    // pointers may be null.
    AddMissingPortPins(include, tables.facts->portPins, chip);
    if (include.sections.empty()) {
        out.notices.push_back(includeName + ": left out, it names no register bits");
        return out;
    }
    const auto registers = DeviceRegisters(include);
    out.entry = {chip, includeName, ComputeChipFacts(chip, include, linker, *tables.facts),
                 static_cast<int>(registers.size()), {}};
    if (out.entry.facts.codeSpaceBytes == 0)
        out.notices.push_back(includeName + ": no program memory in " + PathText(sources.linker.filename()) +
                              "; CODE_SPACE is left empty");
    ConfigSectionImport config =
        configLines.Finish(chip, Lookup(tables.unprogrammed, chip), Lookup(tables.settings, chip));
    // Not fatal: Finish has emptied the words and settings by then, so the chip is kept without a
    // configuration record.
    if (config.notice) out.notices.push_back(includeName + ": configuration words left out, " + *config.notice);
    out.entry.config = std::move(config.config);
    if (tables.pinData) {
        out.pins.chip = chip;
        out.pins.include = PinFactsOfInclude(include, out.entry.config);
        out.pins.mclrTablePin = McLrPin(chip, include);
        if (const auto timer = TimerClockInputPin(chip)) out.pins.timerClockPin = PinName(PortName(timer->port), timer->pin);
    }
    out.device = DeviceFileText(chip, includeName, registers, InputOnlyPins(chip, include));
    if (!out.entry.config.empty()) out.configRecord = ConfigRecordText(out.entry.config);
    out.portCount = static_cast<int>(DistinctPortSections(include).size());
    // Set only here, so every earlier return leaves the chip marked as not kept.
    out.kept = true;
    return out;
}

}  // namespace

ChipImport ImportChip(const ChipSources& sources, const ChipTables& tables) {
    // Whatever goes wrong stays this chip's error, named by its file: on a
    // thread of several, an exception would end the program.
    try {
        return ReadChip(sources, tables);
    } catch (const std::exception& e) {
        // A fresh result, so that nothing half-filled goes out with the error.
        ChipImport failed;
        failed.error = PathText(sources.include) + ": " + e.what();
        return failed;
    }
}


}  // namespace pinforge
