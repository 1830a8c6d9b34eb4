// The vendor import on an include file and a linker script (the input's two
// NUL-separated parts): the chip's facts from the bundled tables, its
// registers, its MEL_PICs.txt line and its device file.

#include "core/importer/builder_sources.h"
#include "core/importer/chip_facts.h"
#include "core/importer/include_file.h"
#include "core/importer/linker_script.h"
#include "fuzz_support.h"

using namespace pinforge;

namespace {

const FactTables& Tables() {
    static const FactTables tables = [] {
        FactTables t;
        const std::string data = PINFORGE_DATA_DIR;
        t.maxMhz = ReadFamilyTable(data + "/max_mhz.txt", 1, 1);
        t.adcCorrections = ReadFamilyTable(data + "/adc_corrections.txt", 2, 2);
        t.portPins = ReadFamilyTable(data + "/port_pins.txt", 1, 11);
        if (t.maxMhz.error || t.adcCorrections.error || t.portPins.error) std::abort();
        return t;
    }();
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitParts(data, size, 2);
    LineReader includeReader = LineReader::OverBytes(parts[0], "p16f999.inc");
    LineReader linkerReader = LineReader::OverBytes(parts[1], "16f999_g.lkr");
    IncludeFile include = ReadIncludeFile(includeReader);
    const LinkerScript linker = ReadLinkerScript(linkerReader);
    if (include.error || linker.error) return 0;
    static const char* const kNames[] = {"16F999", "18F4550", "16C74", "12F508", "16LF1947"};
    const std::string chip = kNames[size % (sizeof kNames / sizeof kNames[0])];
    AddMissingPortPins(include, Tables().portPins, chip);
    const ChipFacts facts = ComputeChipFacts(chip, include, linker, Tables());
    if (facts.programWords < 0 || facts.codeSpaceBytes < 0 || facts.eepromBytes < 0 || facts.ramBytes < 0)
        std::abort();
    const auto registers = DeviceRegisters(include);
    DeviceFileText(chip, "p16f999.inc", registers);
    MelPicsLine(chip, facts, static_cast<int>(DistinctPortSections(include).size()));
    return 0;
}
