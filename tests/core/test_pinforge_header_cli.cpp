// pinforge-header run as a user runs it: its output bytes, its exit status
// and its messages.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/chip/chip_database.h"
#include "core/chip/config_file.h"
#include "core/choices/header_choices.h"
#include "core/commands/chip_commands.h"
#include "core/text/ascii.h"
#include "build_paths.h"
#include "test_support.h"
#include "tool_runner.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#endif

using namespace pinforge;
using namespace pinforge::test;
namespace fs = std::filesystem;

namespace test_pinforge_header_cli {

// The nine fact lines with these figures, each ended by CR LF.
std::string Facts(const std::string& mhz, const std::string& adcPins, const std::string& comparators) {
    return "MAX_MHZ:\t" + mhz + "\r\nCODE_SPACE:\t3584\r\nEEPROM_BYTES:\t128\r\nRAM_BYTES:\t224\r\nI/O_PINS:\t16\r\n"
           "ADC_PINS:\t" + adcPins + "\r\nADC_BITS:\t0\r\nCOMPARATORS:\t" + comparators + "\r\nHARDWARE_PWM:\t1\r\n";
}

// After gputils' p16f877a.inc.
const std::string k16F877A =
    "PIC_NAME:\t16F877A\r\nMAX_MHZ:\t20\r\nCODE_SPACE:\t14336\r\nEEPROM_BYTES:\t256\r\nRAM_BYTES:"
    "\t368\r\n"
    "I/O_PINS:\t33\r\nADC_PINS:\t8\r\nADC_BITS:\t10\r\nCOMPARATORS:\t2\r\nHARDWARE_PWM:\t2\r\n"
    "PORTA:\t-\t-\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\r\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\r\n"
    "ADCON0:\tADCS1\tADCS0\tCHS2\tCHS1\tCHS0\tGO_DONE\t-\tADON\t\r\n"
    "OPTION_REG:\tnRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\r\n"
    "CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t\r\n"
    "ADCON1:\tADFM\tADCS2\t-\t-\tPCFG3\tPCFG2\tPCFG1\tPCFG0\t\r\n"
    "<END>\r\n\r\n";
// The last chip's name carries a Latin-1 byte, to show that names go out
// as the bytes they are.
const std::string k16F628 =
    "PIC_NAME:\t16F628\r\n" + Facts("20", "0", "2") + "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\r\n"
    "CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t\r\n<END>\r\n\r\n"
    "PIC_NAME:\t16F\xB5\r\n" + Facts("4", "0", "0") + "<END>\r\n";

class PinforgeHeaderCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(ToolPath())) << "build pinforge-header first: " << ToolPath();
    }

    TempDir dir;
    std::string db = dir.write("db/" + std::string(kDatabaseFileName), k16F877A + k16F628);
};

TEST_F(PinforgeHeaderCli, WritesTheHeaderLinesEndedByLf) {
    const ToolRun run = RunTool(dir, {"--db", db, "16f877a", "--osc", "8", "--osc", "20", "--port",
                                      "PORTB=out", "--pin", "PORTB.0=in", "--pin", "PORTB.1=in",
                                      "--pin=PORTB.2=in", "--pin", "PORTB.3=in", "--all-digital"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "DEFINE OSC 20\nPORTB = %00000000\nTRISB = %00001111\nCMCON = 7\nADCON1 = 7\n");

    // No choices: nothing to write, and that is no error.
    const ToolRun empty = RunTool(dir, {"--db", db, "16F877A"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

// A clock above the chip's Max Speed is written, with a warning beside it.
TEST_F(PinforgeHeaderCli, WarnsOfAClockAboveTheChipsLimit) {
    const std::string slow = dir.write("slow/" + std::string(kDatabaseFileName),
                                       "PIC_NAME:\t10F200\r\n" + Facts("4", "0", "0") +
                                       "GPIO:\t-\t-\t-\t-\tGP3\tGP2\tGP1\tGP0\t\r\n<END>\r\n");
    ToolRun run = RunTool(dir, {"--db", slow, "10F200", "--osc", "64"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "DEFINE OSC 64\n");
    EXPECT_EQ(run.err, "pinforge-header: warning: 64 MHz is above the 10F200's Max Speed of 4 MHz; the header is "
                       "written as chosen\n");
    run = RunTool(dir, {"--db", slow, "10F200", "--osc", "4"});
    EXPECT_EQ(run.err, "");
}

TEST_F(PinforgeHeaderCli, ListsChipsAndInfoLinesAsTheyStand) {
    ToolRun run = RunTool(dir, {"--db", db, "--list"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "16F877A\n16F628\n16F\xB5\n");

    run = RunTool(dir, {"--db", db, "--info", "PIC16F877A"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Chip: PIC16F877A\nMax Speed: 20 MHz\nCode Space: 14336 bytes\nEEPROM Space: 256 bytes\n"
              "RAM: 368 bytes\n# I/O Pins: 33\n# ADC Pins: 8\nADC Resolution: 10 bits\n# Comparators: 2\n"
              "# CCP/ECCP: 2\n");
}

TEST_F(PinforgeHeaderCli, ReadsTheDatabaseBesideItByDefault) {
    const fs::path beside = fs::path(BinDir()) / kDatabaseFileName;
    ASSERT_TRUE(fs::exists(beside));
    EXPECT_EQ(ReadBytes(beside), ReadBytes(BundledDatabase()));
    const ToolRun run = RunTool(dir, {"--list"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected;
    for (const auto& name : LoadChipList(BundledDatabase()).names) expected += name + "\n";
    EXPECT_EQ(run.out, expected);
}

// The bundled database's oldest chips: 16C64's include file names no bits of
// TRISA .. TRISD, which says nothing of the pins, so PORTA drives; its clock
// no family table gives is "not known"; 16C54's comes from the 16C5X family.
TEST_F(PinforgeHeaderCli, OldChipsPortsDriveAndAMissingClockIsSaid) {
    ToolRun run = RunTool(dir, {"16C64", "--port", "PORTA=out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "PORTA = %00000000\nTRISA = %00000000\n");
    EXPECT_EQ(run.err, "");
    run = RunTool(dir, {"--info", "16C64"});
    EXPECT_NE(run.out.find("\nMax Speed: not known\n"), std::string::npos) << run.out;
    EXPECT_NE(RunTool(dir, {"--info", "16C54"}).out.find("\nMax Speed: 40 MHz\n"), std::string::npos);
}

TEST_F(PinforgeHeaderCli, ConfigWritesTheBlockFirstAndListsWhatTheChipOffers) {
    // The bundled database and configuration-bits file beside the tool.
    ToolRun run = RunTool(dir, {"16F877A", "--osc", "20", "--config", "fosc=hs", "WDTE=OFF", "--config", "LVP=OFF"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "#CONFIG\n    __config _FOSC_HS & _WDTE_OFF & _PWRTE_OFF & _BOREN_ON & _LVP_OFF & _CPD_OFF & "
                       "_WRT_OFF & _DEBUG_OFF & _CP_OFF\n#ENDCONFIG\nDEFINE OSC 20\n");
    // The chip after the settings, and --config alone: the erased state.
    EXPECT_EQ(RunTool(dir, {"--config", "FOSC=HS", "16f877a"}).out.substr(0, 30), "#CONFIG\n    __config _FOSC_HS ");
    run = RunTool(dir, {"18F4520", "--config"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\n    CONFIG OSC = RCIO6\n"), std::string::npos) << run.out;

    run = RunTool(dir, {"--config-list", "16F877A"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("CONFIG at 0x2007, erased 0x3FFF\n  FOSC\n    LP     LP oscillator\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("    EXTRC  RC oscillator  (erased)\n"), std::string::npos);

    const std::vector<std::pair<std::vector<std::string>, std::string>> refusals = {
        {{"16F877A", "--config", "OSC=HS"}, "has no configuration setting \"OSC\"; it has FOSC, WDTE,"},
        {{"16F877A", "--config", "FOSC=INTOSC"}, "no option \"INTOSC\"; it has LP, XT, HS, EXTRC"},
        {{"16F877A", "--config", "FOSC"}, "give each setting as SETTING=OPTION"},
        {{"16C62", "--config"}, "has no configuration words"},
        {{"--config-list", "16C62"}, "has no configuration words"},
        {{"--config-list", "16F877A", "--osc", "20"}, "--config-list CHIP goes alone"},
    };
    for (const auto& [args, said] : refusals) {
        run = RunTool(dir, args);
        EXPECT_EQ(run.status, 2) << said;
        EXPECT_EQ(run.out, "") << said;
        EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    }
}

// A configuration-bits file cut in a record used to give the settings before
// the cut as the whole #CONFIG block, with exit status 0.
TEST_F(PinforgeHeaderCli, ACutConfigurationRecordRefusesTheConfigBlock) {
    const std::string whole = ConfigRecordText(ReadChipConfig(BundledConfigBits(), "16F877A").config);
    const std::string bits = dir.write("db/" + std::string(kConfigBitsFileName),
                                       whole.substr(0, whole.find("SETTING:\tCONFIG\tLVP")));
    ToolRun run = RunTool(dir, {"--db", db, "16F877A", "--config", "FOSC=HS"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The file as the tool names it: in Windows' form there.
    const std::string shown = std::filesystem::path(bits).make_preferred().string();
    EXPECT_NE(run.err.find(shown + ", line 17: the file ends inside the record of 16F877A (line 1)"), std::string::npos)
        << run.err;
    // A header that needs no configuration words is still written.
    run = RunTool(dir, {"--db", db, "16F877A", "--osc", "20"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "DEFINE OSC 20\n");
}

#ifndef _WIN32
// What stands at the database's path is opened without waiting and read
// only when it is a regular file of a sane size: a FIFO no longer holds the
// tool in its open, /dev/zero no longer makes it grow without end, a sparse
// gigabyte no longer lists nothing with status 0.
TEST_F(PinforgeHeaderCli, ADatabaseThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    const std::string fifo = (dir.path() / "fifo.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = dir.write("sparse.txt", "");
    fs::resize_file(sparse, std::uint64_t(1) << 30);
    for (const auto& [path, says] : std::vector<std::pair<std::string, std::string>>{
             {fifo, "is not a regular file"},
             {"/dev/zero", "is not a regular file"},
             {sparse, "holds 1073741824 bytes, more than the 67108864 bytes"},
             {dir.write("long.txt", std::string(5000, 'x')), "line 1: the line is longer than 4096 bytes"}}) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--db", path, "--list"},
                                                     std::vector<std::string>{"--db", path, "16F877A"}}) {
            const ToolRun run = RunTool(dir, args);
            EXPECT_EQ(run.status, 2) << path;
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
        }
    }
}
#endif

TEST_F(PinforgeHeaderCli, HelpDocumentsEveryChoiceWithAnExample) {
    const ToolRun run = RunTool(dir, {"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--db",         "--list",      "--info",       "--osc",         "--bootloader",      "--pullups",
          "--latches",    "--port",      "--pin",        "--all-digital", "--comparators-off", "--adc",
          "--adc-bits",   "--adc-clock", "--adc-sample", "--analog",      "--adc-config",      "--channel",
          "--clock-code", "--adc-on",    "--justify",    "--no-merge",    "--config",          "--config-list"}) {
        // The option's entry runs from its name at the start of a line to
        // the next entry or group.
        const std::string name = std::string("\n  ") + option + " ";
        const auto start = run.out.find(name);
        ASSERT_NE(start, std::string::npos) << option;
        auto end = run.out.find("\n  -", start + 1);
        end = std::min(end, run.out.find("\n\n", start + 1));
        EXPECT_NE(run.out.substr(start, end - start).find("Example"), std::string::npos) << option;
    }
    EXPECT_NE(run.out.find("exit status is 2"), std::string::npos);
}

// A pin, a port or a setting is one control of the window; given twice, the
// later one would silently undo the earlier. A choice of one value given
// twice still takes the last (--osc 8 --osc 20 above).
TEST_F(PinforgeHeaderCli, AnItemGivenTwiceIsRefusedNamingBothOptions) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--pin", "PORTB.0=in", "--pin", "PORTB.1=in", "--pin", "portb.0=out"},
         "--pin portb.0=out: PORTB.0 is given twice (first as --pin PORTB.0=in)"},
        {{"--config", "FOSC=HS", "--config", "FOSC=XT"},
         "--config FOSC=XT: FOSC is given twice (first as --config FOSC=HS)"},
        {{"--port", "PORTB=out", "--port", "PORTB=in"}, "--port PORTB=in: PORTB is given twice (first as --port PORTB=out)"},
        {{"--pullups", "PORTB=enabled", "--pullups", "PORTB=disabled"},
         "--pullups PORTB=disabled: PORTB is given twice (first as --pullups PORTB=enabled)"},
    };
    for (const auto& [choices, message] : cases) {
        std::vector<std::string> args = {"--db", db, "16F877A"};
        args.insert(args.end(), choices.begin(), choices.end());
        const ToolRun run = RunTool(dir, args);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "pinforge-header: " + message + "\n");
    }
    // The same pin in a port and on its own is the pin overriding the port.
    EXPECT_EQ(RunTool(dir, {"--db", db, "16F877A", "--port", "PORTB=out", "--pin", "PORTB.0=in"}).status, 0);
}

// What the user typed comes back in a message cut to a sensible length, and
// a number too large for its field is out of range, not "not a number".
TEST_F(PinforgeHeaderCli, LongAndHugeValuesAreEchoedShortAndCalledOutOfRange) {
#ifdef _WIN32
    // Windows' command line through cmd holds at most 8191 characters.
    const std::string name(4 * 1024, 'X');
#else
    const std::string name(100 * 1024, 'X');
#endif
    ToolRun run = RunTool(dir, {"--db", db, name});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("pinforge-header: unknown chip " + std::string(kEchoLength, 'X') + "...; ", 0), 0u);
    EXPECT_LT(run.err.size(), 400u);
    // The command line's own refusals (a word it does not expect) are cut too.
    run = RunTool(dir, {"--db", db, "16F877A", name});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("XXXX..."), std::string::npos) << run.err.substr(0, 200);
    EXPECT_LT(run.err.size(), 400u);
    run = RunTool(dir, {"16F877A", "--serial", "99999999999999999999"});  // the bundled database
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "pinforge-header: --serial 99999999999999999999: the rate 99999999999999999999 is out of "
                       "range; give bits per second, as 9600\n");
}

TEST_F(PinforgeHeaderCli, ErrorsGoToStandardErrorWithStatusTwoAndNothingOnStandardOutput) {
    const std::string missing = (dir.path() / "nowhere" / kDatabaseFileName).string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--db", db, "16F9"}, "unknown chip 16F9"},
        {{"--db", missing, "16F877A"}, "cannot read the chip database"},
        {{"--db", missing, "--list"}, "cannot read the chip database"},
        {{"--db", db, "--info", "18F452"}, "unknown chip 18F452"},
        {{"--db", db, "16F877A", "--pullups", "PORTA=enabled"}, "no PORTA pull-up control; it offers PORTB"},
        {{"--db", db, "16F877A", "--pin", "PORTC.0=in"}, "no port PORTC"},
        {{"--db", db, "16F628", "--adc", "defines"}, "no ADC page"},
        {{"--db", db, "16F877A", "--adc", "registers", "--all-digital"}, "cannot be combined"},
        {{"--db", db, "16F877A", "--frobnicate"}, "--frobnicate"},
        {{"--db", db, "16F877A", "--osc"}, "--osc"},
        {{"--db", db, "16F877A", "--pin", "PORTB.0=in", "PORTB.1=in"}, "PORTB.1=in"},
        {{"--db", db, "--list", "--osc", "20"}, "give CHIP"},
        {{"--db", db, "--list", "16F877A"}, "one of CHIP, --list and --info"},
        {{"--db", db}, "give CHIP, --setup FILE, --list or --info CHIP"},
    };
    for (const auto& [args, said] : cases) {
        const ToolRun run = RunTool(dir, args);
        EXPECT_EQ(run.status, 2) << said;
        EXPECT_EQ(run.out, "") << said;
        EXPECT_EQ(run.err.rfind("pinforge-header: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    }
}

}  // namespace test_pinforge_header_cli
