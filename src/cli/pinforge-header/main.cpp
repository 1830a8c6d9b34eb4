// pinforge-header: writes the PBP set-up header that the main window writes
// on "Configure", for a chip and the choices given on the command line.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/version_flag.h"
#include "core/files/atomic_file.h"
#include "core/chip/chip_database.h"
#include "core/commands/config_commands.h"
#include "core/choices/header_choices.h"
#include "core/commands/chip_commands.h"
#include "core/files/data_folder.h"
#include "core/files/platform/path_text.h"
#include "core/files/platform/program_folder.h"
#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"

namespace {


constexpr int kErrorStatus = 2;

int Fail(const std::string& message) {
    std::cerr << "pinforge-header: " << message << "\n";
    return kErrorStatus;
}

int Print(const pinforge::CommandResult& result) {
    if (result.error) return Fail(*result.error);
    for (const auto& warning : result.warnings) std::cerr << "pinforge-header: warning: " << warning << '\n';
    // The lines go out as the bytes they are (Latin-1), each ended by LF.
    for (const auto& line : result.lines) std::cout << line << '\n';
    std::cout.flush();
    return std::cout ? 0 : Fail("cannot write to standard output");
}

// Breaks a help text into lines of at most `width` characters at blanks;
// CLI11 indents every line after the first under the first.
std::string Wrap(const std::string& text, std::size_t width = 48) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

const char* kDescription =
    "Writes to standard output the PBP set-up header that Pinforge's window\n"
    "writes on \"Configure\" for CHIP, with the same choices made in the window\n"
    "right after picking the chip: one statement a line, each ended by LF.\n"
    "\n"
    "Without choices the state is the window's after picking a chip: nothing\n"
    "ticked, \"4 MHz\", \"PBP Defines\", resolution \"8 bit\", sample time 50, the\n"
    "first item of every list, every pin of the Ports page unconfigured, Output\n"
    "and Low, the General page on show. Each choice below stands for a control\n"
    "of the window.\n";

const char* kFooter =
    "\n"
    "Every choice is checked against what the window offers for the chip: a\n"
    "pull-up port without its box, a pin or port the Ports page does not show,\n"
    "an item that is not in a list, a resolution button the chip hides, or a\n"
    "choice whose control does nothing with the --adc style given, is refused\n"
    "with a message that says what the chip offers. On any error (a refused\n"
    "choice, an unknown chip, a chip database that cannot be read, a wrong\n"
    "option) the message goes to standard error, nothing goes to standard\n"
    "output, and the exit status is 2. Names and keywords may be given in any\n"
    "case; lists are comma-separated.\n"
    "\n"
    "Examples:\n"
    "  pinforge-header --list\n"
    "  pinforge-header --info 16F877A\n"
    "  pinforge-header 16F877A --osc 20 --port PORTB=out --pin PORTB.0=in \\\n"
    "      --pin PORTB.1=in --pin PORTB.2=in --pin PORTB.3=in --all-digital\n"
    "    DEFINE OSC 20\n"
    "    PORTB = %00000000\n"
    "    TRISB = %00001111\n"
    "    CMCON = 7\n"
    "    ADCON1 = 7\n"
    "  pinforge-header 16F877A --adc defines --adc-bits 10 --adc-clock 010\n"
    "  pinforge-header 16F887 --adc registers --analog AN0,AN2 --adc-on on\n"
    "  pinforge-header 12F675 --pullups GPIO=enabled --pin GPIO.5=in \\\n"
    "      --pin GPIO.0=out,high\n"
    "  pinforge-header 18F46K22 --osc 16 --serial 1:115200 --serial 2:9600,tx-only\n"
    "  pinforge-header --db my/Pinforge_CONFIGs.txt 18F452 --bootloader\n"
    "  pinforge-header 16F877A --osc 20 --all-digital --save-setup board.txt\n"
    "  pinforge-header --setup board.txt\n"
    "  pinforge-header --setup board.txt --bootloader\n"
    "  pinforge-header --config-list 16F877A\n"
    "  pinforge-header 16F877A --osc 20 --config FOSC=HS WDTE=OFF LVP=OFF\n"
    "    #CONFIG\n"
    "        __config _FOSC_HS & _WDTE_OFF & _PWRTE_OFF & _BOREN_ON & _LVP_OFF & ...\n"
    "    #ENDCONFIG\n"
    "    DEFINE OSC 20\n";

// The header of a set-up state, or the set-up file written from it.
int Finish(const pinforge::setup::SetupState& state, const std::string& saveSetup, bool header) {
    if (!saveSetup.empty()) {
        if (auto error = pinforge::WriteFileAtomically(saveSetup, pinforge::setup::SetupTextFor(state)))
            return Fail(*error);
        if (!header) return 0;
    }
    pinforge::CommandResult result;
    result.lines = pinforge::setup::HeaderFor(state);
    result.warnings = pinforge::setup::HeaderWarningsFor(state);
    return Print(result);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // LF line ends and Latin-1 bytes must reach standard output unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    CLI::App app{kDescription, "pinforge-header"};
    app.footer(kFooter);
    app.get_formatter()->column_width(30);
    pinforge::cli::AddVersionFlag(app, argc > 0 ? argv[0] : nullptr);

    std::string database = pinforge::PathText(
        pinforge::FindDataFile(pinforge::ProgramFolder(argc > 0 ? argv[0] : nullptr), pinforge::kDatabaseFileName));
    bool list = false;
    std::string info, chip;
    app.add_option("--db", database,
                   Wrap("Chip database to read (default: Pinforge_CONFIGs.txt in this program's folder, else in "
                        "../share/pinforge beside it). "
                        "Example: --db boards/Pinforge_CONFIGs.txt"))
        ->type_name("FILE");
    app.add_flag("--list", list,
                 Wrap("Print the database's chip names, one a line, in database order. Example: --list"));
    auto* infoOption = app.add_option("--info", info,
                                      Wrap("Print the info pane's lines for CHIP (Chip: PIC16F877A, "
                                           "Max Speed: 20 MHz, ...). Example: --info 16F877A"))
                           ->type_name("CHIP");
    auto* chipOption = app.add_option("CHIP", chip,
                                      Wrap("The chip as the chip list names it; case and a leading "
                                           "PIC do not matter. Example: 16F877A"));
    std::string setupFile, saveSetup;
    bool printHeader = false;
    const char* files = "Set-up files";
    auto* setupOption =
        app.add_option("--setup", setupFile,
                       Wrap("Start from the set-up file that Pinforge's window saved (it names the chip): "
                            "the header is the one the window writes after opening FILE and pressing "
                            "\"Configure\". Choices given as well apply on top. Example: --setup board.txt"))
            ->type_name("FILE")
            ->group(files);
    auto* saveOption =
        app.add_option("--save-setup", saveSetup,
                       Wrap("Write the set-up file of the chip and choices, as the window saves it, in "
                            "place of the header. Example: 16F877A --osc 20 --save-setup board.txt"))
            ->type_name("FILE")
            ->group(files);
    auto* headerOption = app.add_flag("--header", printHeader,
                                      Wrap("With --save-setup: print the header as well. "
                                           "Example: --save-setup board.txt --header"))
                             ->group(files);

    pinforge::HeaderChoices choices;
    std::vector<CLI::Option*> choiceOptions;
    std::string osc, latches, adc, adcBits, adcClock, adcSample, analog, adcConfig, channel, clockCode, adcOn,
        justify;
    // A choice with one value; given twice, the last one counts.
    auto single = [&](const char* name, std::string& value, const char* type, const char* group,
                      const char* help) {
        auto* option = app.add_option(name, value, Wrap(help))->type_name(type)->group(group);
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        choiceOptions.push_back(option);
        return option;
    };
    // A choice that may be given many times, one value each time.
    auto repeated = [&](const char* name, std::vector<std::string>& values, const char* type,
                        const char* group, const char* help) {
        auto* option =
            app.add_option(name, values, Wrap(help))->type_name(type)->group(group)->allow_extra_args(false);
        choiceOptions.push_back(option);
        return option;
    };
    auto flag = [&](const char* name, bool& value, const char* group, const char* help) {
        auto* option = app.add_flag(name, value, Wrap(help))->group(group);
        choiceOptions.push_back(option);
        return option;
    };

    const char* general = "General page";
    single("--osc", osc, "MHZ", general,
           "\"Oscillator Speed\" with that item: 3.58, 4, 8, 10, 12, 16, "
           "20, 24, 25, 32, 33, 40, 48 or 64 (3.58 is written as 3). "
           "Example: --osc 20 writes DEFINE OSC 20");
    flag("--internal", choices.internal, general,
         "\"Internal Oscillator\" ticked: with --osc, the speed is one the "
         "chip's internal oscillator reaches, and the OSCCON line (and the "
         "PLL bit where the speed needs it) follows DEFINE OSC. Example: "
         "16F1947 --osc 32 --internal writes OSCCON = %11110000");
    flag("--bootloader", choices.bootloader, general,
         "\"Using Bootloader\". Example: --bootloader writes DEFINE LOADER_USED 1");
    repeated("--pullups", choices.pullups, "PORT=enabled|disabled", general,
             "The pull-up box of PORTA, PORTB or GPIO ticked, with its "
             "\"Enabled\" or \"Disabled\" button; only ports whose box the chip "
             "shows. Repeatable. Example: --pullups PORTB=enabled, which "
             "writes OPTION_REG.7 = 0 on a chip with the active-low nRBPU");
    single("--latches", latches, "LIST", general,
           "\"Individual Latches\" ticked, with the named latch items "
           "ticked and the others written as 0; none ticks no item. "
           "Example: --latches RB0,RB1 writes WPUB.0 = 1, WPUB.1 = 1");

    const char* serialPages = "Serial pages";
    repeated("--serial", choices.serial, "[PORT:]BAUD[,OPTIONS]", serialPages,
             "\"Configure Serial Port\" on the page of PORT (1 or 2, for chips "
             "with two ports; default 1) at BAUD bits per second, timed by "
             "--osc (else PBP's 4 MHz); OPTIONS, comma-separated: 9bit, "
             "tx-only or rx-only, clear-overrun. A rate no divisor reaches "
             "within 2 % is refused with the nearest rates that do. "
             "Repeatable, once per port. Example: --osc 20 --serial 9600 "
             "writes DEFINE HSER_BAUD 9600 and DEFINE HSER_SPBRG 129");

    const char* portsPage = "Ports page";
    repeated("--port", choices.ports, "PORT=in|out[,high|low]", portsPage,
             "Every pin the chip has on PORT configured, with that "
             "direction and initial state (low when not given). "
             "Repeatable. Example: --port PORTB=out,low");
    repeated("--pin", choices.pins, "NAME=in|out[,high|low]", portsPage,
             "One pin configured, named as on the Ports page (PORTB.3, "
             "GPIO.2), low when not given; applied after every --port, so "
             "it overrides one pin of a whole port. Repeatable. "
             "Example: --pin PORTB.3=in --pin GPIO.2=out,high");

    const char* analogPages = "ADC and Comparator pages";
    flag("--all-digital", choices.allDigital, analogPages,
         "\"All Analog Ports to Digital\". As in the window it also ticks "
         "\"All Comparator Ports to Digital\" and leaves \"Configure "
         "Built-In ADC\" unticked. Needs an ADC or Comparator page. "
         "Example: 16F877A --all-digital writes CMCON = 7, ADCON1 = 7");
    flag("--comparators-off", choices.comparatorsOff, analogPages,
         "\"All Comparator Ports to Digital\"; without --adc it ticks "
         "\"All Analog Ports to Digital\" too, so it writes what "
         "--all-digital writes; with --adc the converter is set up and "
         "the comparators switched off. Example: 16F628 "
         "--comparators-off writes CMCON = 7");
    single("--adc", adc, "defines|registers", analogPages,
           "\"Configure Built-In ADC\" ticked, with \"PBP Defines\" or \"Set "
           "Registers Directly\". Ticking it unticks \"All Analog Ports "
           "to Digital\", so it cannot be given with --all-digital; "
           "--comparators-off goes with it. With registers, Configure counts as "
           "pressed on the ADC page: the per-bit lines of ANSEL, ADCON0, "
           "ADCON1, ADCON2 and ANSELH are folded into one line each "
           "(unless --no-merge). Example: --adc defines");
    single("--adc-bits", adcBits, "8|10|12", analogPages,
           "With --adc defines: the resolution button (default 8); "
           "only those the chip shows (below 12 bits \"12 bit\" is hidden, "
           "below 10 bits \"10 bit\"). Example: --adc-bits 10");
    single("--adc-clock", adcClock, "CODE", analogPages,
           "With --adc defines: the clock-source item by its code, "
           "written as its place in the list (default: the first). "
           "Example: --adc-clock 011 picks \"011 = FRC\": DEFINE ADC_CLOCK 3");
    single("--adc-sample", adcSample, "US", analogPages,
           "With --adc defines: the sample time in microseconds, 0 to "
           "500 (default 50). Example: --adc-sample 100");
    single("--analog", analog, "LIST", analogPages,
           "With --adc registers, for chips with an analog check list: "
           "the items to tick, by pin; the others are written as 0; "
           "none ticks no item. Example: --analog AN0,AN3");
    single("--adc-config", adcConfig, "CODE", analogPages,
           "With --adc registers, for chips with PCFG codes: the "
           "configuration code, all its digits (default: the first). "
           "Example: --adc-config 0110");
    single("--channel", channel, "CODE", analogPages,
           "\"Channel Select\" ticked with that channel code, written into "
           "the CHS bits whatever --adc says. Example: --channel 101");
    single("--clock-code", clockCode, "CODE", analogPages,
           "The register group's \"Clock Source\" ticked with that code, "
           "written into the ADCS bits whatever --adc says. "
           "Example: --clock-code 10");
    single("--adc-on", adcOn, "on|off", analogPages,
           "\"ADC Initial State\" ticked: the ADON bit set (on) or cleared "
           "(off), whatever --adc says. Example: --adc-on on");
    single("--justify", justify, "left|right", analogPages,
           "\"Justification\" ticked (chips with an ADFM bit): ADFM 0 for "
           "left, 1 for right, whatever --adc says. Example: --justify right");
    flag("--no-merge", choices.noMerge, analogPages,
         "With --adc registers: leave the per-bit lines unfolded, as "
         "when Configure is pressed on another page. Example: --adc registers --no-merge");

    const char* configPage = "Config page";
    std::vector<std::string> configValues;
    auto* configOption =
        app.add_option("--config", configValues,
                       Wrap("\"Write Configuration\" ticked: the header begins with the #CONFIG block, every "
                            "setting written; each SETTING=OPTION (names as --config-list shows them, case "
                            "ignored) chooses a row's option, the others stay at the erased state. "
                            "Repeatable; without settings it writes the erased state. Example: 16F877A "
                            "--config FOSC=HS WDTE=OFF LVP=OFF"))
            ->type_name("SETTING=OPTION")
            ->expected(0, -1)
            ->group(configPage);
    choiceOptions.push_back(configOption);
    std::string configList;
    auto* configListOption =
        app.add_option("--config-list", configList,
                       Wrap("Print CHIP's configuration words, their settings and options with their "
                            "descriptions, the erased option marked. Example: --config-list 16F877A"))
            ->type_name("CHIP")
            ->group(configPage);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // --help
        return Fail(e.what() + std::string("; --help lists the choices"));
    }

    auto given = [](CLI::Option* option) { return option->count() > 0; };
    const bool anyChoice = std::any_of(choiceOptions.begin(), choiceOptions.end(), given);
    const bool setup = given(setupOption);
    // "--config FOSC=HS 16F877A": the values run on to the end, so a value
    // without "=" is the chip when none was given.
    for (const auto& value : configValues) {
        if (value.empty()) continue;  // "--config" alone
        if (value.find('=') != std::string::npos) {
            choices.configSettings.push_back(value);
        } else if (chip.empty() && !given(chipOption)) {
            chip = value;
        } else {
            return Fail("--config " + value + ": give each setting as SETTING=OPTION, as FOSC=HS");
        }
    }
    choices.config = given(configOption);
    const bool chipGiven = given(chipOption) || !chip.empty();
    if (given(configListOption)) {
        if (list || given(infoOption) || chipGiven || setup || anyChoice || given(saveOption))
            return Fail("--config-list CHIP goes alone");
        return Print(pinforge::ConfigListFor(database, configList));
    }
    if (int(list) + int(given(infoOption)) + int(chipGiven) + int(setup) > 1)
        return Fail(setup ? "--setup names the chip: give it without CHIP, --list or --info"
                          : "give one of CHIP, --list and --info CHIP");
    if ((list || given(infoOption)) && (anyChoice || given(saveOption)))
        return Fail("the choices apply only to a header: give CHIP, not --list or --info");
    if (given(headerOption) && !given(saveOption)) return Fail("--header goes with --save-setup");
    if (list) return Print(pinforge::ListChips(database));
    if (given(infoOption)) return Print(pinforge::ChipInfo(database, info));
    if (!chipGiven && !setup)
        return Fail("give CHIP, --setup FILE, --list or --info CHIP; --help lists the choices");

    auto keep = [&](const char* name, const std::string& value, std::optional<std::string>& target) {
        if (app.get_option(name)->count() > 0) target = value;
    };
    keep("--osc", osc, choices.osc);
    keep("--latches", latches, choices.latches);
    keep("--adc", adc, choices.adc);
    keep("--adc-bits", adcBits, choices.adcBits);
    keep("--adc-clock", adcClock, choices.adcClock);
    keep("--adc-sample", adcSample, choices.adcSample);
    keep("--analog", analog, choices.analog);
    keep("--adc-config", adcConfig, choices.adcConfig);
    keep("--channel", channel, choices.channel);
    keep("--clock-code", clockCode, choices.clockCode);
    keep("--adc-on", adcOn, choices.adcOn);
    keep("--justify", justify, choices.justify);
    if (!setup && !given(saveOption)) return Print(pinforge::HeaderForChoices(database, chip, choices));

    pinforge::setup::SetupState state;
    if (setup) {
        const pinforge::setup::SetupRead read = pinforge::setup::ReadSetupFile(setupFile);
        if (read.error) return Fail(*read.error);
        pinforge::setup::OpenSetup(database, read.file, setupFile, state);
    } else {
        pinforge::setup::FreshState(database, chip, state);
    }
    if (state.error) return Fail(*state.error);
    if (auto error = pinforge::ApplyHeaderChoices(choices, state.offer, state.selected.profile, state.options,
                                                  state.selected.ports))
        return Fail(*error);
    return Finish(state, saveSetup, printHeader);
}
