// Comparator, analog-off and direction lines on chips of each family, from
// their records in the bundled database, with every comparator and analog
// input switched to digital.

#include <gtest/gtest.h>

#include "core/choices/chip_selection.h"
#include "build_paths.h"
#include "test_header_support.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_header_families {

struct Chip {
    ChipProfile profile;
    PortStore ports;
};

// Selects the chip from the bundled database as the window does.
Chip Select(const std::string& name) {
    Chip chip;
    const ChipSelection selection = SelectChip(BundledDatabase(), name, chip.profile, chip.ports);
    EXPECT_TRUE(selection.record.found) << name;
    return chip;
}

Lines AllDigital(const Chip& chip) {
    HeaderOptions o;
    o.adcAllAnalog = o.compAllAnalog = true;
    return GenerateHeader(chip.profile, chip.ports, o);
}

TEST(HeaderFamilies, ComparatorAndAnalogOffLines) {
    const struct {
        const char* chip;
        Lines expected;
    } rows[] = {
        {"16F877A", {"CMCON = 7", "ADCON1 = 7"}},
        {"18F4520", {"CMCON = 7", "ADCON1 = 0x0F"}},
        {"18F67J50", {"CM1CON.7 = 0", "CM2CON.7 = 0", "WDTCON.4 = 1", "ANCON0 = 0xFF",
                      "ANCON1 = 0x7F", "WDTCON.4 = 0"}},
        {"16F887", {"CM1CON0.7 = 0", "CM2CON0.7 = 0", "ANSEL = 0", "ANSELH = 0"}},
        {"16F1947", {"CM1CON0.7 = 0", "CM2CON0.7 = 0", "CM3CON0.7 = 0", "ANSELA = 0", "ANSELE = 0",
                     "ANSELF = 0", "ANSELG = 0"}},
        // CM1CON0 and CM2CON0 are other names of CM1CON and CM2CON: each once.
        {"18F46K22", {"CM1CON.7 = 0", "CM2CON.7 = 0", "ANSELA = 0", "ANSELB = 0", "ANSELC = 0", "ANSELD = 0",
                      "ANSELE = 0"}},
        {"18F65K22", {"CM1CON.7 = 0", "CM2CON.7 = 0", "CM3CON.7 = 0", "ANCON0 = 0", "ANCON1 = 0",
                      "ANCON2 = 0"}},
        {"12F675", {"CMCON = 7", "ANSEL.3 = 0", "ANSEL.2 = 0", "ANSEL.1 = 0", "ANSEL.0 = 0"}},
        {"12F683", {"CMCON0 = 7", "ANSEL.3 = 0", "ANSEL.2 = 0", "ANSEL.1 = 0", "ANSEL.0 = 0"}},
        {"10F220", {"ADCON0.7 = 0", "ADCON0.6 = 0"}},
        {"10F204", {"CMCON0.3 = 0"}},
        {"18F1230", {"' CMCON already 0", "ADCON1 = 0x0F"}},
        // Beyond the families above: AN bits in ANSEL, CMON, two PCFG bits.
        {"12F615", {"CMCON0.7 = 0", "ANSEL.3 = 0", "ANSEL.2 = 0", "ANSEL.1 = 0", "ANSEL.0 = 0"}},
        {"12F617", {"CMCON0.7 = 0", "ANSEL.3 = 0", "ANSEL.2 = 0", "ANSEL.1 = 0", "ANSEL.0 = 0"}},
        {"16C71", {"ADCON1 = 3"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chip);
        EXPECT_EQ(AllDigital(Select(row.chip)), row.expected);  // no pin configured: no port lines
    }
}

TEST(HeaderFamilies, DirectionRegisters) {
    // GPIO chips: TRISIO. GP3 is input only.
    Chip chip = Select("12F675");
    for (int n = 0; n < 6; ++n) chip.ports.PortConfigure[GPIO][n] = true;
    chip.ports.PortTris[GPIO][3] = true;
    EXPECT_EQ(GenerateHeader(chip.profile, chip.ports, HeaderOptions{}),
              (Lines{"GPIO = %00000000", "TRISIO = %00001000"}));

    // 28-pin 18F chips: PORTE is RE3 (MCLR) alone and there is no TRISE.
    chip = Select("18F2520");
    chip.ports.PortConfigure[PORTE][3] = true;
    EXPECT_EQ(GenerateHeader(chip.profile, chip.ports, HeaderOptions{}), Lines{"PORTE = %00000000"});
    chip.ports.PortConfigure[PORTE].fill(true);
    EXPECT_EQ(GenerateHeader(chip.profile, chip.ports, HeaderOptions{}), Lines{"PORTE.3 = %0"});

    // 40-pin ones have TRISE for RE0-RE2; RE3 stays an input though the
    // store says Output.
    chip = Select("18F4520");
    for (int n = 0; n < 4; ++n) chip.ports.PortConfigure[PORTE][n] = true;
    EXPECT_EQ(GenerateHeader(chip.profile, chip.ports, HeaderOptions{}),
              (Lines{"PORTE = %00000000", "TRISE = %00001000"}));
}

}  // namespace test_header_families
