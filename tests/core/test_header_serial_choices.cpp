// The command line's --serial choices: which page each sets up, and the
// refusals that say what the chip offers or which rates work.

#include "core/choices/header_choices.h"
#include "core/commands/chip_commands.h"

#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;
using Lines = std::vector<std::string>;

namespace test_header_serial_choices {

// A record in the database's form, with the register lines given by blanks.
std::string Record(const std::string& name, const std::vector<std::string>& body) {
    std::string text = "PIC_NAME:\t" + name +
                       "\r\nMAX_MHZ:\t40\r\nCODE_SPACE:\t7168\r\nEEPROM_BYTES:\t256\r\nRAM_BYTES:\t368\r\n"
                       "I/O_PINS:\t8\r\nADC_PINS:\t0\r\nADC_BITS:\t0\r\nCOMPARATORS:\t0\r\nHARDWARE_PWM:\t0\r\n";
    for (const auto& line : body) {
        std::string tabbed;
        for (char c : line) tabbed += c == ' ' ? '\t' : c;
        text += tabbed + "\t\r\n";
    }
    return text + "<END>\r\n\r\n";
}

const std::string kPortB = "PORTB: RB7 RB6 RB5 RB4 RB3 RB2 RB1 RB0";

// A plain USART (after p16f877a.inc), two EUSARTs (after p18f46k22.inc once
// each register has one name), and no serial port at all.
const std::string kOnePort = Record("16F877A", {kPortB, "TXSTA: CSRC TX9 TXEN SYNC - BRGH TRMT TX9D",
                                                "RCSTA: SPEN RX9 SREN CREN ADDEN FERR OERR RX9D"});
const std::string kTwoPorts = Record("18F46K22", {
    kPortB,
    "TXSTA1: CSRC TX9 TXEN SYNC SENDB BRGH TRMT TX9D",
    "RCSTA1: SPEN RX9 SREN CREN ADDEN FERR OERR RX9D",
    "BAUDCON1: ABDOVF RCIDL DTRXP CKTXP BRG16 - WUE ABDEN",
    "SPBRGH1: - - - - - - - -",
    "TXSTA2: CSRC TX9 TXEN SYNC SENDB BRGH TRMT TX9D",
    "RCSTA2: SPEN RX9 SREN CREN ADDEN FERR OERR RX9D",
    "BAUDCON2: ABDOVF RCIDL DTRXP CKTXP BRG16 - WUE ABDEN",
    "SPBRGH2: - - - - - - - -"});
const std::string kNoPort = Record("16F84A", {kPortB});

class SerialChoices : public ::testing::Test {
protected:
    TempDir dir;
    std::string db = dir.write(kDatabaseFileName, kOnePort + kTwoPorts + kNoPort);

    CommandResult Run(const std::string& chip, std::optional<std::string> osc, std::vector<std::string> serial) {
        HeaderChoices choices;
        choices.osc = std::move(osc);
        choices.serial = std::move(serial);
        return HeaderForChoices(db, chip, choices);
    }
};

TEST_F(SerialChoices, EachPortItsPage) {
    auto one = Run("16F877A", "20", {"9600,clear-overrun"});
    ASSERT_FALSE(one.error) << *one.error;
    EXPECT_EQ(one.lines, (Lines{"DEFINE OSC 20", "DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24",
                                "DEFINE HSER_BAUD 9600", "DEFINE HSER_SPBRG 129", "DEFINE HSER_CLROERR 1"}));

    // 16 MHz: 115200 takes the 16-bit divisor (n = 34, -0.79 %), and so does
    // 9600 (n = 416, -0.08 %, where the 8-bit n = 103 is +0.16 %), here for
    // a sender of 9 bits.
    auto two = Run("18F46K22", "16", {"2:9600,tx-only,9bit", "1:115200"});
    ASSERT_FALSE(two.error) << *two.error;
    EXPECT_EQ(two.lines, (Lines{"DEFINE OSC 16", "DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24",
                                "DEFINE HSER_BAUD 115200", "DEFINE HSER_SPBRG 34", "BAUDCON1.3 = 1", "SPBRGH1 = 0",
                                "DEFINE HSER2_RCSTA 0x80", "DEFINE HSER2_TXSTA 0x64", "DEFINE HSER2_BAUD 9600",
                                "DEFINE HSER2_SPBRG 160", "BAUDCON2.3 = 1", "SPBRGH2 = 1"}));
}

TEST_F(SerialChoices, RefusedWithWhatWorks) {
    struct Case {
        const char* chip;
        std::optional<std::string> osc;
        const char* serial;
        const char* message;
    };
    const Case cases[] = {
        {"16F84A", std::nullopt, "9600", "--serial 9600: the 16F84A has no hardware serial port"},
        {"16F877A", std::nullopt, "2:9600", "--serial 2:9600: the 16F877A has one serial port; give 1: or no port"},
        {"18F46K22", std::nullopt, "3:9600", "--serial 3:9600: the port is 1 or 2, as 2:9600"},
        {"16F877A", std::nullopt, "fast",
         "--serial fast: give the baud rate in bits per second, as 9600 or 2:19200,9bit"},
        {"16F877A", std::nullopt, "9600,even",
         "--serial 9600,even: after the rate come 9bit, tx-only or rx-only, and clear-overrun"},
        {"16F877A", std::nullopt, "9600,tx-only,rx-only", "--serial 9600,tx-only,rx-only: give tx-only or rx-only, not both"},
        {"16F877A", std::nullopt, "115200",
         "--serial 115200: no divisor reaches 115200 baud within 2 % at 4 MHz (closest: 125000 baud, +8.51 %); "
         "the nearest rates that do: 19200; 4 MHz is PBP's default clock, --osc gives another"},
        {"16F877A", "20", "300",
         "--serial 300: no divisor reaches 300 baud within 2 % at 20 MHz (closest: 1221 baud, +306.90 %); "
         "the nearest rates that do: 1200"},
    };
    for (const Case& c : cases) {
        const CommandResult result = Run(c.chip, c.osc, {c.serial});
        EXPECT_TRUE(result.lines.empty()) << c.serial;
        EXPECT_EQ(result.error.value_or("(accepted)"), c.message);
    }
    const CommandResult twice = Run("18F46K22", std::nullopt, {"9600", "1:2400"});
    EXPECT_EQ(twice.error.value_or("(accepted)"), "--serial 1:2400: the USART1 page (the first port) is given twice");
}

}  // namespace test_header_serial_choices
