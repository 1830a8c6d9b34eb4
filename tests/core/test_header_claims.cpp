// The header with pins claimed by a peripheral, as pinforge-header writes
// it: a serial port's pins digital and set as its family asks, whatever the
// converter's set-up; a crystal's pins never driven, whatever the Ports page
// says; and the conflicts warned.

#include <algorithm>

#include "core/commands/chip_commands.h"

#include "build_paths.h"
#include "test_support.h"

using namespace pinforge;

namespace test_header_claims {

using Lines = std::vector<std::string>;

CommandResult Header(const std::string& chip, const HeaderChoices& choices) {
    CommandResult result = HeaderForChoices(test::BundledDatabase(), chip, choices);
    EXPECT_FALSE(result.error) << chip << ": " << result.error.value_or("");
    return result;
}

bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines that name `target` ("TRISA", "PORTA.6", "ANSELC").
Lines LinesOf(const Lines& lines, const std::string& target) {
    Lines found;
    for (const auto& line : lines)
        if (line.rfind(target + " ", 0) == 0 || line.rfind(target + ".", 0) == 0) found.push_back(line);
    return found;
}

// pinforge-header 18F46K22 --osc 16 --serial 1:9600 left RC7 analog, as
// ANSELC resets: the port never received.
TEST(HeaderClaims, ASerialPortsPinsAreDigitalWhateverTheConverter) {
    HeaderChoices choices;
    choices.osc = "16";
    choices.serial = {"1:9600"};
    const CommandResult plain = Header("18F46K22", choices);
    EXPECT_TRUE(Has(plain.lines, "ANSELC.7 = 0"));
    EXPECT_TRUE(Has(plain.lines, "ANSELC.6 = 0"));
    EXPECT_EQ(LinesOf(plain.lines, "TRISC"), (Lines{"TRISC.7 = %1", "TRISC.6 = %1"}));
    EXPECT_TRUE(LinesOf(plain.lines, "ANSELD").empty()) << "the second port is not configured";
    EXPECT_TRUE(plain.warnings.empty());

    // "All Analog Ports to Digital" clears ANSELC whole: no line of its own.
    choices.allDigital = true;
    const CommandResult digital = Header("18F46K22", choices);
    EXPECT_FALSE(Has(digital.lines, "ANSELC.7 = 0"));
    EXPECT_TRUE(Has(digital.lines, "ANSELC = 0"));

    // 16F887's RX has no analog select, but its pins' directions are written;
    // on 18F1220 RX is AN6, whose ADCON1 bit is 1 for digital.
    HeaderChoices serial;
    serial.serial = {"9600"};
    EXPECT_EQ(LinesOf(Header("16F887", serial).lines, "TRISC"), (Lines{"TRISC.7 = %1", "TRISC.6 = %1"}));
    const Lines pic1220 = Header("18F1220", serial).lines;
    EXPECT_TRUE(Has(pic1220, "ADCON1.6 = 1"));
    EXPECT_TRUE(Has(pic1220, "ADCON1.5 = 1"));
    // Its EUSART drives TX: an output whose latch idles high.
    EXPECT_EQ(LinesOf(pic1220, "PORTB"), (Lines{"PORTB.1 = %1"}));
    EXPECT_EQ(LinesOf(pic1220, "TRISB"), (Lines{"TRISB.4 = %1", "TRISB.1 = %0"}));
}

// A configuration code that makes the receive pin analog gets its digit
// replaced, so that the register's lines and their merge agree.
TEST(HeaderClaims, TheConvertersOwnLineForAClaimedPinTurnsDigital) {
    HeaderChoices choices;
    choices.serial = {"9600"};
    choices.adc = "registers";
    choices.adcConfig = "0000000";
    const Lines lines = Header("18F1220", choices).lines;
    EXPECT_FALSE(Has(lines, "ADCON1.6 = 0"));
    EXPECT_TRUE(Has(lines, "ADCON1 = %01100000")) << "merged: AN6 and AN5 digital, the others analog";
}

// pinforge-header 16F628A --osc 20 --config FOSC=HS --port PORTA=out wrote
// RA6 and RA7 as outputs with the crystal on them, without a word.
TEST(HeaderClaims, ACrystalsPinsAreNeverDriven) {
    HeaderChoices choices;
    choices.osc = "20";
    choices.config = true;
    choices.configSettings = {"FOSC=HS", "MCLRE=OFF"};
    choices.ports = {"PORTA=out"};
    const CommandResult whole = Header("16F628A", choices);
    // RA7 and RA6 stay inputs (RA5 is input only).
    EXPECT_EQ(LinesOf(whole.lines, "TRISA"), (Lines{"TRISA = %11100000"}));
    ASSERT_EQ(whole.warnings.size(), 2u);
    EXPECT_NE(whole.warnings[0].find("RA6 as an output, but it is the HS crystal (OSC2) pin"), std::string::npos);
    EXPECT_NE(whole.warnings[1].find("RA7 as an output, but it is the HS crystal (OSC1) pin"), std::string::npos);

    // One pin at a time: no line at all for the crystal's.
    choices.ports.clear();
    choices.pins = {"PORTA.7=out", "PORTA.0=out"};
    const CommandResult single = Header("16F628A", choices);
    EXPECT_EQ(LinesOf(single.lines, "TRISA"), (Lines{"TRISA.0 = %0"}));
    EXPECT_EQ(LinesOf(single.lines, "PORTA"), (Lines{"PORTA.0 = %0"}));

    // The internal oscillator with I/O on both pins claims neither.
    choices.configSettings = {"FOSC=INTOSCIO", "MCLRE=OFF"};
    EXPECT_EQ(LinesOf(Header("16F628A", choices).lines, "TRISA"), (Lines{"TRISA.7 = %0", "TRISA.0 = %0"}));
}

// The tool reads the pin data only for choices that claim a pin; a header
// without them is as before.
TEST(HeaderClaims, APlainHeaderClaimsNothing) {
    HeaderChoices choices;
    choices.osc = "20";
    choices.ports = {"PORTA=out"};
    EXPECT_EQ(LinesOf(Header("16F628A", choices).lines, "TRISA"), (Lines{"TRISA = %00100000"}))
        << "without the Config page RA6 and RA7 are the user's; RA5 is input only";
}

// A pin data file that cannot be read leaves the header without claims and
// says why, with the file and line.
TEST(HeaderClaims, WithoutPinDataTheHeaderSaysNoPinIsClaimed) {
    pinforge::test::TempDir dir;
    std::filesystem::copy_file(test::BundledDatabase(), dir.path() / "Pinforge_CONFIGs.txt");
    const std::string database = (dir.path() / "Pinforge_CONFIGs.txt").string();
    dir.write("Pinforge_Pins.txt", "# pins\r\nCHIPS:\tmany\r\n");
    HeaderChoices choices;
    choices.osc = "16";
    choices.serial = {"1:9600"};
    const CommandResult broken = HeaderForChoices(database, "18F46K22", choices);
    ASSERT_FALSE(broken.error) << *broken.error;
    EXPECT_TRUE(LinesOf(broken.lines, "ANSELC").empty());
    ASSERT_EQ(broken.warnings.size(), 1u);
    EXPECT_NE(broken.warnings[0].find("no pin is claimed"), std::string::npos);
    EXPECT_NE(broken.warnings[0].find("Pinforge_Pins.txt:2: expected CHIPS:"), std::string::npos) << broken.warnings[0];

    std::filesystem::remove(dir.path() / "Pinforge_Pins.txt");
    const CommandResult missing = HeaderForChoices(database, "18F46K22", choices);
    ASSERT_EQ(missing.warnings.size(), 1u);
    EXPECT_NE(missing.warnings[0].find("Pinforge_Pins.txt"), std::string::npos);
    // Choices that claim nothing need no pin data and say nothing of it.
    EXPECT_TRUE(HeaderForChoices(database, "18F46K22", HeaderChoices{}).warnings.empty());
}

}  // namespace test_header_claims
