// The pin data file's reader: a record read back as written, and every way
// a file can be missing, cut short or malformed refused with its file and
// line, never half read.

#include "core/chip/pin_data.h"

#include "test_support.h"

using namespace pinforge;

namespace test_pin_data {

ChipPins SmallChip() {
    ChipPins chip;
    chip.chip = "16F877A";
    Pin rc7{"RC7", {"RC7", "RX", "DT"}, std::nullopt, SerialRole::Receive, 1, OscillatorRole::None, false};
    Pin ra0{"RA0", {"RA0", "AN0"}, 0, SerialRole::None, 0, OscillatorRole::None, false};
    Pin mclr{"MCLR", {"MCLR", "VPP"}, std::nullopt, SerialRole::None, 0, OscillatorRole::None, true};
    Pin osc1{"OSC1", {"OSC1", "CLKI"}, std::nullopt, SerialRole::None, 0, OscillatorRole::Osc1, false};
    chip.pins = {ra0, rc7, mclr, osc1};
    chip.packages = {{"44-pin TQFP", 44, "PIC16F877A-IPT", {{1, "RC7"}, {18, "MCLR"}, {19, "RA0"}, {30, "OSC1"}}},
                     {"40-pin PDIP", 40, "PIC16F877A-IP", {{1, "MCLR"}, {2, "RA0"}, {13, "OSC1"}, {26, "RC7"}}}};
    return chip;
}

PinDataFile ReadText(const std::string& text) {
    LineReader reader = LineReader::OverBytes(text, "Pinforge_Pins.txt");
    return ReadPinData(reader);
}

const std::string kGood = PinDataText({SmallChip()}, {"a comment"});

TEST(PinData, ReadsBackWhatIsWritten) {
    const PinDataFile file = ReadText(kGood);
    ASSERT_FALSE(file.error) << *file.error;
    ASSERT_EQ(file.chips.size(), 1u);
    EXPECT_EQ(file.chips[0], SmallChip());
    const ChipPins* chip = file.find("16F877A");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(file.find("16F877"), nullptr);
    EXPECT_EQ(chip->findPin("RC7")->label(), "RC7/RX/DT");
    EXPECT_TRUE(chip->findPin("RC7")->isPortPin());
    EXPECT_FALSE(chip->findPin("MCLR")->isPortPin());
    EXPECT_EQ(chip->findChannel(0)->name, "RA0");
    EXPECT_EQ(chip->findChannel(1), nullptr);
    // The dual-in-line package is the default, wherever it stands.
    EXPECT_EQ(chip->defaultPackage()->name, "40-pin PDIP");
    EXPECT_EQ(chip->defaultPackage()->at(26)->pin, "RC7");
    EXPECT_EQ(chip->defaultPackage()->at(25), nullptr);
    EXPECT_EQ(chip->findPackage("44-pin TQFP")->kind(), "TQFP");
    // The text itself: TAB-separated, CR LF, the facts after the functions.
    EXPECT_NE(kGood.find("PIN:\tRC7\tRC7/RX/DT\tRX=1\r\n"), std::string::npos);
    EXPECT_NE(kGood.find("PIN:\tRA0\tRA0/AN0\tANALOG=0\r\n"), std::string::npos);
    EXPECT_NE(kGood.find("AT:\t26\tRC7\r\n"), std::string::npos);
}

TEST(PinData, LfLineEndsAndAChipWithoutPackagesRead) {
    ChipPins bare;
    bare.chip = "10F200";
    bare.pins = {{"GP0", {"GP0"}, std::nullopt, SerialRole::None, 0, OscillatorRole::None, false}};
    std::string text = PinDataText({bare}, {});
    std::erase(text, '\r');
    const PinDataFile file = ReadText(text);
    ASSERT_FALSE(file.error) << *file.error;
    EXPECT_EQ(file.chips, std::vector<ChipPins>{bare});
    EXPECT_EQ(file.chips[0].defaultPackage(), nullptr);
}

TEST(PinData, TheFileLiesBesideTheDatabase) {
    // Compared as paths: Windows joins the folder and the name with '\\'.
    EXPECT_EQ(std::filesystem::path(PinDataPathBeside("/opt/pinforge/Pinforge_CONFIGs.txt")),
              std::filesystem::path("/opt/pinforge") / "Pinforge_Pins.txt");
}

TEST(PinData, AMissingFileNamesTheFile) {
    const PinDataFile file = ReadPinData("/nonexistent/Pinforge_Pins.txt");
    ASSERT_TRUE(file.error);
    EXPECT_NE(file.error->find("/nonexistent/Pinforge_Pins.txt"), std::string::npos);
    EXPECT_TRUE(file.chips.empty());
}

// Each broken file gives its line and no chips.
TEST(PinData, BrokenFilesNameTheLine) {
    const auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const auto cutAt = [](const std::string& text, const std::string& before) { return text.substr(0, text.find(before)); };
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"empty", "", "Pinforge_Pins.txt:1: the file ends before its CHIPS: line"},
        {"cut inside a record", cutAt(kGood, "AT:\t26"), "Pinforge_Pins.txt:18: the file ends inside the record of 16F877A"},
        {"cut before its first record", cutAt(kGood, "\r\nPIC_NAME:") + "\r\n",
         "Pinforge_Pins.txt:4: the file ends after 0 of 1 records"},
        {"cut after a record", replace(kGood, "CHIPS:\t1", "CHIPS:\t2"),
         "Pinforge_Pins.txt:20: the file ends after 1 of 2 records"},
        {"no count", replace(kGood, "CHIPS:\t1", "CHIPS:\tone"), "Pinforge_Pins.txt:2: expected CHIPS:"},
        {"more records than counted", kGood + "\r\nPIC_NAME:\t16F84\r\n<END>\r\n",
         "Pinforge_Pins.txt:21: more records than CHIPS: says"},
        {"an unknown line", replace(kGood, "PIN:\tRA0", "PINS:\tRA0"), "Pinforge_Pins.txt:5: expected PIN:"},
        {"an unknown fact", replace(kGood, "ANALOG=0", "ANALOG=x"), "Pinforge_Pins.txt:5: \"ANALOG=x\" is not a fact"},
        {"a fact twice", replace(kGood, "RX=1", "RX=1\tTX=1"), "Pinforge_Pins.txt:6: \"TX=1\" is not a fact"},
        {"functions without the name", replace(kGood, "RC7\tRC7/RX/DT", "RC7\tRX/DT"),
         "Pinforge_Pins.txt:6: the functions of RC7 do not start with it"},
        {"an empty function", replace(kGood, "RC7/RX/DT", "RC7//DT"), "Pinforge_Pins.txt:6: a function of RC7"},
        {"a pin twice", replace(kGood, "PIN:\tMCLR", "PIN:\tRC7\tRC7\r\nPIN:\tMCLR"),
         "Pinforge_Pins.txt:7: a second PIN: line of RC7"},
        {"a package pin no PIN line names", replace(kGood, "AT:\t26\tRC7", "AT:\t26\tRC6"),
         "Pinforge_Pins.txt:18: pin 26 is RC6, which no PIN: line names"},
        {"pins out of order", replace(kGood, "AT:\t13\tOSC1", "AT:\t1\tOSC1"),
         "Pinforge_Pins.txt:17: pin 1 is out of order or given twice"},
        {"a pin past the count", replace(kGood, "AT:\t26\tRC7", "AT:\t41\tRC7"), "Pinforge_Pins.txt:18: an AT: line is"},
        {"a pin line after a package", replace(kGood, "AT:\t26\tRC7\r\n", "AT:\t26\tRC7\r\nPIN:\tRB0\tRB0\r\n"),
         "Pinforge_Pins.txt:19: a PIN: line after the packages"},
        {"a long line", replace(kGood, "a comment", std::string(5000, 'x')), "Pinforge_Pins.txt:1: the line is longer"},
    };
    for (const auto& c : cases) {
        const PinDataFile file = ReadText(c.text);
        ASSERT_TRUE(file.error) << c.what;
        EXPECT_EQ(file.error->rfind(c.error, 0), 0u) << c.what << ": " << *file.error;
        EXPECT_TRUE(file.chips.empty()) << c.what;
    }
}

// One chip's record read alone: the same record, its faults with their
// lines, a file cut before it told from a file without it.
TEST(PinData, OneChipIsReadAloneAndWhole) {
    ChipPins other;
    other.chip = "16F84";
    other.pins = {{"RA0", {"RA0"}, std::nullopt, SerialRole::None, 0, OscillatorRole::None, false}};
    const std::string text = PinDataText({other, SmallChip()}, {"a comment"});
    const auto find = [](const std::string& bytes, const std::string& chip) {
        LineReader reader = LineReader::OverBytes(bytes, "Pinforge_Pins.txt");
        return ReadChipPins(reader, chip);
    };
    const ChipPinsLookup found = find(text, "16F877A");
    ASSERT_FALSE(found.error) << *found.error;
    ASSERT_TRUE(found.chip);
    EXPECT_EQ(*found.chip, SmallChip());
    // "16F84" is not the record of "16F84A", nor the other way round.
    const ChipPinsLookup absent = find(text, "16F84A");
    EXPECT_FALSE(absent.chip);
    EXPECT_FALSE(absent.error);
    EXPECT_EQ(find(text, "16F84").chip->pins.size(), 1u);

    std::string broken = text;
    broken.replace(broken.find("ANALOG=0"), 8, "ANALOG=x");
    EXPECT_EQ(find(broken, "16F877A").error.value_or("").rfind("Pinforge_Pins.txt:9: \"ANALOG=x\"", 0), 0u)
        << find(broken, "16F877A").error.value_or("");
    // A fault in another record does not touch this one's.
    EXPECT_TRUE(find(broken, "16F84").chip);
    const std::string cut = text.substr(0, text.find("PIC_NAME:\t16F877A"));
    EXPECT_EQ(find(cut, "16F877A").error.value_or(""),
              "Pinforge_Pins.txt:8: the file ends after 1 of 2 records: it is cut short");
    EXPECT_TRUE(ReadChipPins("/nonexistent/Pinforge_Pins.txt", "16F877A").error);
}

}  // namespace test_pin_data
