// pinforge-header and set-up files: --save-setup writes the file the window
// saves, --setup writes the header the window writes after opening it, and
// choices given as well apply on top.

#include <filesystem>

#include "core/chip/chip_database.h"
#include "core/setup/setup_file.h"
#include "core/choices/choice_table.h"
#include "core/setup/setup_state.h"
#include "build_paths.h"
#include "random_setup.h"
#include "test_support.h"
#include "tool_runner.h"

using namespace pinforge;
using namespace pinforge::test;
namespace fs = std::filesystem;

namespace test_setup_cli {

class SetupCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(ToolPath())) << "build pinforge-header first"; }

    ToolRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--db", BundledDatabase()});
        return RunTool(dir, args);
    }
    std::string File(const char* name) const { return (dir.path() / name).string(); }

    TempDir dir;
};

TEST_F(SetupCli, SavedFileOpensToTheSameHeaderAndChoicesApplyOnTop) {
    const std::vector<std::string> choices = {"--osc", "20", "--pullups", "PORTB=enabled", "--port", "PORTB=out",
                                              "--pin", "PORTB.0=in", "--adc", "defines", "--adc-bits", "10"};
    std::vector<std::string> direct = {"16F877A"};
    direct.insert(direct.end(), choices.begin(), choices.end());
    const ToolRun header = Run(direct);
    ASSERT_EQ(header.status, 0) << header.err;

    direct.insert(direct.end(), {"--save-setup", File("board.txt")});
    const ToolRun save = Run(direct);
    EXPECT_EQ(save.status, 0) << save.err;
    EXPECT_EQ(save.out, "");  // the file, and no header unless asked
    EXPECT_EQ(ReadBytes(File("board.txt")),
              "pinforge-setup 2\nchip 16F877A\nosc 20\npullups PORTB = enabled\n"
              "pin PORTB.0 = in,low\npin PORTB.1 = out,low\npin PORTB.2 = out,low\npin PORTB.3 = out,low\n"
              "pin PORTB.4 = out,low\npin PORTB.5 = out,low\npin PORTB.6 = out,low\npin PORTB.7 = out,low\n"
              "adc defines\nadc-bits 10\nend\n");

    const ToolRun opened = Run({"--setup", File("board.txt")});
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, header.out);

    // On top: the style the file chose holds for --adc-clock, and a whole
    // port given now overrides the file's pins.
    const ToolRun onTop =
        Run({"--setup", File("board.txt"), "--adc-clock", "011", "--port", "PORTB=in,high", "--bootloader"});
    EXPECT_EQ(onTop.status, 0) << onTop.err;
    EXPECT_EQ(onTop.out,
              "DEFINE OSC 20\nDEFINE LOADER_USED 1\nOPTION_REG.7 = 0\nDEFINE ADC_BITS 10\nDEFINE ADC_CLOCK 3\n"
              "DEFINE ADC_SAMPLEUS 50\nPORTB = %11111111\nTRISB = %11111111\n");

    // A file edited by a script: read one, write another, header as well.
    const ToolRun both =
        Run({"--setup", File("board.txt"), "--no-merge", "--adc", "registers", "--save-setup", File("b2.txt"), "--header"});
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_NE(both.out, "");
    EXPECT_NE(ReadBytes(File("b2.txt")).find("adc registers\nno-merge\nend\n"), std::string::npos);
}

// The tool's options for the choices: each key with "--" before it, the
// values as the file writes them without the blanks around "=", and the
// Config page's settings last, since --config takes the values up to the end.
std::vector<std::string> ToolOptions(const HeaderChoices& choices) {
    std::vector<std::string> args;
    auto value = [](std::string text) {
        for (std::size_t at; (at = text.find(" = ")) != std::string::npos;) text.replace(at, 3, "=");
        return text;
    };
    for (const Choice& key : Choices()) {
        const std::string option = std::string("--") + key.key;
        if (option == "--config" || option == "--config-setting") continue;
        if (key.flag && choices.*key.flag) args.push_back(option);
        if (key.value && choices.*key.value) args.insert(args.end(), {option, value(*(choices.*key.value))});
        if (key.list)
            for (const auto& each : choices.*key.list) args.insert(args.end(), {option, value(each)});
    }
    if (choices.config || !choices.configSettings.empty()) {
        args.push_back("--config");
        for (const auto& each : choices.configSettings) args.push_back(value(each));
    }
    return args;
}

// A random set-up on every tenth chip, given to the tool as options: the
// header and warnings of those options, of --save-setup with --header, and
// of --setup on the saved file are the same, and the file is the one the
// core saves for the same choices.
TEST_F(SetupCli, RandomSetUpsOfASampleOfChipsComeBackThroughTheTool) {
    const ChipList list = LoadChipList(BundledDatabase());
    ASSERT_FALSE(list.error) << *list.error;
    int chips = 0;
    for (std::size_t i = 0; i < list.names.size(); i += 10, ++chips) {
        const std::string& chip = list.names[i];
        setup::SetupState state;
        setup::FreshState(BundledDatabase(), chip, state);
        ASSERT_FALSE(state.error) << *state.error;
        HeaderChoices choices = RandomSetup(SetupSeed(chip, 1000), state.offer, state.selected.profile, state.options);
        // Every --config ticks "Write Configuration".
        choices.config = choices.config || !choices.configSettings.empty();
        ASSERT_FALSE(ApplyHeaderChoices(choices, state.offer, state.selected.profile, state.options,
                                        state.selected.ports));
        const std::string expectedFile = setup::SetupTextFor(state);
        SCOPED_TRACE(chip + "\n" + expectedFile);

        std::vector<std::string> args = {chip};
        const std::vector<std::string> options = ToolOptions(choices);
        args.insert(args.end(), options.begin(), options.end());
        const ToolRun direct = Run(args);
        ASSERT_EQ(direct.status, 0) << direct.err;
        args.insert(args.begin() + 1, {"--save-setup", File("board.txt"), "--header"});
        const ToolRun saved = Run(args);
        EXPECT_EQ(saved.status, 0) << saved.err;
        EXPECT_EQ(ReadBytes(File("board.txt")), expectedFile);
        const ToolRun opened = Run({"--setup", File("board.txt")});
        EXPECT_EQ(opened.status, 0) << opened.err;
        for (const ToolRun* run : {&saved, &opened}) {
            EXPECT_EQ(run->out, direct.out);
            EXPECT_EQ(run->err, direct.err);
        }
    }
    EXPECT_GE(chips, 60);
}

// The converter and "All Comparator Ports to Digital" together: the file
// keeps both, so AN0 stays analog after opening.
TEST_F(SetupCli, TheConverterIsSavedTogetherWithTheComparatorsOff) {
    const ToolRun save = Run({"12F675", "--osc", "4", "--internal", "--adc", "registers", "--analog", "AN0",
                              "--comparators-off", "--save-setup", File("board.txt"), "--header"});
    ASSERT_EQ(save.status, 0) << save.err;
    EXPECT_EQ(ReadBytes(File("board.txt")),
              "pinforge-setup 2\nchip 12F675\nosc 4\ninternal\ncomparators-off\nadc registers\nanalog AN0\nend\n");
    EXPECT_EQ(save.out, "DEFINE OSC 4\nDEFINE OSCCAL_1K 1\nCMCON = 7\nANSEL = %00000001\n");
    EXPECT_EQ(Run({"--setup", File("board.txt")}).out, save.out);
}

// Warnings go with every header the tool writes: from options, from a set-up
// file, and beside a file saved with --header.
TEST_F(SetupCli, EveryPathThatWritesAHeaderGivesItsWarnings) {
    struct Case {
        std::vector<std::string> choices;
        std::string warnings;
    };
    const std::vector<Case> cases = {
        {{"16F628A", "--osc", "64"},
         "pinforge-header: warning: 64 MHz is above the 16F628A's Max Speed of 20 MHz; the header is written as "
         "chosen\n"},
        {{"16F877A", "--osc", "20", "--config", "FOSC=XT"},
         "pinforge-header: warning: FOSC = XT is for crystals of 100 kHz to 4 MHz, but \"Oscillator Speed\" is "
         "20 MHz: HS is meant for it.\n"},
        {{"12F615", "--osc", "8", "--internal", "--config", "IOSCFS=4MHZ"},
         "pinforge-header: warning: IOSCFS = 4MHZ (4 MHz) does not run the internal oscillator at 8 MHz: choose "
         "IOSCFS = 8MHZ\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices.front());
        const ToolRun direct = Run(c.choices);
        EXPECT_EQ(direct.status, 0);
        EXPECT_EQ(direct.err, c.warnings);
        std::vector<std::string> save = c.choices;
        save.insert(save.begin() + 1, {"--save-setup", File("board.txt"), "--header"});
        const ToolRun saved = Run(save);
        const ToolRun opened = Run({"--setup", File("board.txt")});
        for (const ToolRun* run : {&saved, &opened}) {
            EXPECT_EQ(run->status, 0);
            EXPECT_EQ(run->out, direct.out);
            EXPECT_EQ(run->err, c.warnings);
        }
        // A file saved without --header writes no header, so no warning either.
        save.erase(save.begin() + 3);
        EXPECT_EQ(Run(save).err, "");
    }
}

TEST_F(SetupCli, RefusalsGoToStandardErrorWithStatusTwoAndLeaveFilesAlone) {
    const std::string bad = dir.write("bad.txt", "pinforge-setup 2\nchip 16F877A\npin PORTB.9 = in\nend\n");
    const std::string good = dir.write("good.txt", "pinforge-setup 2\nchip 16F877A\nend\n");
#ifdef _WIN32
    const std::string throughAFile = "No such file or directory";  // Windows calls a file in the path missing
#else
    const std::string throughAFile = "Not a directory";
#endif
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--setup", bad},
         bad + ", line 3: pin PORTB.9 = in: the 16F877A has no pin PORTB.9; PORTB offers PORTB.0, PORTB.1, "
               "PORTB.2, PORTB.3, PORTB.4, PORTB.5, PORTB.6, PORTB.7"},
        {{"--setup", File("none.txt")}, "Cannot open " + File("none.txt") + ": No such file or directory"},
        {{"--setup", good, "16F877A"}, "--setup names the chip: give it without CHIP, --list or --info"},
        {{"16F877A", "--header"}, "--header goes with --save-setup"},
        {{"--list", "--save-setup", File("x.txt")}, "the choices apply only to a header: give CHIP, not --list or --info"},
        {{"--setup", good, "--osc", "7"}, "--osc 7: \"Oscillator Speed\" offers 3.58, 4, 8, 10, 12, 16, 20, 24, 25, "
                                          "32, 33, 40, 48, 64 (MHz)"},
        {{"--setup", good, "--save-setup", good + "/x.txt"},
         "Cannot create a file in " + good + ": " + throughAFile},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "pinforge-header: " + c.message + "\n");
    }
    EXPECT_EQ(ReadBytes(good), "pinforge-setup 2\nchip 16F877A\nend\n");
    EXPECT_FALSE(fs::exists(File("x.txt")));
}

}  // namespace test_setup_cli
