// The bundled configuration-bits file against an assembler nobody here
// wrote: for every chip with configuration words, the erased block and a
// block with the last option of every setting assemble with Debian's gpasm
// against the vendor's include file without an error or a warning, and the
// words in gpasm's hex output are the values the Config page shows.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/header/config_block.h"
#include "core/choices/config_choices.h"
#include "core/chip/config_file.h"
#include "core/files/line_reader.h"

#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;
namespace fs = std::filesystem;

namespace {

const fs::path kHeaders = "/usr/share/gputils/header";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ChipsOfConfigFile(const std::string& path) {
    std::vector<std::string> chips;
    LineReader reader(path);
    for (std::string line; reader.readLine(line);)
        if (line.rfind("PIC_NAME:\t", 0) == 0) chips.push_back(line.substr(10));
    return chips;
}

// The bytes of an Intel HEX file by address.
std::map<std::uint32_t, std::uint8_t> ReadHex(const fs::path& path) {
    std::map<std::uint32_t, std::uint8_t> bytes;
    std::ifstream in(path);
    std::uint32_t base = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 11 || line[0] != ':') continue;
        auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(std::stoul(line.substr(at, 2), nullptr, 16)); };
        const std::uint32_t count = byte(1), address = byte(3) << 8 | byte(5), type = byte(7);
        if (type == 4) base = (byte(9) << 8 | byte(11)) << 16;
        if (type != 0) continue;
        for (std::uint32_t i = 0; i < count; ++i) bytes[base + address + i] = static_cast<std::uint8_t>(byte(9 + 2 * i));
    }
    return bytes;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct Case {
    std::string chip, file;
    ChipConfig config;
    ConfigChoices choices;
};

TEST(ConfigBitsAgainstGpasm, EveryChipsBlocksAssembleToTheShownWords) {
    if (std::system("gpasm --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "gpasm (gputils) is not installed";
    if (!fs::is_directory(kHeaders)) GTEST_SKIP() << "gputils-common is not installed";
    const std::string configFile = PINFORGE_BUNDLED_CONFIG_BITS;
    const auto chips = ChipsOfConfigFile(configFile);
    ASSERT_GT(chips.size(), 400u);

    TempDir dir;
    std::vector<Case> cases;
    std::ofstream list(dir.path() / "files.txt");
    for (const auto& chip : chips) {
        const ConfigLookup lookup = ReadChipConfig(configFile, chip);
        ASSERT_TRUE(lookup.found && !lookup.error) << chip << ": " << lookup.error.value_or("");
        ConfigChoices last;
        for (const auto& setting : lookup.config.settings) {
            int pick = static_cast<int>(setting.options.size()) - 1;
            while (pick > 0 && setting.options[static_cast<std::size_t>(pick)].symbol == kUnwrittenSymbol) --pick;
            last.push_back(pick);
        }
        for (const auto& choices : {ErasedChoices(lookup.config), last}) {
            Case c{chip, chip + "_" + std::to_string(cases.size()), lookup.config, choices};
            std::ofstream asmFile(dir.path() / (c.file + ".asm"));
            asmFile << "    LIST p=" << chip << "\n    #include <p" << Lower(chip) << ".inc>\n";
            for (const auto& line : ConfigBlockLines(c.config, c.choices))
                if (line[0] == ' ') asmFile << line << "\n";
            asmFile << "    END\n";
            list << c.file << "\n";
            cases.push_back(std::move(c));
        }
    }
    list.close();
    // One gpasm per file, as many at a time as there are cores.
    const std::string command = "cd '" + dir.path().string() +
                                "' && xargs -P \"$(nproc 2>/dev/null || echo 2)\" -I{} sh -c "
                                "'gpasm -o {}.hex {}.asm >{}.log 2>&1 || echo failed >>{}.log' <files.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);

    int failures = 0;
    for (const auto& c : cases) {
        const std::string log = ReadAll(dir.path() / (c.file + ".log"));
        EXPECT_EQ(log, "") << c.chip << ":\n" << ReadAll(dir.path() / (c.file + ".asm"));
        const auto bytes = ReadHex(dir.path() / (c.file + ".hex"));
        const auto values = WordValues(c.config, c.choices);
        for (std::size_t w = 0; w < c.config.words.size(); ++w) {
            const ConfigWord& word = c.config.words[w];
            std::uint32_t got = 0;
            bool present;
            if (c.config.style == ConfigStyle::ConfigDirectives) {
                present = bytes.count(word.address) != 0;
                if (present) got = bytes.at(word.address);
            } else {
                const std::uint32_t at = word.address * 2;
                present = bytes.count(at) && bytes.count(at + 1);
                if (present) got = bytes.at(at) | bytes.at(at + 1) << 8;
            }
            // An all-UNPROGRAMMED word gets no line and stays erased.
            if (!present) got = word.erased;
            got &= WordMask(word.width);
            if (got != values[w] && ++failures <= 20)
                ADD_FAILURE() << c.chip << " " << word.name << ": gpasm wrote " << WordHex(word, got)
                              << ", the page shows " << WordHex(word, values[w]) << "\n"
                              << ReadAll(dir.path() / (c.file + ".asm"));
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
