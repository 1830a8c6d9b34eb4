// The bundled pin data over the whole database, held to the outside
// sources: every chip has a record; every port pin of a chip's database
// record is a pin of each of its packages; every converter channel agrees
// with the vendor include file's analog-select and port bit names; and the
// pins of well-known chips are where their datasheets put them.

#include <filesystem>
#include <set>

#include "core/chip/pin_data.h"
#include "core/chip/chip_database.h"
#include "core/choices/chip_selection.h"
#include "core/importer/include_file.h"

#include "build_paths.h"
#include "test_support.h"
#include "vendor_include.h"

using namespace pinforge;
namespace fs = std::filesystem;

namespace test_pin_database {

const fs::path kHeaders = pinforge::test::IncludeFolder();

class BundledPins : public ::testing::Test {
protected:
    static void SetUpTestSuite() { file_ = ReadPinData(test::BundledPins()); }
    static inline PinDataFile file_;
};

// The record's port pins, as the core decodes the record.
std::set<std::string> RecordPortPins(const std::string& chip) {
    ChipProfile profile;
    PortStore ports;
    SelectChip(test::BundledDatabase(), chip, profile, ports);
    std::set<std::string> pins;
    for (int port = 0; port < kPortCount; ++port) {
        if (!ports.PortPresent(port)) continue;
        const RegisterLine* line = profile.FindRegister(PortName(port));
        if (!line) continue;
        for (const auto& bit : line->bits)
            if (bit != "-" && !bit.empty()) pins.insert(bit);
    }
    return pins;
}

bool IsDigits(const std::string& s) {
    return !s.empty() && s.size() <= 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST_F(BundledPins, EveryChipOfTheDatabaseHasARecord) {
    ASSERT_FALSE(file_.error) << *file_.error;
    const std::vector<std::string> chips = LoadChipList(test::BundledDatabase()).names;
    std::vector<std::string> names;
    for (const auto& chip : file_.chips) names.push_back(chip.chip);
    EXPECT_EQ(names, chips);
    const auto withPackages = std::count_if(file_.chips.begin(), file_.chips.end(),
                                            [](const ChipPins& c) { return !c.packages.empty(); });
    EXPECT_GT(withPackages, 150);
}

TEST_F(BundledPins, EveryPortPinOfARecordIsAPinOfEachPackage) {
    ASSERT_FALSE(file_.error) << *file_.error;
    for (const auto& chip : file_.chips) {
        const std::set<std::string> recordPins = RecordPortPins(chip.chip);
        for (const auto& pin : recordPins) EXPECT_NE(chip.findPin(pin), nullptr) << chip.chip << " " << pin;
        for (const auto& package : chip.packages) {
            std::set<std::string> drawn;
            for (const auto& at : package.pins)
                if (chip.findPin(at.pin)->isPortPin()) drawn.insert(at.pin);
            EXPECT_EQ(drawn, recordPins) << chip.chip << " " << package.name;
            EXPECT_LE(package.pins.size(), static_cast<std::size_t>(package.pinCount)) << chip.chip;
        }
    }
}

// Each channel against the include file, read here on its own: channel n
// needs the select bit ANSn where the file names such bits, the pin's ANSxn
// where it names those, and the port bit's own ANn where the port section
// names one.
TEST_F(BundledPins, ChannelsAgreeWithTheIncludeFiles) {
    if (!fs::is_directory(kHeaders)) GTEST_SKIP() << "gputils-common is not installed";
    ASSERT_FALSE(file_.error) << *file_.error;
    int checked = 0;
    for (const auto& chip : file_.chips) {
        std::string lower = chip.chip;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const IncludeFile include = ReadIncludeFile((kHeaders / ("p" + lower + ".inc")).string());
        ASSERT_FALSE(include.error) << chip.chip;
        std::set<int> ansChannels;
        std::set<std::string> ansPins;
        std::map<std::string, int> portChannels;  // RA0 -> 0 where the port section names AN0
        for (const auto& section : include.sections) {
            const std::string& reg = section.registerName;
            const bool selects = reg.rfind("ANSEL", 0) == 0 || reg.rfind("ANCON", 0) == 0 || reg.rfind("ADCON", 0) == 0;
            const bool port = (reg.size() == 5 && reg.rfind("PORT", 0) == 0) || reg == "GPIO";
            for (const auto& bit : section.bits) {
                const std::string& n = bit.name;
                if (selects && n.rfind("ANSEL", 0) == 0 && IsDigits(n.substr(5))) ansChannels.insert(std::stoi(n.substr(5)));
                else if (selects && n.rfind("ANS", 0) == 0 && IsDigits(n.substr(3))) ansChannels.insert(std::stoi(n.substr(3)));
                else if (selects && n.size() == 5 && n.rfind("ANS", 0) == 0)
                    ansPins.insert(std::string("R") + n[3] + std::to_string(bit.bit));
                if (port && n.rfind("AN", 0) == 0 && IsDigits(n.substr(2))) {
                    const std::string pinName = reg == "GPIO" ? "GP" + std::to_string(bit.bit)
                                                              : std::string("R") + reg[4] + std::to_string(bit.bit);
                    portChannels[pinName] = std::stoi(n.substr(2));
                }
            }
        }
        for (const auto& pin : chip.pins) {
            if (!pin.analogChannel) continue;
            ++checked;
            const int channel = *pin.analogChannel;
            if (!ansChannels.empty()) {
                EXPECT_TRUE(ansChannels.count(channel)) << chip.chip << " " << pin.name;
            }
            if (!ansPins.empty()) {
                EXPECT_TRUE(ansPins.count(pin.name)) << chip.chip << " " << pin.name;
            }
            if (portChannels.count(pin.name)) {
                EXPECT_EQ(portChannels[pin.name], channel) << chip.chip << " " << pin.name;
            }
            EXPECT_EQ(chip.findChannel(channel), &pin) << chip.chip << ": AN" << channel << " twice";
        }
    }
    EXPECT_GT(checked, 2000);
}

// The pins the datasheets give for the faults these facts are for.
TEST_F(BundledPins, WellKnownChipsHaveTheirDatasheetPins) {
    ASSERT_FALSE(file_.error) << *file_.error;
    const auto pin = [&](const std::string& chip, const std::string& name) -> const Pin& {
        static const Pin none;
        const ChipPins* c = file_.find(chip);
        const Pin* p = c ? c->findPin(name) : nullptr;
        EXPECT_NE(p, nullptr) << chip << " " << name;
        return p ? *p : none;
    };
    // 18F46K22: AN12 is RB0, AN14..AN19 RC2..RC7, AN20..AN27 RD0..RD7; USART1 on RC6/RC7, USART2 on RD6/RD7.
    EXPECT_EQ(pin("18F46K22", "RB0").analogChannel, 12);
    for (int bit = 2; bit <= 7; ++bit) EXPECT_EQ(pin("18F46K22", "RC" + std::to_string(bit)).analogChannel, 12 + bit);
    for (int bit = 0; bit <= 7; ++bit) EXPECT_EQ(pin("18F46K22", "RD" + std::to_string(bit)).analogChannel, 20 + bit);
    EXPECT_EQ(pin("18F46K22", "RC7").serial, SerialRole::Receive);
    EXPECT_EQ(pin("18F46K22", "RC6").serial, SerialRole::Transmit);
    EXPECT_EQ(pin("18F46K22", "RD7").serialPort, 2);
    EXPECT_EQ(pin("18F46K22", "RC7").label(), "RC7/RX1/DT1/AN19");
    EXPECT_TRUE(pin("18F46K22", "RE3").mclr);
    const Package* tqfp = file_.find("18F46K22")->findPackage("44-pin TQFP");
    ASSERT_NE(tqfp, nullptr);
    EXPECT_EQ(tqfp->at(1)->pin, "RC7");
    // 16F628A: the crystal on RA6 (OSC2) and RA7 (OSC1), MCLR on RA5, the USART on RB1/RB2.
    EXPECT_EQ(pin("16F628A", "RA7").oscillator, OscillatorRole::Osc1);
    EXPECT_EQ(pin("16F628A", "RA6").oscillator, OscillatorRole::Osc2);
    EXPECT_TRUE(pin("16F628A", "RA5").mclr);
    EXPECT_EQ(pin("16F628A", "RB1").serial, SerialRole::Receive);
    EXPECT_EQ(pin("16F628A", "RB2").serial, SerialRole::Transmit);
    EXPECT_EQ(file_.find("16F628A")->defaultPackage()->name, "18-pin PDIP");
    // 16F877A: 40-pin PDIP with MCLR at 1 and RX at 26; OSC1 a pin of its own.
    const Package* dip = file_.find("16F877A")->defaultPackage();
    ASSERT_NE(dip, nullptr);
    EXPECT_EQ(dip->name, "40-pin PDIP");
    EXPECT_EQ(dip->at(26)->pin, "RC7");
    EXPECT_TRUE(pin("16F877A", dip->at(1)->pin).mclr);
    EXPECT_EQ(pin("16F877A", dip->at(13)->pin).oscillator, OscillatorRole::Osc1);
    // 12F675: MCLR on GP3, the crystal on GP5 (OSC1) and GP4 (OSC2). No
    // source names its channels' pins: none is given.
    EXPECT_TRUE(pin("12F675", "GP3").mclr);
    EXPECT_EQ(pin("12F675", "GP5").oscillator, OscillatorRole::Osc1);
    EXPECT_EQ(pin("12F675", "GP4").analogChannel, std::nullopt);
    EXPECT_EQ(file_.find("12F675")->packages.size(), 4u);
}

}  // namespace test_pin_database
