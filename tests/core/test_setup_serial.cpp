// The serial pages' choices in set-up files: saved as the command line's
// --serial values, opened again to the same header and the same file.

#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"
#include "test_setup_support.h"
#include "test_support.h"

using namespace pinforge;
using namespace pinforge::setup;
using pinforge::test::Open;
using pinforge::test::StateWith;

namespace test_setup_serial {

TEST(SetupSerial, EveryPortsChoicesRoundTrip) {
    struct Case {
        const char* chip;
        const char* osc;
        std::vector<std::string> serial;
        const char* lines;  // the file's serial lines
    };
    const Case cases[] = {
        {"16F877A", "20", {"9600,clear-overrun"}, "serial 9600,clear-overrun\n"},
        {"16F1827", "32", {"1:115200,9bit,rx-only"}, "serial 115200,9bit,rx-only\n"},
        {"18F46K22", "16", {"2:2400,tx-only", "19200"}, "serial 1:19200\nserial 2:2400,tx-only\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chip);
        HeaderChoices choices;
        choices.osc = c.osc;
        choices.serial = c.serial;
        const SetupState made = StateWith(c.chip, choices);
        const std::string text = SetupTextFor(made);
        EXPECT_NE(text.find(c.lines), std::string::npos) << text;
        const SetupState opened = Open(text);
        ASSERT_FALSE(opened.error) << *opened.error << "\n" << text;
        EXPECT_EQ(HeaderFor(opened), HeaderFor(made)) << text;
        EXPECT_EQ(SetupTextFor(opened), text);
    }
}

TEST(SetupSerial, APortThatWritesNothingIsLeftOutAndABadRateIsRefusedByLine) {
    // Ticked with a rate the clock cannot reach: the header has nothing for
    // it, so neither has the file.
    SetupState state = StateWith("16F877A", {});
    state.options.serial[UsartPage].configure = true;
    state.options.serial[UsartPage].baudText = "115200";
    EXPECT_EQ(SetupTextFor(state), "pinforge-setup 2\nchip 16F877A\nend\n");

    const SetupState refused = Open("pinforge-setup 2\nchip 16F877A\nosc 4\nserial 115200\nend\n");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->rfind("board.txt, line 4: serial 115200: no divisor reaches 115200 baud", 0), 0u)
        << *refused.error;
}

}  // namespace test_setup_serial
