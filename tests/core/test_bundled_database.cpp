// The bundled chip database as generated from the vendor's files: every chip
// finds its own record, the datasheet figures of well-known chips hold, their
// records give the profile their users expect, and the script regenerates the
// file byte for byte.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/chip/chip_database.h"
#include "core/chip/chip_order.h"
#include "core/chip/record_seek.h"
#include "core/choices/chip_selection.h"
#include "core/importer/vendor_import.h"

#include "build_paths.h"
#include "test_support.h"
#include "vendor_include.h"

using namespace pinforge;
using pinforge::test::TempDir;
namespace fs = std::filesystem;

namespace test_bundled_database {

const fs::path kGputils = pinforge::test::GputilsFolder();

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class BundledDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        chips_ = LoadChipList(test::BundledDatabase()).names;
        lines_ = SplitLines(ReadBytes(test::BundledDatabase()));
    }
    // The record's fact and register lines by key ("ADC_PINS", "INTCON2").
    static std::map<std::string, std::string> Record(const std::string& chip) {
        std::map<std::string, std::string> byKey;
        for (const auto& line : FindChipRecord(test::BundledDatabase(), chip).lines) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) byKey.emplace(line.substr(0, colon), line.substr(colon + 1));
        }
        return byKey;
    }
    static inline std::vector<std::string> chips_;
    static inline std::vector<std::string> lines_;
};

TEST_F(BundledDatabaseTest, EveryChipFindsItsOwnRecord) {
    ASSERT_GT(chips_.size(), 600u);
    ChipProfile profile;
    PortStore ports;
    for (const auto& chip : chips_) {
        // The lookup takes the first line holding the name: it must be the
        // chip's own first line, not a longer name's record before it.
        auto first = std::find_if(lines_.begin(), lines_.end(),
                                  [&](const std::string& l) { return l.find(chip) != std::string::npos; });
        ASSERT_NE(first, lines_.end()) << chip;
        EXPECT_EQ(*first, "PIC_NAME:\t" + chip);

        const ChipSelection s = SelectChip(test::BundledDatabase(), chip, profile, ports);
        EXPECT_TRUE(s.record.found) << chip;
        EXPECT_FALSE(s.record.error) << chip;
        ASSERT_FALSE(s.report.infoLines.empty()) << chip;
        EXPECT_EQ(s.report.infoLines.front(), "Chip: PIC" + chip);
    }
}

// The files beside the database are written in its order, so that a chip's
// record is reached by halving them: every record is, at its own line. (One
// that were not would still be read, the slow way, through the records
// before it.)
TEST_F(BundledDatabaseTest, EveryRecordBesideTheDatabaseIsReachedByHalving) {
    for (const std::string& path : {test::BundledConfigBits(), test::BundledPins()}) {
        std::set<std::string> recorded;
        for (const auto& line : SplitLines(ReadBytes(path)))
            if (line.rfind("PIC_NAME:\t", 0) == 0) recorded.insert(line.substr(10));
        EXPECT_GT(recorded.size(), 600u) << path;
        for (const auto& chip : chips_) {
            LineReader reader(path);
            ASSERT_EQ(SeekChipRecord(reader, chip), recorded.count(chip) == 1) << path << ": " << chip;
            std::string_view line;
            if (recorded.count(chip)) {
                EXPECT_TRUE(reader.readLine(line) && line == "PIC_NAME:\t" + chip) << chip;
            }
        }
    }
}

TEST_F(BundledDatabaseTest, ListsEveryChipOfTheVendorIncludeFiles) {
    if (!fs::is_directory(kGputils / "header")) GTEST_SKIP() << "gputils-common is not installed";
    std::set<std::string> expected;
    for (const auto& entry : fs::directory_iterator(kGputils / "header")) {
        const auto chip = ChipNameOfIncludeFile(entry.path().filename().string());
        std::string script = entry.path().filename().string().substr(1);
        script = script.substr(0, script.size() - 4) + "_g.lkr";
        if (chip && fs::exists(kGputils / "lkr" / script)) expected.insert(*chip);
    }
    EXPECT_EQ(std::set<std::string>(chips_.begin(), chips_.end()), expected);
}

TEST_F(BundledDatabaseTest, DatasheetFiguresOfWellKnownChips) {
    struct Figures {
        std::string chip, code, eeprom, ram, adcPins, adcBits, comparators, pwm, mhz;
    };
    const std::vector<Figures> table = {
        {"16F877A", "14336", "256", "368", "8", "10", "2", "2", "20"},
        {"16F628A", "3584", "128", "224", "0", "0", "2", "1", "20"},
        {"16F84A", "1792", "64", "68", "0", "0", "0", "0", "20"},
        {"12F675", "1792", "128", "64", "4", "10", "1", "0", "20"},
        {"18F452", "32768", "256", "1536", "8", "10", "0", "2", "40"},
        {"16F887", "14336", "256", "368", "14", "10", "2", "2", "20"},
        {"18F4550", "32768", "256", "2048", "13", "10", "2", "2", "48"},
        {"16F1947", "28672", "256", "1024", "17", "10", "3", "5", "32"},
        // CCP1 beside ECCP1 at an address of its own.
        {"18F458", "32768", "256", "1536", "8", "10", "2", "2", "40"},
    };
    for (const auto& f : table) {
        auto r = Record(f.chip);
        EXPECT_EQ(r["CODE_SPACE"], "\t" + f.code) << f.chip;
        EXPECT_EQ(r["EEPROM_BYTES"], "\t" + f.eeprom) << f.chip;
        EXPECT_EQ(r["RAM_BYTES"], "\t" + f.ram) << f.chip;
        EXPECT_EQ(r["ADC_PINS"], "\t" + f.adcPins) << f.chip;
        EXPECT_EQ(r["ADC_BITS"], "\t" + f.adcBits) << f.chip;
        EXPECT_EQ(r["COMPARATORS"], "\t" + f.comparators) << f.chip;
        EXPECT_EQ(r["HARDWARE_PWM"], "\t" + f.pwm) << f.chip;
        EXPECT_EQ(r["MAX_MHZ"], "\t" + f.mhz) << f.chip;
    }
}

TEST_F(BundledDatabaseTest, RecordsGiveTheProfilesUsersExpect) {
    ChipProfile profile;
    PortStore ports;

    // 16F877A: the PCFG code of ADCON1 and the comparators' CMCON.
    SelectChip(test::BundledDatabase(), "16F877A", profile, ports);
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(profile.PcfgBits.Present[n]) << n;
        EXPECT_EQ(profile.PcfgBits.BitRef[n], "ADCON1." + std::to_string(n));
    }
    EXPECT_TRUE(profile.HasAdcon1);
    EXPECT_TRUE(profile.HasPcfg3);
    EXPECT_TRUE(profile.HasCmcon);
    EXPECT_TRUE(profile.HasCm2);
    EXPECT_TRUE(profile.AdfmBit.Present);

    // 18F452: the port B pull-ups are active low at INTCON2.7.
    SelectChip(test::BundledDatabase(), "18F452", profile, ports);
    EXPECT_TRUE(profile.PullupBits[nRBPU].Present);
    EXPECT_EQ(profile.PullupBits[nRBPU].BitRef, "INTCON2.7");
    EXPECT_FALSE(profile.PullupBits[RBPU].Present);

    // 12F675: GPIO pins GP0..GP5 and the active-low nGPPU.
    const ChipSelection s675 = SelectChip(test::BundledDatabase(), "12F675", profile, ports);
    EXPECT_EQ(s675.report.portTabs, (std::vector<std::string>{"GPIO"}));
    for (int pin = 0; pin < 8; ++pin) EXPECT_EQ(profile.PortPins[GPIO][pin], pin < 6) << "GP" << pin;
    EXPECT_TRUE(profile.PullupBits[nGPPU].Present);
    EXPECT_EQ(profile.PullupBits[nGPPU].BitRef, "OPTION_REG.7");
    EXPECT_FALSE(profile.PullupBits[GPPU].Present);

    // 16F1947: per-pin analog selects of ports A, F and G, and WPUB latches.
    SelectChip(test::BundledDatabase(), "16F1947", profile, ports);
    for (int n : {0, 1, 2, 3, 5}) EXPECT_TRUE(profile.AnsaBits.Present[n]) << "ANSA" << n;
    EXPECT_FALSE(profile.AnsaBits.Present[4]);
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(profile.AnsfBits.Present[n]) << "ANSF" << n;
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(profile.AnsgBits.Present[n]) << "ANSG" << n;
    EXPECT_EQ(profile.AnsaBits.BitRef[5], "ANSELA.5");
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(profile.WpubBits.Present[n]) << "WPUB" << n;
    EXPECT_TRUE(profile.WpubBits.AnyPresent);

    // 12F683: the pull-up latches of its WPUA register (its include file lists
    // them as WPU0 .. first).
    SelectChip(test::BundledDatabase(), "12F683", profile, ports);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(profile.WpuaBits.Present[n], n != 3 && n < 6) << "WPUA" << n;

    // 18F46K80 (a CAN chip, whose include file writes RB0_PORTB): all of PORTB.
    SelectChip(test::BundledDatabase(), "18F46K80", profile, ports);
    for (int pin = 0; pin < 8; ++pin) EXPECT_TRUE(profile.PortPins[PORTB][pin]) << "RB" << pin;
}

// Input-only pins of the chips a user meets first, as their datasheets and
// the include files' missing TRIS bits say.
TEST_F(BundledDatabaseTest, InputOnlyPins) {
    const struct {
        const char* chip;
        std::vector<std::pair<int, int>> pins;
    } cases[] = {
        {"12F675", {{GPIO, 3}}},  {"16F88", {{PORTA, 5}}},
        {"18F4550", {{PORTC, 4}, {PORTC, 5}, {PORTE, 3}}},
        {"16F1947", {{PORTG, 5}}}, {"18F46K22", {{PORTE, 3}}}, {"16F877A", {}}, {"10F200", {{GPIO, 3}}},
        {"16F1454", {{PORTA, 0}, {PORTA, 1}, {PORTA, 3}}}, {"16F505", {{PORTB, 3}}}, {"18F452", {}},
    };
    ChipProfile profile;
    PortStore ports;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        SelectChip(test::BundledDatabase(), c.chip, profile, ports);
        for (int port = 0; port < kPortCount; ++port)
            for (int n = 0; n < 8; ++n) {
                const bool expected =
                    std::find(c.pins.begin(), c.pins.end(), std::pair<int, int>{port, n}) != c.pins.end();
                EXPECT_EQ(profile.InputOnlyPins[port][n], expected) << PortName(port) << "." << n;
                if (expected) {
                    EXPECT_TRUE(profile.PortPins[port][n]);
                }
            }
    }
}

TEST_F(BundledDatabaseTest, RegeneratesByteForByte) {
    if (!fs::is_directory(kGputils / "header")) GTEST_SKIP() << "gputils-common is not installed";
    const fs::path bin = test::BinDir();
    if (!fs::exists(bin / "pinforge-import") || !fs::exists(bin / "pinforge-db"))
        GTEST_SKIP() << "pinforge-import and pinforge-db are not built in " << bin;
    const fs::path root = fs::path(test::BundledDatabase()).parent_path().parent_path();
    TempDir dir;
    const fs::path output = dir.path() / "Pinforge_CONFIGs.txt";
    const fs::path configOutput = dir.path() / "Pinforge_ConfigBits.txt";
    const fs::path pinOutput = dir.path() / "Pinforge_Pins.txt";
    if (!fs::is_directory("/usr/share/kicad/symbols")) GTEST_SKIP() << "kicad-symbols is not installed";
    const std::string command = "bash '" + (root / "scripts" / "make-database.sh").string() + "' -B '" +
                                bin.string() + "' -o '" + output.string() + "' -C '" + configOutput.string() +
                                "' -P '" + pinOutput.string() + "' 2>'" + (dir.path() / "log.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(dir.path() / "log.txt");
    // A plain comparison: a difference would print half a megabyte.
    const bool same = ReadBytes(output) == ReadBytes(test::BundledDatabase());
    EXPECT_TRUE(same) << "data/Pinforge_CONFIGs.txt is not what scripts/make-database.sh writes; "
                         "run the script and commit the result";
    const bool sameConfig = ReadBytes(configOutput) == ReadBytes(test::BundledConfigBits());
    EXPECT_TRUE(sameConfig) << "data/Pinforge_ConfigBits.txt is not what scripts/make-database.sh writes; "
                               "run the script and commit the result";
    const bool samePins = ReadBytes(pinOutput) == ReadBytes(test::BundledPins());
    EXPECT_TRUE(samePins) << "data/Pinforge_Pins.txt is not what scripts/make-database.sh writes; "
                             "run the script and commit the result";
}

// The list runs in natural order, and an index remembered by an earlier
// version (in byte order, without a name) still opens on its chip.
TEST_F(BundledDatabaseTest, NaturalOrderAndRememberedIndex) {
    EXPECT_EQ(chips_, OrderChipNames(chips_));
    const auto at = [&](const std::string& name) {
        return std::find(chips_.begin(), chips_.end(), name) - chips_.begin();
    };
    EXPECT_LT(at("16F72"), at("16F716"));
    EXPECT_LT(at("16F84"), at("16F84A"));
    const std::vector<std::string> earlier = ByteOrderChipNames(chips_);
    for (const std::string chip : {"16F877A", "12F675", "18F4550", "16F1947", "18F46K22", "16F716"}) {
        const int oldIndex = static_cast<int>(std::find(earlier.begin(), earlier.end(), chip) - earlier.begin());
        EXPECT_EQ(RememberedChipIndex(chips_, oldIndex, std::nullopt), at(chip)) << chip;
        EXPECT_EQ(RememberedChipIndex(chips_, 0, chip), at(chip)) << chip;  // by its name
    }
}

}  // namespace test_bundled_database
