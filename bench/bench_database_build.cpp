// The two steps of the database build, each beside reading its own input
// files once with std::getline: the import of the vendor's include files,
// linker scripts, tables and KiCad symbols into the builder's sources, the
// configuration-bits file and the pin data (a scratch write, as
// scripts/make-database.sh asks for), and the build of the records from
// MEL_PICs.txt and the device files. Skipped without gputils-common.

#include <chrono>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "core/builder/database_builder.h"
#include "core/builder/database_tool.h"
#include "core/importer/vendor_import.h"
#include "floor.h"

namespace {

namespace fs = std::filesystem;
using namespace pinforge;

const fs::path kGputils = "/usr/share/gputils";
const fs::path kData = PINFORGE_DATA_DIR;
const fs::path kKicad = "/usr/share/kicad/symbols";  // kicad-symbols; without it, no pin packages

// One imported builder folder for the whole run, removed at exit.
struct Sources {
    fs::path folder;
    ImportOptions options;
    ImportResult imported;
    std::vector<std::string> chips;
    std::string problem = "no gputils-common vendor files to import";
    bool ok = false;

    Sources() {
        folder = fs::temp_directory_path() / ("pinforge-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        options.includeFolder = (kGputils / "header").string();
        options.linkerFolder = (kGputils / "lkr").string();
        options.builderFolder = (folder / "builder").string();
        options.maxMhzTable = (kData / "max_mhz.txt").string();
        options.adcTable = (kData / "adc_corrections.txt").string();
        options.portPinsTable = (kData / "port_pins.txt").string();
        options.chipListFile = (folder / "chips.txt").string();
        // The whole import as scripts/make-database.sh runs it: the
        // configuration words and the pin data too, into a scratch folder.
        options.configDefaultsTable = (kData / "config_defaults.txt").string();
        options.configSettingsTable = (kData / "config_settings.txt").string();
        options.configBitsFile = (folder / "config_bits.txt").string();
        options.pinDataFile = (folder / "pins.txt").string();
        for (const char* family : {"PIC10", "PIC12", "PIC16", "PIC18"}) {
            const fs::path library = kKicad / (std::string("MCU_Microchip_") + family + ".kicad_sym");
            if (fs::is_regular_file(library)) options.symbolLibraries.push_back(library.string());
        }
        options.durability = Durability::Scratch;
        if (!fs::is_directory(options.includeFolder)) return;
        std::error_code ec;
        fs::create_directories(folder, ec);
        imported = ImportVendorFiles(options);
        if (imported.error) {
            problem = *imported.error;
            return;
        }
        chips = ReadChipNames(options.chipListFile).names;
        ok = !chips.empty();
    }
    ~Sources() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The files each step reads.
    std::vector<std::string> ImportInputs() const {
        std::vector<std::string> files = {options.maxMhzTable, options.adcTable, options.portPinsTable,
                                          options.configDefaultsTable, options.configSettingsTable};
        files.insert(files.end(), options.symbolLibraries.begin(), options.symbolLibraries.end());
        for (const auto& chip : imported.chips) {
            files.push_back((fs::path(options.includeFolder) / chip.includeFile).string());
            std::string lkr = chip.name + "_g.lkr";
            for (char& c : lkr) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            files.push_back((fs::path(options.linkerFolder) / lkr).string());
        }
        return files;
    }
    std::vector<std::string> BuildInputs() const {
        std::vector<std::string> files = {(fs::path(options.builderFolder) / "Files" / "MEL_PICs.txt").string()};
        for (const auto& chip : chips)
            files.push_back((fs::path(options.builderFolder) / "Device" / ("PIC" + chip + ".DEV")).string());
        return files;
    }
};

const Sources& TheSources() {
    static const Sources sources;
    return sources;
}

double ScanAll(const std::vector<std::string>& files) {
    return bench::MedianSeconds(
        [&] {
            for (const auto& file : files) bench::GetlineScan(file);
        },
        11);
}

// Unit: one whole build of every chip's record. Floor: one getline scan of
// MEL_PICs.txt and every device file.
void BM_BuildDatabase_vs_ReadInputs(benchmark::State& state) {
    const Sources& sources = TheSources();
    if (!sources.ok) {
        state.SkipWithError(sources.problem.c_str());
        return;
    }
    const double floor = ScanAll(sources.BuildInputs());
    const bench::LoopClock clock;
    for (auto _ : state) {
        BuildResult result = BuildDatabase(sources.chips, sources.options.builderFolder);
        benchmark::DoNotOptimize(result);
        if (!result.ok()) state.SkipWithError("the build failed");
    }
    bench::ReportAgainstFloor(state, clock.Seconds(), 1, floor);
}
BENCHMARK(BM_BuildDatabase_vs_ReadInputs)->Unit(benchmark::kMillisecond);

// Unit: one whole import into a fresh builder folder. Floor: one getline scan
// of the tables and of each imported chip's include file and linker script.
void BM_ImportVendorFiles_vs_ReadInputs(benchmark::State& state) {
    const Sources& sources = TheSources();
    if (!sources.ok) {
        state.SkipWithError(sources.problem.c_str());
        return;
    }
    const double floor = ScanAll(sources.ImportInputs());
    ImportOptions options = sources.options;
    options.builderFolder = (sources.folder / "again").string();
    options.chipListFile = (sources.folder / "again-chips.txt").string();
    options.configBitsFile = (sources.folder / "again-config-bits.txt").string();
    options.pinDataFile = (sources.folder / "again-pins.txt").string();
    const bench::LoopClock clock;
    for (auto _ : state) {
        ImportResult result = ImportVendorFiles(options);
        benchmark::DoNotOptimize(result);
        if (result.error) state.SkipWithError(result.error->c_str());
    }
    bench::ReportAgainstFloor(state, clock.Seconds(), 1, floor);
}
BENCHMARK(BM_ImportVendorFiles_vs_ReadInputs)->Unit(benchmark::kMillisecond);

}  // namespace
