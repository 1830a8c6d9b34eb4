// Ports section: whole-register and per-bit forms of the port and direction
// lines.

#include <gtest/gtest.h>

#include "test_header_support.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_header_ports {

// Pins given as bit masks, bit n for pin n.
struct PortSetup {
    int port;
    unsigned pins;       // the chip has these pins
    unsigned configure;  // the user ticked these
    unsigned input;      // PortTris set
    unsigned high;       // PortInitState set
};

Lines PortLines(std::initializer_list<PortSetup> setups) {
    ChipProfile profile;
    PortStore store;
    for (const auto& s : setups) {
        store.PortConfigure[s.port][kPortPresentFlag] = true;
        for (int n = 0; n < 8; ++n) {
            profile.PortPins[s.port][n] = s.pins >> n & 1;
            store.PortConfigure[s.port][n] = s.configure >> n & 1;
            store.PortTris[s.port][n] = s.input >> n & 1;
            store.PortInitState[s.port][n] = s.high >> n & 1;
        }
    }
    return GenerateHeader(profile, store, HeaderOptions{});
}

TEST(HeaderPorts, FormFollowsWhichPinsAreConfigured) {
    const struct {
        const char* name;
        PortSetup setup;
        Lines expected;
    } cases[] = {
        {"all eight configured, RB0-RB3 inputs, all low", {PORTB, 0xFF, 0xFF, 0x0F, 0x00},
         {"PORTB = %00000000", "TRISB = %00001111"}},
        {"only RA2 of RA0-RA5, high output", {PORTA, 0x3F, 0x04, 0x00, 0x04},
         {"PORTA.2 = %1", "TRISA.2 = %0"}},
        {"nothing configured", {PORTA, 0x3F, 0x00, 0xFF, 0xFF}, {}},
        {"all present pins configured: stored digits of absent pins 6, 7 written",
         {PORTA, 0x3F, 0x3F, 0xC1, 0x82},
         {"PORTA = %10000010", "TRISA = %11000001"}},
        {"one pin fewer: per bit, pin 7 down, port lines first",
         {PORTC, 0x0F, 0x0E, 0x0A, 0x04},
         {"PORTC.3 = %0", "PORTC.2 = %1", "PORTC.1 = %0", "TRISC.3 = %1", "TRISC.2 = %0",
          "TRISC.1 = %1"}},
        {"configured but absent pin 7 gives no line", {PORTD, 0x01, 0x81, 0x81, 0x81},
         {"PORTD.0 = %1", "TRISD.0 = %1"}},
        {"port without pins, none configured: whole register", {PORTE, 0x00, 0x00, 0x07, 0x00},
         {"PORTE = %00000000", "TRISE = %00000111"}},
        {"PORTJ", {PORTJ, 0xFF, 0xFF, 0xF0, 0x01}, {"PORTJ = %00000001", "TRISJ = %11110000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PortLines({c.setup}), c.expected);
    }
}

TEST(HeaderPorts, GpioUsesItsOwnNames) {
    // "Check/Uncheck All" ticks the hidden rows of GPIO too: per-bit form,
    // present pins only.
    EXPECT_EQ(PortLines({{GPIO, 0x3F, 0xFF, 0x30, 0x01}}),
              (Lines{"GPIO.5 = %0", "GPIO.4 = %0", "GPIO.3 = %0", "GPIO.2 = %0", "GPIO.1 = %0",
                     "GPIO.0 = %1", "TRISIO.5 = %1", "TRISIO.4 = %1", "TRISIO.3 = %0", "TRISIO.2 = %0",
                     "TRISIO.1 = %0", "TRISIO.0 = %0"}));
    EXPECT_EQ(PortLines({{GPIO, 0x3F, 0x3F, 0x08, 0x00}}),
              (Lines{"GPIO = %00000000", "TRISIO = %00001000"}));
}

// An input-only pin (GP3, the MCLR pin of 12F675) is written as an input
// whatever the store holds, in both forms.
TEST(HeaderPorts, InputOnlyPinsAreNeverAskedToDrive) {
    ChipProfile profile;
    PortStore store;
    store.PortConfigure[GPIO][kPortPresentFlag] = true;
    for (int n = 0; n < 6; ++n) profile.PortPins[GPIO][n] = store.PortConfigure[GPIO][n] = true;
    profile.InputOnlyPins[GPIO][3] = true;  // the store says Output for every pin
    EXPECT_EQ(GenerateHeader(profile, store, HeaderOptions{}), (Lines{"GPIO = %00000000", "TRISIO = %00001000"}));
    store.PortConfigure[GPIO][0] = false;
    EXPECT_EQ(GenerateHeader(profile, store, HeaderOptions{}),
              (Lines{"GPIO.5 = %0", "GPIO.4 = %0", "GPIO.3 = %0", "GPIO.2 = %0", "GPIO.1 = %0", "TRISIO.5 = %0",
                     "TRISIO.4 = %0", "TRISIO.3 = %1", "TRISIO.2 = %0", "TRISIO.1 = %0"}));
}

TEST(HeaderPorts, PortsInFixedOrderAndOnlyWhenPresent) {
    ChipProfile profile;
    PortStore store;
    for (int p : {GPIO, PORTC, PORTA}) store.PortConfigure[p][kPortPresentFlag] = true;
    // Configured pins of a port the chip lacks are ignored.
    store.PortConfigure[PORTB].fill(false);
    for (int n = 0; n < 8; ++n) store.PortConfigure[PORTB][n] = true;
    EXPECT_EQ(GenerateHeader(profile, store, HeaderOptions{}),
              (Lines{"PORTA = %00000000", "TRISA = %00000000", "PORTC = %00000000",
                     "TRISC = %00000000", "GPIO = %00000000", "TRISIO = %00000000"}));
}

}  // namespace test_header_ports
