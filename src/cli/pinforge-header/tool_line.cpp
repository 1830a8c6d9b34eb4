#include "tool_line.h"

#include "cli/version_flag.h"
#include "core/chip/chip_database.h"
#include "core/files/data_folder.h"
#include "core/files/platform/path_text.h"
#include "core/files/platform/program_folder.h"
#include "help_text.h"

namespace pinforge::cli {

namespace {

const ListCommand kList;
const InfoCommand kInfo;
const HeaderCommand kHeader;
const ConfigListCommand kConfigList;
const PinsCommand kPins;
const SetupCommand kSetup;
const SaveSetupCommand kSaveSetup;

}  // namespace

ToolLine::ToolLine(const char* program) : app_{kDescription, "pinforge-header"} {
    app_.footer(kFooter);
    HelpFormatter& help = UseHelpFormatter(app_);
    help.column_width(30);
    AddVersionFlag(app_, program);
    database_ = PathText(FindDataFile(ProgramFolder(program), kDatabaseFileName));
    // Each option's text is broken into lines only if the help is shown.
    help.Wrapped(app_.add_option("--db", database_,
                                 "Chip database to read (default: Pinforge_CONFIGs.txt in this program's folder, "
                                 "else in ../share/pinforge beside it). "
                                 "Example: --db boards/Pinforge_CONFIGs.txt"))
        ->type_name("FILE");
    help.Wrapped(app_.add_flag("--list", list_,
                               "Print the database's chip names, one a line, in database order. Example: --list"));
    infoOption_ = help.Wrapped(app_.add_option("--info", info_,
                                               "Print the info pane's lines for CHIP (Chip: PIC16F877A, "
                                               "Max Speed: 20 MHz, ...). Example: --info 16F877A"))
                      ->type_name("CHIP");
    pinsOption_ = help.Wrapped(app_.add_option("--pins", pins_,
                                               "Print CHIP's pins, one a line for scripts: the pin's number in the "
                                               "package, its name, its functions joined by /, and its use under "
                                               "the choices given, separated by TABs. Example: --pins 18F46K22 "
                                               "--osc 16 --serial 1:9600 gives 1 RC7 RC7/RX1/DT1/AN19 serial "
                                               "receive (USART1)"))
                      ->type_name("CHIP");
    packageOption_ = help.Wrapped(app_.add_option("--package", package_,
                                                  "With --pins: the package by its name, as \"40-pin PDIP\" "
                                                  "(default: the dual-in-line one where the chip has one, else "
                                                  "the first). Example: --pins 16F877A --package \"44-pin TQFP\""))
                         ->type_name("NAME");
    chipOption_ = help.Wrapped(app_.add_option("CHIP", chip_,
                                               "The chip as the chip list names it; case and a leading "
                                               "PIC do not matter. Example: 16F877A"));
    const char* files = "Set-up files";
    setupOption_ =
        help.Wrapped(app_.add_option("--setup", setupFile_,
                                     "Start from the set-up file that Pinforge's window saved (it names the "
                                     "chip): the header is the one the window writes after opening FILE and "
                                     "pressing \"Configure\". Choices given as well apply on top. "
                                     "Example: --setup board.txt"))
            ->type_name("FILE")
            ->group(files);
    saveOption_ =
        help.Wrapped(app_.add_option("--save-setup", saveFile_,
                                     "Write the set-up file of the chip and choices, as the window saves it, in "
                                     "place of the header. Example: 16F877A --osc 20 --save-setup board.txt"))
            ->type_name("FILE")
            ->group(files);
    headerOption_ = help.Wrapped(app_.add_flag("--header", header_,
                                               "With --save-setup: print the header as well. "
                                               "Example: --save-setup board.txt --header"))
                        ->group(files);
    choices_.AddTo(app_, help);
    configListOption_ =
        help.Wrapped(app_.add_option("--config-list", configList_,
                                     "Print CHIP's configuration words, their settings and options with their "
                                     "descriptions, the erased option marked. Example: --config-list 16F877A"))
            ->type_name("CHIP")
            ->group(ChoicePageTitle(ChoicePage::Config));
}

std::optional<std::string> ToolLine::Pick(const ToolCommand*& command, CommandInput& input) const {
    input.database = database_;
    input.chip = chip_;
    input.setupFile = setupFile_;
    input.saveFile = saveFile_;
    input.alsoHeader = header_;
    const bool anyChoice = choices_.AnyGiven();
    const bool setup = Given(setupOption_);
    if (auto error = choices_.Collect(input.chip, Given(chipOption_), input.choices)) return error;
    const bool chipGiven = Given(chipOption_) || !input.chip.empty();
    if (Given(configListOption_)) {
        if (list_ || Given(infoOption_) || chipGiven || setup || anyChoice || Given(saveOption_))
            return "--config-list CHIP goes alone";
        input.chip = configList_;
        command = &kConfigList;
        return std::nullopt;
    }
    if (Given(packageOption_) && !Given(pinsOption_)) return "--package goes with --pins CHIP";
    if (Given(pinsOption_)) {
        if (list_ || Given(infoOption_) || chipGiven || setup || Given(saveOption_))
            return "--pins CHIP goes without CHIP, --list, --info, --setup and --save-setup (choices may follow)";
        input.chip = pins_;
        if (Given(packageOption_)) input.package = package_;
        command = &kPins;
        return std::nullopt;
    }
    if (int(list_) + int(Given(infoOption_)) + int(chipGiven) + int(setup) > 1)
        return setup ? "--setup names the chip: give it without CHIP, --list or --info"
                     : "give one of CHIP, --list and --info CHIP";
    if ((list_ || Given(infoOption_)) && (anyChoice || Given(saveOption_)))
        return "the choices apply only to a header: give CHIP, not --list or --info";
    if (Given(headerOption_) && !Given(saveOption_)) return "--header goes with --save-setup";
    if (list_) {
        command = &kList;
    } else if (Given(infoOption_)) {
        input.chip = info_;
        command = &kInfo;
    } else if (!chipGiven && !setup) {
        return "give CHIP, --setup FILE, --list or --info CHIP; --help lists the choices";
    } else if (setup) {
        command = &kSetup;
    } else {
        command = Given(saveOption_) ? static_cast<const ToolCommand*>(&kSaveSetup) : &kHeader;
    }
    return std::nullopt;
}

}  // namespace pinforge::cli
