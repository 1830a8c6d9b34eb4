// Input-only pins: a missing TRIS bit marks a pin, and the MCLR pin of a
// chip with an MCLRE setting is found by the layout of its ports.

#include <gtest/gtest.h>

#include "core/importer/builder_sources.h"
#include "core/importer/input_only_pins.h"

#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;
using Pins = std::vector<std::string>;

namespace test_importer_input_only {

// An include file with the given bit sections: each register and the bits
// it names (pin names for ports, TRISx0.. for direction registers).
std::string Include(const std::vector<std::pair<std::string, std::vector<int>>>& sections, bool mclre) {
    std::string text = ";----- Register Files -----\r\n";
    int address = 5;
    for (const auto& [name, bits] : sections) text += name + " EQU H'" + std::to_string(address++) + "'\r\n";
    for (const auto& [name, bits] : sections) {
        text += ";----- " + name + " Bits -----\r\n";
        const bool port = name.rfind("PORT", 0) == 0 || name == "GPIO";
        const std::string prefix =
            name == "GPIO" ? "GP" : port ? "R" + name.substr(4) : name;
        for (int bit : bits) text += prefix + std::to_string(bit) + " EQU H'000" + std::to_string(bit) + "'\r\n";
    }
    text += ";==========\r\n";
    if (mclre) text += "_MCLRE_OFF EQU H'3FDF' ; MCLR pin is an input\r\n";
    return text;
}

const std::vector<int> k8 = {0, 1, 2, 3, 4, 5, 6, 7};

TEST(InputOnlyPins, FromMissingTrisBitsAndTheMclrPin) {
    const struct {
        const char* chip;
        std::vector<std::pair<std::string, std::vector<int>>> sections;
        bool mclre;
        Pins expected;
    } cases[] = {
        // USB pins without TRIS bits, and RE3 (MCLR) without TRISE3.
        {"18F4550",
         {{"PORTC", {0, 1, 2, 4, 5, 6, 7}}, {"TRISC", {0, 1, 2, 6, 7}}, {"PORTE", {0, 1, 2, 3}}, {"TRISE", {0, 1, 2}}},
         true,
         {"RC5", "RC4", "RE3"}},
        // The MCLR pin has a TRIS bit that reads 1: the table finds it.
        {"12F675", {{"GPIO", {0, 1, 2, 3, 4, 5}}, {"TRISIO", {0, 1, 2, 3, 4, 5}}}, true, {"GP3"}},
        // No TRIS register at all (12-bit core): only the MCLR pin.
        {"12C508", {{"GPIO", {0, 1, 2, 3, 4, 5}}}, true, {"GP3"}},
        // A port without a direction register (RE3 alone on 28 pins): the
        // MCLR pin, by the table; without an MCLRE setting nothing tells.
        {"18F2520", {{"PORTA", k8}, {"TRISA", k8}, {"PORTE", {3}}}, true, {"RE3"}},
        {"18F2520", {{"PORTA", k8}, {"TRISA", k8}, {"PORTE", {3}}}, false, {}},
        // Direction registers declared without bit names (16C64 names only
        // TRISE's): the file does not say, so every pin can drive.
        {"16C64", {{"PORTA", {0, 1, 2, 3, 4, 5}}, {"TRISA", {}}, {"PORTB", k8}, {"TRISB", {}}, {"PORTE", {0, 1, 2}},
                   {"TRISE", {0, 1, 2}}},
         false,
         {}},
        // Dedicated MCLR pin: nothing.
        {"16F877A", {{"PORTA", {0, 1, 2, 3, 4, 5}}, {"TRISA", {0, 1, 2, 3, 4, 5}}}, false, {}},
        // 18 pins: RA5.
        {"16F88", {{"PORTA", k8}, {"TRISA", k8}, {"PORTB", k8}, {"TRISB", k8}}, true, {"RA5"}},
        // 20 pins (PORTB has RB4..RB7 only): RA3.
        {"16F690",
         {{"PORTA", {0, 1, 2, 3, 4, 5}}, {"TRISA", {0, 1, 2, 3, 4, 5}}, {"PORTB", {4, 5, 6, 7}}, {"TRISB", {4, 5, 6, 7}},
          {"PORTC", k8}, {"TRISC", k8}},
         true,
         {"RA3"}},
        // 64 pins: RG5, not the ordinary RE3.
        {"16F1947", {{"PORTE", k8}, {"TRISE", k8}, {"PORTG", {0, 1, 2, 3, 4, 5}}, {"TRISG", {0, 1, 2, 3, 4, 5}}},
         true,
         {"RG5"}},
        // 28 pins whose include file names no RE3: no MCLR pin to mark.
        {"18F2220", {{"PORTA", k8}, {"TRISA", k8}, {"PORTB", k8}, {"TRISB", k8}, {"PORTC", k8}, {"TRISC", k8}},
         true,
         {}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        const IncludeFile include = ReadIncludeFile(dir.write("p.inc", Include(c.sections, c.mclre)));
        ASSERT_FALSE(include.error);
        EXPECT_EQ(include.hasMclrSetting, c.mclre);
        EXPECT_EQ(InputOnlyPins(c.chip, include), c.expected);
    }
}

TEST(InputOnlyPins, DeviceFileListsThemLast) {
    const std::vector<DeviceRegister> registers = {{"GPIO", 6, {"-", "-", "GP5", "GP4", "GP3", "GP2", "GP1", "GP0"}}};
    const std::string text = DeviceFileText("12F675", "p12f675.inc", registers, {"GP3"});
    EXPECT_NE(text.find("GP0' width='1 1 1 1 1 1 1 1')\r\n"
                        "pins (key=INPUT_ONLY )\r\n"
                        "    source (file='p12f675.inc', no TRIS bit or the MCLR pin)\r\n"
                        "    bit (names='GP3')\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(DeviceFileText("12F675", "p12f675.inc", registers).find("INPUT_ONLY"), std::string::npos);
}

}  // namespace test_importer_input_only
