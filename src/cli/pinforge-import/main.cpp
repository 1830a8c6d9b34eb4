// pinforge-import: the database builder's sources from the vendor's
// MPASM-style include files and linker scripts.

#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/version_flag.h"
#include "core/importer/vendor_import.h"

namespace {

constexpr const char* kDescription =
    "Writes the Pinforge database builder's sources from the vendor's include files\n"
    "(p<chip>.inc) and linker scripts (<chip>_g.lkr), such as gputils-common installs.\n"
    "\n"
    "Every PIC10, PIC12, PIC16 and PIC18 chip with both files becomes a line of\n"
    "BUILDER/Files/MEL_PICs.txt (its size facts) and a device file\n"
    "BUILDER/Device/PIC<CHIP>.DEV (its register bits). The clock comes from the family\n"
    "table given by --mhz-table; --adc-table corrects the ADC channels or resolution of\n"
    "chips whose include files do not show them, and --pin-table gives the pins of ports\n"
    "whose include files name none. With --config-bits the chips' configuration words,\n"
    "settings and options go to a file of their own (PIC18 unprogrammed values from\n"
    "--config-defaults). With --pin-data every chip's pins go to a file of their own:\n"
    "what each port pin is for (from the include files), and the packages with their pin\n"
    "numbers from the KiCad symbol libraries given by --symbols (each may be given more\n"
    "than once); where the sources disagree a note says which was taken. With --chip-list the chip names are also written\n"
    "one per line, in the order the database needs (a name contained in another first,\n"
    "else by name), ready for pinforge-db --chips.\n"
    "\n"
    "The same input always gives the same bytes. Include files without a linker script\n"
    "are listed on standard error and left out. A table row that cannot be read, a\n"
    "vendor file that cannot be read, folders that hold no chip, or an output file that\n"
    "cannot be written stops the import with a message and exit status 1, and then\n"
    "nothing is written: Files/ and Device/ are built in a temporary folder inside\n"
    "BUILDER and moved into place only when every file is written (other files in them\n"
    "are kept), and the chip list and the configuration bits are replaced with them.\n"
    "A run killed while it moves them into place is finished by the next run, and\n"
    "the temporary folder a run killed earlier left is removed.\n"
    "\n"
    "Example:\n"
    "  pinforge-import --mhz-table data/max_mhz.txt --adc-table data/adc_corrections.txt\n"
    "                  --pin-table data/port_pins.txt --builder /tmp/builder\n"
    "                  --chip-list /tmp/chips.txt\n";

// What the flags ask of the run besides the import's own options.
struct RunFlags {
    bool quiet = false;
    bool pinNotes = false;
    bool scratch = false;
};

void AddOptions(CLI::App& app, pinforge::ImportOptions& options, RunFlags& flags) {
    app.add_option("--include-dir", options.includeFolder, "Folder of the include files p*.inc")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--linker-dir", options.linkerFolder, "Folder of the linker scripts *_g.lkr")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("-b,--builder", options.builderFolder, "Builder folder to write Files/ and Device/ into")
        ->type_name("DIR")
        ->required();
    app.add_option("--mhz-table", options.maxMhzTable, "Family table of the highest clock in MHz")
        ->type_name("FILE")
        ->required();
    app.add_option("--adc-table", options.adcTable, "Table of ADC channel and resolution corrections")
        ->type_name("FILE")
        ->required();
    app.add_option("--pin-table", options.portPinsTable,
                   "Table of port pins for include files that name no pins of a port")
        ->type_name("FILE");
    app.add_option("-c,--chip-list", options.chipListFile, "File to write the ordered chip names into")
        ->type_name("FILE");
    app.add_option("--config-defaults", options.configDefaultsTable,
                   "Table of the unprogrammed PIC18 configuration bytes (from gpasm)")
        ->type_name("FILE");
    app.add_option("--config-settings", options.configSettingsTable,
                   "Table of PIC18 settings (from gpasm) for include files that give no equates")
        ->type_name("FILE");
    app.add_option("--config-bits", options.configBitsFile,
                   "File to write every chip's configuration words and settings into")
        ->type_name("FILE");
    app.add_option("--symbols", options.symbolLibraries,
                   "KiCad symbol library (.kicad_sym) for the pin data; may be given more than once")
        ->type_name("FILE");
    app.add_option("--pin-data", options.pinDataFile, "File to write every chip's pins and packages into")
        ->type_name("FILE");
    app.add_flag("--pin-notes", flags.pinNotes,
                 "Print where the pin sources disagree and what was taken, also with --quiet");
    app.add_flag("-q,--quiet", flags.quiet, "Do not print the notes about files left out");
    app.add_flag("--scratch", flags.scratch,
                 "The outputs are temporary (the next step reads them and removes them): write them\n"
                 "whole as always, but do not wait for them to reach the disk");
}

// The notices and the outcome on standard error; the exit status.
int Report(const pinforge::ImportResult& result, const pinforge::ImportOptions& options, const RunFlags& flags) {
    if (!flags.quiet)
        for (const auto& notice : result.notices) std::cerr << "pinforge-import: " << notice << "\n";
    if (!flags.quiet || flags.pinNotes)
        for (const auto& notice : result.pinNotices) std::cerr << "pinforge-import: pins: " << notice << "\n";
    if (result.error) {
        std::cerr << "pinforge-import: " << *result.error << "\n";
        return 1;
    }
    std::cerr << "pinforge-import: " << result.chips.size() << " chips written to " << options.builderFolder
              << "\n";
    if (!options.pinDataFile.empty()) {
        const auto& c = result.pinCoverage;
        std::cerr << "pinforge-import: pin data of " << c.chips << " chips: " << c.withPackages << " with packages ("
                  << c.borrowed << " from their F part), " << c.withChannels << " with converter channels, "
                  << c.withSerialPins << " with serial pins\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pinforge::ImportOptions options;
    options.includeFolder = "/usr/share/gputils/header";
    options.linkerFolder = "/usr/share/gputils/lkr";
    RunFlags flags;
    CLI::App app{kDescription, "pinforge-import"};
    pinforge::cli::AddVersionFlag(app, argc > 0 ? argv[0] : nullptr);
    AddOptions(app, options, flags);
    CLI11_PARSE(app, argc, argv);
    if (flags.scratch) options.durability = pinforge::Durability::Scratch;
    // The result stays until the process ends and is never freed: its
    // chips' configuration words are tens of thousands of small blocks, and
    // freeing them one by one would only delay the end (by milliseconds).
    static const auto* result = new pinforge::ImportResult(pinforge::ImportVendorFiles(options));
    return Report(*result, options, flags);
}
