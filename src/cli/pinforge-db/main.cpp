// pinforge-db: the chip database builder on the command line.

#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/version_flag.h"
#include "core/builder/database_tool.h"
#include "core/files/developer_paths.h"

int main(int argc, char** argv) {
    pinforge::DatabaseToolOptions options;
    options.builderPath = pinforge::DefaultBuilderPath();

    CLI::App app{
        "Builds the Pinforge chip database (Pinforge_CONFIGs.txt) from the builder's sources.\n"
        "\n"
        "The chips come either from a file of chip names (--chips), one per line, or from the\n"
        "chip source scan (--pbp and --mpasm): every PBP include file *.inc whose name begins\n"
        "with \"1\" names a chip, which is built when MEL_PICs.txt mentions it and its device\n"
        "file exists (the first file also needs the MPASM include P<chip>.inc); the others\n"
        "are listed on standard error.\n"
        "\n"
        "Each chip's record comes from its line in BUILDER/Files/MEL_PICs.txt and its MPLAB\n"
        "device file BUILDER/Device/PIC<CHIP>.DEV (file names matched ignoring case). The\n"
        "database text, lines ended by CR LF, goes to the file given by -o, or to standard\n"
        "output.\n"
        "\n"
        "On any failure (a missing device file, MEL_PICs.txt that cannot be read, a bit width\n"
        "that is not a number, a device-file line that cannot be read) the message, with the\n"
        "file and line where there is one, goes to standard error, the exit status is 1, and\n"
        "the output file is left as it was: the database is written to a temporary file\n"
        "beside it and renamed over it only when the whole build succeeded (an output\n"
        "that is a symbolic link is written through to its file, which keeps its mode).\n"
        "A chip that has no line in MEL_PICs.txt only draws a warning: its record is\n"
        "written without its name line, so the program cannot find it. Wrong options exit\n"
        "with another non-zero status.\n"
        "\n"
        "Examples:\n"
        "  pinforge-db --builder DIR --chips FILE -o OUT\n"
        "  pinforge-db --pbp DIR --mpasm DIR --builder DIR -o OUT\n",
        "pinforge-db"};
    pinforge::cli::AddVersionFlag(app, argc > 0 ? argv[0] : nullptr);

    app.add_option("-b,--builder", options.builderPath,
                   "Builder folder holding Files/MEL_PICs.txt and Device/PIC<CHIP>.DEV")
        ->type_name("DIR")
        ->capture_default_str();
    auto* chips = app.add_option("-c,--chips", options.chipsFile,
                                 "File of chip names, one per line (as 16F877A), built in that "
                                 "order instead of the scan")
                      ->type_name("FILE");
    auto* pbp = app.add_option("--pbp", options.pbpPath, "PBP folder whose *.inc files the scan lists")
                    ->type_name("DIR");
    auto* mpasm = app.add_option("--mpasm", options.mpasmPath,
                                 "MPASM folder holding the include files P<chip>.inc")
                      ->type_name("DIR");
    app.add_option("-o,--output", options.outputFile,
                   "Database file to write (default: standard output)")
        ->type_name("FILE");
    chips->excludes(pbp)->excludes(mpasm);
    pbp->needs(mpasm);
    mpasm->needs(pbp);

    try {
        app.parse(argc, argv);
        if (chips->count() == 0 && pbp->count() == 0)
            throw CLI::RequiredError("--chips FILE, or --pbp DIR with --mpasm DIR,");
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

#ifdef _WIN32
    // The database's CR LF line ends must reach standard output unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return pinforge::RunDatabaseTool(options, std::cout, std::cerr);
}
