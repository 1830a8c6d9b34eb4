// Reaching one chip's record in the files beside the database by halving:
// every record of a file in order is reached at its own line, a chip without
// one leaves the reader where it was, and a file out of order, or a damaged
// record far into a file, reads as when the records were read through.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/chip/chip_order.h"
#include "core/chip/config_file.h"
#include "core/chip/pin_data.h"
#include "core/chip/record_seek.h"

#include "build_paths.h"
#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;

namespace {

// A few hundred names in the chip list's order, some a part of the next
// ("16F84" before "16F84A").
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const char* family : {"10F2", "12F6", "16F8", "16F18", "18F45", "18F6"})
        for (int n = 0; n < 40; ++n) {
            names.push_back(family + std::to_string(n * 7));
            if (n % 5 == 0) names.push_back(family + std::to_string(n * 7) + "A");
        }
    return OrderChipNames(names);
}

// Records of every size: most a few lines, some longer than the span that
// halving reads through.
struct Fixture {
    std::string text;
    std::vector<std::size_t> headLines;  // 1-based, one for each name
    std::vector<std::size_t> headOffsets;
};

Fixture Plain(const std::vector<std::string>& names) {
    Fixture f;
    f.text = "CHIPS:\t" + std::to_string(names.size()) + "\r\n";
    std::size_t line = 2;
    for (std::size_t i = 0; i < names.size(); ++i) {
        f.headLines.push_back(line);
        f.headOffsets.push_back(f.text.size());
        f.text += "PIC_NAME:\t" + names[i] + "\r\n";
        const std::size_t body = (i * 37) % 50 + (i % 11 == 0 ? 300 : 0);
        for (std::size_t k = 0; k < body; ++k)
            f.text += "LINE:\t" + names[i] + "\t" + std::to_string(k) + "\t0123456789\r\n";
        f.text += "<END>\r\n\r\n";
        line += body + 3;
    }
    return f;
}

TEST(RecordSeek, EveryRecordOfAFileInOrderIsReachedAtItsLine) {
    const std::vector<std::string> names = Names();
    const Fixture f = Plain(names);
    ASSERT_GT(f.text.size(), 200u * 1024);
    TempDir dir;
    const std::string path = dir.write("records.txt", f.text);
    // Past the first line, as the pin file's reader is after its count.
    const auto opened = [&](bool overBytes) {
        LineReader reader = overBytes ? LineReader::OverBytes(f.text) : LineReader(path);
        std::string_view line;
        EXPECT_TRUE(reader.readLine(line));
        return reader;
    };
    for (const bool overBytes : {false, true}) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            LineReader reader = opened(overBytes);
            ASSERT_TRUE(SeekChipRecord(reader, names[i])) << names[i];
            std::string_view line;
            ASSERT_TRUE(reader.readLine(line));
            EXPECT_EQ(line, "PIC_NAME:\t" + names[i]);
            EXPECT_EQ(reader.lineOffset(), f.headOffsets[i]) << names[i];
            EXPECT_EQ(reader.lineNumber(), f.headLines[i]) << names[i];
        }
        // Before the first, between two, a part of a name, after the last:
        // the reader is back on the line after the count.
        for (const std::string absent : {"10F1", "16F84B", "16F1", "16F8", "18F45300", "99Z"}) {
            ASSERT_EQ(std::find(names.begin(), names.end(), absent), names.end()) << absent;
            LineReader reader = opened(overBytes);
            EXPECT_FALSE(SeekChipRecord(reader, absent)) << absent;
            EXPECT_EQ(reader.error(), "");
            std::string_view line;
            ASSERT_TRUE(reader.readLine(line));
            EXPECT_EQ(line, "PIC_NAME:\t" + names.front()) << absent;
        }
    }
}

class RealRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const ConfigLookup config = ReadChipConfig(test::BundledConfigBits(), "16F877A");
        const ChipPinsLookup pins = ReadChipPins(test::BundledPins(), "16F877A");
        ASSERT_TRUE(config.found && !config.error && pins.chip);
        config_ = config.config;
        pins_ = *pins.chip;
    }
    // The files of the chips in the order given, each chip with 16F877A's
    // configuration and pins.
    static std::string ConfigFile(const std::vector<std::string>& names) {
        std::string text;
        for (const auto& name : names) text += ConfigRecordText(ConfigOf(name));
        return text;
    }
    static std::string PinFile(const std::vector<std::string>& names) {
        std::vector<ChipPins> chips;
        for (const auto& name : names) chips.push_back(PinsOf(name));
        return PinDataText(chips, {"made for a test"});
    }
    static ChipConfig ConfigOf(const std::string& name) {
        ChipConfig config = config_;
        config.chip = name;
        return config;
    }
    static ChipPins PinsOf(const std::string& name) {
        ChipPins pins = pins_;
        pins.chip = name;
        return pins;
    }
    static inline ChipConfig config_;
    static inline ChipPins pins_;
};

// A file edited by hand, or written in another order, is no longer in the
// order halving goes by: every record is still found, none is made up.
TEST_F(RealRecords, FilesInOrderOrNotGiveTheSameRecords) {
    std::vector<std::string> names = Names();
    names.resize(120);
    std::vector<std::string> reversed(names.rbegin(), names.rend());
    std::vector<std::string> shuffled = names;
    for (std::size_t i = 0; i + 7 < shuffled.size(); i += 7) std::swap(shuffled[i], shuffled[i + 7]);
    TempDir dir;
    for (const auto* order : {&names, &reversed, &shuffled}) {
        const std::string configPath = dir.write("Pinforge_ConfigBits.txt", ConfigFile(*order));
        const std::string pinPath = dir.write("Pinforge_Pins.txt", PinFile(*order));
        for (const auto& name : names) {
            const ConfigLookup config = ReadChipConfig(configPath, name);
            EXPECT_TRUE(config.found) << name;
            EXPECT_FALSE(config.error) << *config.error;
            EXPECT_EQ(config.config, ConfigOf(name));
            const ChipPinsLookup pins = ReadChipPins(pinPath, name);
            EXPECT_FALSE(pins.error) << *pins.error;
            ASSERT_TRUE(pins.chip) << name;
            EXPECT_EQ(*pins.chip, PinsOf(name));
        }
        for (const std::string absent : {"10F1", "16F84B", "99Z"}) {
            const ConfigLookup config = ReadChipConfig(configPath, absent);
            EXPECT_FALSE(config.found || config.error) << absent;
            const ChipPinsLookup pins = ReadChipPins(pinPath, absent);
            EXPECT_FALSE(pins.chip || pins.error) << absent;
        }
    }
}

// A record far into the file, reached by halving, is still refused with the
// line of its fault counted from the file's start; its neighbours still read.
TEST_F(RealRecords, ADamagedRecordFarIntoTheFileNamesItsLine) {
    std::vector<std::string> names = Names();
    names.resize(120);
    const std::string chip = names[90];
    const auto lineOf = [](const std::string& text, std::size_t at) {
        return std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1);
    };
    TempDir dir;

    std::string config = ConfigFile(names);
    const std::size_t head = config.find("PIC_NAME:\t" + chip + "\r\n");
    const std::size_t word = config.find("2007\t14\t3FFF\t2FCF", head);
    config.replace(word, 4, "200Z");
    const std::string configPath = dir.write("Pinforge_ConfigBits.txt", config);
    const ConfigLookup damaged = ReadChipConfig(configPath, chip);
    ASSERT_TRUE(damaged.error);
    EXPECT_EQ(damaged.error->rfind(configPath + ", line " + lineOf(config, word) + ": in the record of " + chip, 0), 0u)
        << *damaged.error;
    EXPECT_TRUE(damaged.config.empty());
    EXPECT_FALSE(ReadChipConfig(configPath, names[89]).error);
    EXPECT_FALSE(ReadChipConfig(configPath, names[91]).error);

    std::string pins = PinFile(names);
    const std::size_t pinHead = pins.find("PIC_NAME:\t" + chip + "\r\n");
    const std::size_t at = pins.find("AT:\t26\tRC7", pinHead);
    pins.replace(at, 10, "AT:\t26\tRC9");
    const std::string pinPath = dir.write("Pinforge_Pins.txt", pins);
    const ChipPinsLookup broken = ReadChipPins(pinPath, chip);
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->rfind(pinPath + ":" + lineOf(pins, at) + ": pin 26 is RC9", 0), 0u) << *broken.error;
    EXPECT_FALSE(broken.chip);
    EXPECT_TRUE(ReadChipPins(pinPath, names[89]).chip);
}

}  // namespace
