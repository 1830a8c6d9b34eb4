// The bundled configuration-bits file against an assembler nobody here
// wrote: for every chip with configuration words, the erased block and
// blocks that between them choose every option of every setting assemble
// with Debian's gpasm against the vendor's include file without an error or
// a warning, and the words in gpasm's hex output are the values the Config
// page shows. And the same file against the include files themselves: every
// setting an include file lists (PIC18) or groups (PIC10/12/16) is offered,
// with the options it gives, on every chip.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/header/config_block.h"
#include "core/choices/config_choices.h"
#include "core/chip/config_file.h"
#include "core/files/line_reader.h"

#include "build_paths.h"
#include "test_support.h"
#include "tool_runner.h"
#include "vendor_include.h"

using namespace pinforge;
using pinforge::test::RunTool;
using pinforge::test::TempDir;
using pinforge::test::ToolRun;
namespace fs = std::filesystem;

namespace test_config_gpasm {

const fs::path kHeaders = pinforge::test::IncludeFolder();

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
    const std::string configFile = test::BundledConfigBits();
    const auto chips = ChipsOfConfigFile(configFile);
    ASSERT_GT(chips.size(), 400u);

    TempDir dir;
    std::vector<Case> cases;
    std::ofstream list(dir.path() / "files.txt");
    for (const auto& chip : chips) {
        const ConfigLookup lookup = ReadChipConfig(configFile, chip);
        ASSERT_TRUE(lookup.found && !lookup.error) << chip << ": " << lookup.error.value_or("");
        // Block k chooses the k-th written option of every setting (its last
        // where it has fewer), so the blocks together choose each option
        // once; the UNPROGRAMMED ones, which no line names, stand in the
        // erased block.
        std::vector<std::vector<int>> written;
        std::size_t rounds = 0;
        for (const auto& setting : lookup.config.settings) {
            written.emplace_back();
            for (std::size_t o = 0; o < setting.options.size(); ++o)
                if (setting.options[o].symbol != kUnwrittenSymbol) written.back().push_back(static_cast<int>(o));
            if (written.back().empty()) written.back().push_back(setting.erasedOption);
            rounds = std::max(rounds, written.back().size());
        }
        std::vector<ConfigChoices> blocks{ErasedChoices(lookup.config)};
        for (std::size_t k = 0; k < rounds; ++k) {
            ConfigChoices choices;
            for (const auto& options : written) choices.push_back(options[std::min(k, options.size() - 1)]);
            blocks.push_back(choices);
        }
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            Case c{chip, chip + "_" + std::to_string(cases.size()), lookup.config, blocks[b]};
            std::ofstream asmFile(dir.path() / (c.file + ".asm"));
            asmFile << "    LIST p=" << chip << "\n";
            // PIC18 CONFIG lines need no include file, and reading the large
            // ones triples gpasm's time; the erased and the last block still
            // assemble with it, as a header does.
            const bool directives = c.config.style == ConfigStyle::ConfigDirectives;
            if (!directives || b == 0 || b + 1 == blocks.size())
                asmFile << "    #include <p" << Lower(chip) << ".inc>\n";
            for (const auto& line : ConfigBlockLines(c.config, c.choices))
                if (line[0] == ' ') asmFile << line << "\n";
            asmFile << "    END\n";
            list << c.file << "\n";
            cases.push_back(std::move(c));
        }
    }
    list.close();
    // One gpasm per file, as many at a time as there are cores, up to eight
    // (the machines that run the tests are shared). Its listing and debug
    // files go at once: over the whole database they come to 350 MB.
    const std::string command = "cd '" + dir.path().string() +
                                "' && n=$(nproc 2>/dev/null || echo 2) && [ \"$n\" -le 8 ] || n=8; "
                                "xargs -P \"$n\" -I{} sh -c "
                                "'gpasm -o {}.hex {}.asm >{}.log 2>&1 || echo failed >>{}.log; rm -f {}.cod {}.lst' <files.txt";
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

// The #CONFIG block of a header, assembled alone for `chip`: the bytes of
// gpasm's hex file, empty when gpasm refused it.
std::map<std::uint32_t, std::uint8_t> AssembleConfigBlock(const TempDir& dir, const std::string& chip,
                                                         const std::string& header) {
    std::ofstream asmFile(dir.path() / "block.asm");
    asmFile << "    LIST p=" << chip << "\n    #include <p" << Lower(chip) << ".inc>\n";
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line) && line != "#ENDCONFIG";)
        if (line.rfind("    ", 0) == 0) asmFile << line << "\n";
    asmFile << "    END\n";
    asmFile.close();
    const std::string command = "cd '" + dir.path().string() + "' && gpasm -o block.hex block.asm >block.log 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return ReadHex(dir.path() / "block.hex");
}

// The chips whose settings the older include files hid, through the tool as
// a user runs it: the 18F452's OSC reaches CONFIG1H, the 18F4550's USBDIV
// (whose heading holds " = ") CONFIG1L.
TEST(ConfigBitsAgainstGpasm, SettingsOnceMissingReachTheirBytesThroughTheTool) {
    if (std::system("gpasm --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "gpasm (gputils) is not installed";
    struct Named {
        std::string chip, choice;
        std::uint32_t address, bits, value;
    };
    for (const Named& n : {Named{"18F452", "OSC=HS", 0x300001, 0x07, 0x02},  // HS = 010
                           Named{"18F452", "CCP2MUX=OFF", 0x300005, 0x01, 0x00},
                           Named{"18F1220", "OSC=INTIO1", 0x300001, 0x0F, 0x09},
                           Named{"18F4550", "USBDIV=2", 0x300000, 0x20, 0x20},
                           Named{"18F2420", "CCP2MX=PORTB", 0x300005, 0x01, 0x00}}) {
        TempDir dir;
        const ToolRun run = RunTool(dir, {n.chip, "--config", n.choice});
        ASSERT_EQ(run.status, 0) << n.chip << ": " << run.err;
        const auto bytes = AssembleConfigBlock(dir, n.chip, run.out);
        ASSERT_TRUE(bytes.count(n.address)) << n.chip << " " << n.choice << ":\n" << run.out
                                            << ReadAll(dir.path() / "block.log");
        EXPECT_EQ(bytes.at(n.address) & n.bits, n.value) << n.chip << " " << n.choice;
    }
}

// What an include file offers, read here on its own terms: the settings of
// the PIC18 listing ("SETTING = OPTION" lines under "IMPORTANT: For the PIC18
// devices") with their options, or the PIC10/12/16 option groups (runs of
// "_NAME EQU value" lines under a ";----- CONFIGn Options" heading, parted by
// blank lines), each as its names and its distinct values.
struct IncludeOffer {
    std::map<std::string, std::set<std::string>> listed;
    struct Group {
        std::set<std::string> names;
        std::set<std::uint32_t> values;
    };
    std::vector<Group> groups;
};

IncludeOffer ReadIncludeOffer(const fs::path& path) {
    static const std::regex listedLine(R"(^;\s{4,}(\w+)\s*=\s*(\S+).*)");
    static const std::regex equate(R"(^_(\w+)\s+EQU\s+H'([0-9A-Fa-f]+)'.*)", std::regex::icase);
    static const std::regex heading(R"(^;-----\s*CONFIG\w*\s+Options.*)");
    IncludeOffer offer;
    LineReader reader(path.string());
    bool inListing = false, inOptions = false;
    IncludeOffer::Group group;
    auto endGroup = [&] {
        if (!group.names.empty()) offer.groups.push_back(group);
        group = {};
    };
    std::smatch m;
    for (std::string line; reader.readLine(line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find("IMPORTANT: For the PIC18 devices") != std::string::npos) inListing = true;
        else if (line.rfind(";===", 0) == 0) inListing = false;
        if (inListing && std::regex_match(line, m, listedLine)) offer.listed[m[1]].insert(m[2]);
        if (std::regex_match(line, heading)) {
            endGroup();
            inOptions = true;
        } else if (line.rfind(";-----", 0) == 0) {
            endGroup();
            inOptions = false;
        } else if (inOptions && std::regex_match(line, m, equate)) {
            group.names.insert(m[1]);
            group.values.insert(static_cast<std::uint32_t>(std::stoul(m[2], nullptr, 16)));
        } else if (line.find_first_not_of(" \t") == std::string::npos) {
            endGroup();
        } else if (line[0] != ';' && line.find(" EQU ") == std::string::npos && line.find("\tEQU") == std::string::npos) {
            endGroup();
            inOptions = false;
        }
    }
    endGroup();
    return offer;
}

std::set<std::string> WrittenOptions(const ConfigSetting& setting, bool symbols) {
    std::set<std::string> names;
    for (const auto& option : setting.options)
        if (option.symbol != kUnwrittenSymbol) names.insert(symbols ? option.symbol : option.name);
    return names;
}

// The chips whose include files give configuration options that no reading
// can part into settings: the oldest files run CP_ON, PWRTE_ON, WDT_ON and
// LP_OSC together in one group, and gpasm has no configuration data for them.
const std::set<std::string> kUnreadableOptions{"16C61", "16C62", "16C64", "16C65", "16C73", "16C74", "16C84"};

TEST(ConfigBitsAgainstIncludeFiles, EverySettingTheIncludeFileListsOrGroupsIsOffered) {
    if (!fs::is_directory(kHeaders)) GTEST_SKIP() << "gputils-common is not installed";
    const std::string configFile = test::BundledConfigBits();
    const auto withConfig = ChipsOfConfigFile(configFile);
    const std::set<std::string> configured(withConfig.begin(), withConfig.end());
    int checked = 0;
    for (const auto& chip : ChipsOfConfigFile(test::BundledDatabase())) {
        const IncludeOffer offer = ReadIncludeOffer(kHeaders / ("p" + Lower(chip) + ".inc"));
        const bool pic18 = chip.rfind("18", 0) == 0;
        const bool offers = pic18 ? !offer.listed.empty() : !offer.groups.empty();
        if (!configured.count(chip)) {
            EXPECT_TRUE(!offers || kUnreadableOptions.count(chip)) << chip << ": the include file offers settings";
            continue;
        }
        EXPECT_FALSE(kUnreadableOptions.count(chip)) << chip << " now has settings: take it off the list";
        const ChipConfig config = ReadChipConfig(configFile, chip).config;
        ++checked;
        if (pic18) {
            std::map<std::string, std::set<std::string>> offered;
            for (const auto& setting : config.settings) offered[setting.name] = WrittenOptions(setting, false);
            EXPECT_EQ(offered, offer.listed) << chip;
            continue;
        }
        // Each group that sets a bit is one setting: its options are the
        // group's names (one per value), and every setting is some group.
        std::vector<bool> matched(config.settings.size(), false);
        for (const auto& group : offer.groups) {
            const std::uint32_t all = WordMask(config.words.front().width);
            if (group.values.size() == 1 && (*group.values.begin() & all) == all) continue;
            bool found = false;
            for (std::size_t s = 0; s < config.settings.size() && !found; ++s) {
                const auto symbols = WrittenOptions(config.settings[s], true);
                if (matched[s] || symbols.size() != group.values.size()) continue;
                found = std::includes(group.names.begin(), group.names.end(), symbols.begin(), symbols.end());
                if (found) matched[s] = true;
            }
            EXPECT_TRUE(found) << chip << ": no setting offers the group of " << *group.names.begin();
        }
        for (std::size_t s = 0; s < config.settings.size(); ++s)
            EXPECT_TRUE(matched[s]) << chip << ": " << config.settings[s].name << " is no group of the include file";
    }
    EXPECT_EQ(checked, static_cast<int>(withConfig.size()));
}

}  // namespace test_config_gpasm
