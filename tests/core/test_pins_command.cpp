// pinforge-header --pins: a chip's pins, one a line for scripts, with what
// each does under the choices; refused with the file and line where the pin
// data cannot be read.

#include <filesystem>

#include "core/chip/chip_database.h"
#include "build_paths.h"
#include "test_support.h"
#include "tool_runner.h"

using namespace pinforge::test;
namespace fs = std::filesystem;

namespace test_pins_command {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The line of pin `number`, or empty.
std::string PinLine(const std::vector<std::string>& lines, const std::string& number) {
    for (const auto& line : lines)
        if (line.rfind(number + "\t", 0) == 0) return line;
    return {};
}

class PinsCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(ToolPath())) << "build pinforge-header first: " << ToolPath(); }
    TempDir dir;
};

TEST_F(PinsCommand, EachPinWithItsNumberFunctionsAndUse) {
    const ToolRun run = RunTool(dir, {"--db", BundledDatabase(), "--pins", "18F46K22", "--osc", "16",
                                      "--serial", "1:9600", "--pin", "PORTB.5=out"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto lines = LinesOf(run.out);
    // 18F46K22's data has the 44-pin TQFP alone: pin 1 is RC7.
    ASSERT_EQ(lines.size(), 44u - 0u) << run.out;
    EXPECT_EQ(lines[0], "1\tRC7\tRC7/RX1/DT1/AN19\tserial receive (USART1)");
    EXPECT_EQ(PinLine(lines, "44"), "44\tRC6\tRC6/TX1/CK1/AN18\tserial transmit (USART1)");
    EXPECT_EQ(PinLine(lines, "15"), "15\tRB5\tRB5/AN13/CCP3/IOC/P3A/T3CKI\tdigital output");
    EXPECT_EQ(PinLine(lines, "19"), "19\tRA0\tRA0/AN0/C12IN0-\tanalog AN0");
    EXPECT_EQ(PinLine(lines, "7"), "7\tVDD\tVDD\tpower (VDD)");

    // The dual-in-line package is the default; --package picks another.
    const ToolRun dip = RunTool(dir, {"--db", BundledDatabase(), "--pins", "16f877a"});
    ASSERT_EQ(dip.status, 0) << dip.err;
    EXPECT_EQ(LinesOf(dip.out).size(), 40u);
    EXPECT_EQ(PinLine(LinesOf(dip.out), "1"), "1\tMCLR\tMCLR/VPP\tMCLR (reset input)");
    const ToolRun tqfp = RunTool(dir, {"--db", BundledDatabase(), "--pins", "16F877A", "--package", "44-pin tqfp"});
    ASSERT_EQ(tqfp.status, 0) << tqfp.err;
    EXPECT_EQ(PinLine(LinesOf(tqfp.out), "1"), "1\tRC7\tRC7/DT/RX\tunused");

    // A crystal's pins on a chip without package data: no numbers.
    const ToolRun bare = RunTool(dir, {"--db", BundledDatabase(), "--pins", "16F1827"});
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(LinesOf(bare.out).front(), "-\tRA0\tRA0\tanalog");
}

TEST_F(PinsCommand, RefusalsSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--pins", "16F877A", "--package", "8-pin DIP"},
         "--package 8-pin DIP: the 16F877A comes in 40-pin PDIP or 44-pin TQFP"},
        {{"--package", "40-pin PDIP", "16F877A"}, "--package goes with --pins CHIP"},
        {{"--pins", "16F877A", "--list"}, "--pins CHIP goes without"},
        {{"--pins", "16F877A", "--serial", "3:9600"}, "--serial 3:9600"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--db", BundledDatabase()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = RunTool(dir, args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }

    // Without readable pin data: --pins and a pin name in --analog are
    // refused with the file and line; a channel still works.
    fs::copy_file(BundledDatabase(), dir.path() / pinforge::kDatabaseFileName);
    const std::string db = (dir.path() / pinforge::kDatabaseFileName).string();
    dir.write("Pinforge_Pins.txt", "CHIPS:\t1\r\nPIC_NAME:\t16F887\r\nPIN:\tRA0\r\n");
    const ToolRun pins = RunTool(dir, {"--db", db, "--pins", "16F887"});
    EXPECT_EQ(pins.status, 2);
    EXPECT_NE(pins.err.find("cannot read the pin data: "), std::string::npos) << pins.err;
    EXPECT_NE(pins.err.find("Pinforge_Pins.txt:3: a PIN: line is"), std::string::npos) << pins.err;
    const ToolRun pin = RunTool(dir, {"--db", db, "16F887", "--adc", "registers", "--analog", "RA0"});
    EXPECT_EQ(pin.status, 2);
    EXPECT_NE(pin.err.find("since the pin data cannot be read (" + (dir.path() / "Pinforge_Pins.txt").string() + ":3:"),
              std::string::npos)
        << pin.err;
    const ToolRun channel = RunTool(dir, {"--db", db, "16F887", "--adc", "registers", "--analog", "AN0"});
    EXPECT_EQ(channel.status, 0) << channel.err;
}

}  // namespace test_pins_command
