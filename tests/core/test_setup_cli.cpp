// pinforge-header and set-up files: --save-setup writes the file the window
// saves, --setup writes the header the window writes after opening it, and
// choices given as well apply on top.

#include <filesystem>

#include "core/setup/setup_state.h"
#include "test_support.h"
#include "tool_runner.h"

using namespace pinforge;
using namespace pinforge::test;
namespace fs = std::filesystem;

namespace {

class SetupCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(ToolPath())) << "build pinforge-header first"; }

    ToolRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--db", PINFORGE_BUNDLED_DATABASE});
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
              "pinforge-setup 1\nchip 16F877A\nosc 20\npullups PORTB = enabled\n"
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

TEST_F(SetupCli, RefusalsGoToStandardErrorWithStatusTwoAndLeaveFilesAlone) {
    const std::string bad = dir.write("bad.txt", "pinforge-setup 1\nchip 16F877A\npin PORTB.9 = in\nend\n");
    const std::string good = dir.write("good.txt", "pinforge-setup 1\nchip 16F877A\nend\n");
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
    EXPECT_EQ(ReadBytes(good), "pinforge-setup 1\nchip 16F877A\nend\n");
    EXPECT_FALSE(fs::exists(File("x.txt")));
}

}  // namespace
