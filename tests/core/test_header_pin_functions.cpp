// Pins held by another function at reset, on chips from the bundled
// database: the Timer0 clock input of the 12-bit cores, the LCD bias pins.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include <gtest/gtest.h>

#include "core/choices/chip_selection.h"
#include "core/chip/pin_functions.h"
#include "build_paths.h"
#include "test_header_support.h"
#include "vendor_include.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_header_pin_functions {

struct Chip {
    ChipProfile profile;
    PortStore ports;
};

Chip Select(const std::string& name) {
    Chip chip;
    EXPECT_TRUE(SelectChip(BundledDatabase(), name, chip.profile, chip.ports).record.found) << name;
    return chip;
}

void Configure(Chip& chip, int port, int pin, bool input) {
    chip.ports.PortConfigure[port][pin] = true;
    chip.ports.PortTris[port][pin] = input;
}

TEST(TimerClockInput, T0csClearedBeforeTheDirectionsWhenItsPinDrives) {
    Chip c = Select("10F200");
    Configure(c, GPIO, 2, false);
    EXPECT_EQ(GenerateHeader(c.profile, c.ports, HeaderOptions{}),
              (Lines{"OPTION_REG.5 = 0", "GPIO.2 = %0", "TRISIO.2 = %0"}));

    c = Select("16F505");
    for (int n = 0; n < 6; ++n) Configure(c, PORTC, n, false);
    EXPECT_EQ(GenerateHeader(c.profile, c.ports, HeaderOptions{}),
              (Lines{"OPTION_REG.5 = 0", "PORTC = %00000000", "TRISC = %00000000"}));
}

TEST(TimerClockInput, NoLineUnlessThePinIsAnOutput) {
    const struct {
        const char* chip;
        int port, pin;
        bool input;
    } rows[] = {
        {"10F200", GPIO, 2, true},    // T0CKI as an input is what the pin is anyway
        {"10F200", GPIO, 1, false},   // another pin
        {"16F505", PORTC, 5, true},
        {"16F505", PORTB, 5, false},  // RB5, not RC5
        {"16F84A", PORTA, 4, false},  // RA4/T0CKI of a 14-bit core: TRIS wins there
        {"16F54", PORTA, 3, false},   // T0CKI has a pin of its own
    };
    for (const auto& row : rows) {
        Chip c = Select(row.chip);
        Configure(c, row.port, row.pin, row.input);
        for (const auto& line : GenerateHeader(c.profile, c.ports, HeaderOptions{}))
            EXPECT_EQ(line.find("OPTION_REG"), std::string::npos) << row.chip << ": " << line;
    }
    // Configured as an output but unticked on the Ports page: nothing.
    Chip c = Select("12F508");
    c.ports.PortTris[GPIO][2] = false;
    EXPECT_TRUE(GenerateHeader(c.profile, c.ports, HeaderOptions{}).empty());
}

// The table's chips against their include files: OPTION_REG's T0CS is bit
// 5, the pin is a port pin, and the chip has no TRIS register in data memory
// (the 12-bit core, where TRIS is an instruction).
TEST(TimerClockInput, TableChipsAreTwelveBitCoresWithThatPin) {
    PINFORGE_SKIP_WITHOUT_INCLUDE_FILES();
    int checked = 0;
    for (const auto& chip : LoadChipList(BundledDatabase()).names) {
        const auto pin = TimerClockInputPin(chip);
        if (!pin) continue;
        ++checked;
        const VendorInclude inc = ReadVendorInclude(chip);
        ASSERT_TRUE(inc.found) << chip;
        const std::string portName = PortName(pin->port);
        const std::string pinName =
            (pin->port == GPIO ? std::string("GP") : "R" + portName.substr(4)) + std::to_string(pin->pin);
        bool t0cs5 = false, hasPin = false, trisRegister = false;
        for (const IncludeEqu& equ : inc.equates) {
            if (equ.registerFile && equ.name.rfind("TRIS", 0) == 0) trisRegister = true;
            if (equ.section == "OPTION_REG" && equ.name == "T0CS" && equ.Hex() == 5) t0cs5 = true;
            if (equ.section == portName && equ.name == pinName && equ.Hex() == pin->pin) hasPin = true;
        }
        EXPECT_TRUE(t0cs5) << chip;
        EXPECT_TRUE(hasPin) << chip << ": " << pinName;
        EXPECT_FALSE(trisRegister) << chip << " has a TRIS register: not a 12-bit core";
        const Chip c = Select(chip);
        ASSERT_TRUE(c.profile.TimerClockPin) << chip;
        EXPECT_EQ(*c.profile.TimerClockPin, *pin) << chip;
    }
    EXPECT_EQ(checked, 21);
}

// Every line of an include file's bit section `reg`: bit name to position.
std::map<std::string, int> SectionBits(const std::string& chip, const std::string& reg) {
    std::map<std::string, int> bits;
    for (const IncludeEqu& equ : ReadVendorInclude(chip).equates)
        if (equ.section == reg && equ.Hex() >= 0) bits.emplace(equ.name, equ.Hex());
    return bits;
}

TEST(LcdBiasPins, VlcdenClearedForAllDigitalOrABiasPin) {
    Chip c = Select("16F913");
    HeaderOptions allDigital;
    allDigital.adcAllAnalog = allDigital.compAllAnalog = true;
    EXPECT_EQ(GenerateHeader(c.profile, c.ports, allDigital), (Lines{"LCDCON.4 = 0", "CMCON0 = 7", "ANSEL = 0"}));

    for (int bias = 0; bias < 3; ++bias) {
        c = Select("16F913");
        Configure(c, PORTC, bias, bias == 1);  // as an input or an output alike
        const Lines lines = GenerateHeader(c.profile, c.ports, HeaderOptions{});
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "LCDCON.4 = 0") << "RC" << bias;
        EXPECT_EQ(lines.size(), 3u) << "RC" << bias;
    }
    // Both at once: one line.
    Configure(c, PORTC, 0, false);
    const Lines both = GenerateHeader(c.profile, c.ports, allDigital);
    EXPECT_EQ(std::count(both.begin(), both.end(), "LCDCON.4 = 0"), 1);
}

TEST(LcdBiasPins, NoLineForOtherPinsOrOtherLcdChips) {
    Chip c = Select("16F917");
    Configure(c, PORTC, 3, false);
    EXPECT_EQ(GenerateHeader(c.profile, c.ports, HeaderOptions{}), (Lines{"PORTC.3 = %0", "TRISC.3 = %0"}));
    // 16F1937 and 18F6490 drive LCDs too, but their LCDCON has no VLCDEN.
    for (const char* chip : {"16F1937", "18F6490"}) {
        c = Select(chip);
        ASSERT_TRUE(c.profile.FindRegister("LCDCON")) << chip;
        for (int n = 0; n < 8; ++n) Configure(c, PORTC, n, false);
        HeaderOptions o;
        o.adcAllAnalog = o.compAllAnalog = true;
        for (const auto& line : GenerateHeader(c.profile, c.ports, o))
            EXPECT_EQ(line.find("LCDCON"), std::string::npos) << chip << ": " << line;
    }
}

// The bias table against the include files: its chips are exactly those
// whose LCDCON has VLCDEN, at bit 4 as the header writes it, and their
// PORTC holds RC0..RC2.
TEST(LcdBiasPins, TableChipsAreTheChipsWithVlcden) {
    PINFORGE_SKIP_WITHOUT_INCLUDE_FILES();
    int withVlcden = 0;
    for (const auto& chip : LoadChipList(BundledDatabase()).names) {
        const auto lcdcon = SectionBits(chip, "LCDCON");
        const bool vlcden = lcdcon.count("VLCDEN") > 0;
        const auto pins = LcdBiasPins(chip);
        EXPECT_EQ(!pins.empty(), vlcden) << chip;
        if (!vlcden) continue;
        ++withVlcden;
        EXPECT_EQ(lcdcon.at("VLCDEN"), 4) << chip;
        const auto portc = SectionBits(chip, "PORTC");
        for (const auto& pin : pins) {
            EXPECT_EQ(pin.port, PORTC) << chip;
            const std::string name = "RC" + std::to_string(pin.pin);
            EXPECT_TRUE(portc.count(name) && portc.at(name) == pin.pin) << chip << ": " << name;
        }
        const Chip c = Select(chip);
        EXPECT_EQ(c.profile.LcdBiasPins, pins) << chip;
    }
    EXPECT_EQ(withVlcden, 5);
}

}  // namespace test_header_pin_functions
