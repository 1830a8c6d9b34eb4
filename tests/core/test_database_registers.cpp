// The registers of every record against the vendor's include files: one line
// per register, so the serial pages and the comparator lines see each
// register once, whatever names the include file gives it.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "core/chip/chip_database.h"
#include "core/choices/chip_selection.h"
#include "core/header/header_generator.h"
#include "build_paths.h"
#include "vendor_include.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_database_registers {

// The include file's register list: name to address as written (H'0FAC').
std::map<std::string, std::string> RegisterAddresses(const std::string& chip) {
    std::map<std::string, std::string> addresses;
    for (const IncludeEqu& equ : ReadVendorInclude(chip).equates)
        if (equ.registerFile) addresses.emplace(equ.name, equ.value);
    return addresses;
}

std::string RegisterName(const std::string& line) { return line.substr(0, line.find(':')); }
std::string BitNames(const std::string& line) { return line.substr(line.find(':') + 1); }

class DatabaseRegisters : public ::testing::Test {
protected:
    void SetUp() override {
        PINFORGE_SKIP_WITHOUT_INCLUDE_FILES();
        chips_ = LoadChipList(BundledDatabase()).names;
        ASSERT_GT(chips_.size(), 600u);
    }
    std::vector<std::string> chips_;
};

TEST_F(DatabaseRegisters, OneLinePerRegister) {
    for (const auto& chip : chips_) {
        const auto addresses = RegisterAddresses(chip);
        ASSERT_FALSE(addresses.empty()) << chip;
        const ChipRecord record = FindChipRecord(BundledDatabase(), chip);
        std::map<std::string, std::string> byName;
        std::map<std::pair<std::string, std::string>, std::string> byAddressAndBits;
        for (const auto& line : record.lines) {
            if (line.find(":\t") == std::string::npos || line.rfind("PIC_NAME", 0) == 0) continue;
            const std::string name = RegisterName(line);
            EXPECT_TRUE(byName.emplace(name, line).second) << chip << ": two lines of " << name;
            const auto at = addresses.find(name);
            if (at == addresses.end()) continue;  // a fact line, or OPTION_REG of a 12-bit core
            const auto [other, added] = byAddressAndBits.emplace(std::pair(at->second, BitNames(line)), name);
            EXPECT_TRUE(added) << chip << ": " << name << " and " << other->second << " are one register at "
                               << at->second;
        }
    }
}

// The serial pages a chip shows: "USART", "USART1", "USART2".
std::vector<std::string> SerialPages(const std::string& chip) {
    ChipProfile profile;
    PortStore ports;
    const DecodeReport r = SelectChip(BundledDatabase(), chip, profile, ports).report;
    std::vector<std::string> pages;
    if (r.showUsartTab) pages.push_back("USART");
    if (r.showUsart1Tab) pages.push_back("USART1");
    if (r.showUsart2Tab) pages.push_back("USART2");
    return pages;
}

TEST_F(DatabaseRegisters, OneSerialPagePerPort) {
    // The include files name the first port TXSTA, TXSTA1 or both.
    EXPECT_EQ(SerialPages("16F1614"), std::vector<std::string>{"USART"});
    EXPECT_EQ(SerialPages("18F452"), std::vector<std::string>{"USART"});
    EXPECT_EQ(SerialPages("18F46K22"), (std::vector<std::string>{"USART1", "USART2"}));
    EXPECT_EQ(SerialPages("18F67J50"), (std::vector<std::string>{"USART1", "USART2"}));
    // 16F1946/1947 name their ports TX1STA and TX2STA alone (beside TXSTA).
    EXPECT_EQ(SerialPages("16F1947"), (std::vector<std::string>{"USART1", "USART2"}));
    EXPECT_EQ(SerialPages("16LF1946"), (std::vector<std::string>{"USART1", "USART2"}));
    // Every chip: one page per transmit status register of the include file
    // (TXSTA, TXSTA1 or TX1STA, TXSTA2 or TX2STA, at their addresses).
    for (const auto& chip : chips_) {
        std::set<std::string> ports;
        for (const auto& [name, address] : RegisterAddresses(chip))
            if (name == "TXSTA" || name == "TXSTA1" || name == "TXSTA2" || name == "TX1STA" || name == "TX2STA")
                ports.insert(address);
        EXPECT_EQ(SerialPages(chip).size(), ports.size()) << chip;
    }
}

TEST_F(DatabaseRegisters, AllToDigitalWritesEachRegisterBitOnce) {
    // 18F46K22 names its comparator controls CM1CON and CM1CON0 (CM2CON and
    // CM2CON0): each comparator is switched off once.
    for (const auto& chip : chips_) {
        const auto addresses = RegisterAddresses(chip);
        ChipProfile profile;
        PortStore ports;
        SelectChip(BundledDatabase(), chip, profile, ports);
        HeaderOptions options;
        options.adcAllAnalog = options.compAllAnalog = true;
        std::map<std::string, std::string> targets;  // address and bit to the line
        for (const auto& line : GenerateHeader(profile, ports, options)) {
            const std::string target = line.substr(0, line.find(" = "));
            const std::string reg = target.substr(0, target.find('.'));
            const auto at = addresses.find(reg);
            if (at == addresses.end() || reg == "WDTCON") continue;  // ADSHR is set and cleared
            const std::string bit = target.size() > reg.size() ? target.substr(reg.size()) : "";
            const auto [other, added] = targets.emplace(at->second + bit, line);
            EXPECT_TRUE(added) << chip << ": " << line << " after " << other->second;
        }
    }
}

}  // namespace test_database_registers
