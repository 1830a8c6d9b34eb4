// The header against the vendor's include files, for every chip of the
// bundled database: each register a line names must exist on that chip, and
// the "to Digital" boxes must reach every analog and comparator input.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "core/choices/chip_selection.h"
#include "core/choices/pullup_offer.h"
#include "build_paths.h"
#include "test_header_support.h"
#include "vendor_include.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_header_database {

// What a chip's include file says: its registers (the names of the register
// file map, plus every "NAME Bits" section, which also covers registers
// without an address such as TRISIO and OPTION_REG on the 12-bit cores) and
// the bit names of each section.
struct IncludeFile {
    std::set<std::string> registers;
    std::map<std::string, std::set<std::string>> bits;
    std::map<std::string, std::string> address;  // as written: H'0F91'
};

bool ReadIncludeFile(const std::string& chip, IncludeFile& inc) {
    const VendorInclude file = ReadVendorInclude(chip);
    if (!file.found) return false;
    inc.registers.insert(file.sections.begin(), file.sections.end());
    for (const IncludeEqu& equ : file.equates) {
        if (equ.registerFile) {
            inc.registers.insert(equ.name);
            inc.address.emplace(equ.name, equ.value);
        } else if (!equ.section.empty()) {
            inc.bits[equ.section].insert(equ.name);
        }
    }
    return true;
}

// The register a header line writes: "ADCON1 = 7" and "ADCON1.3 = 1" both
// name ADCON1. Definitions and comments name none.
std::string TargetRegister(const std::string& line) {
    if (line.rfind("DEFINE ", 0) == 0 || line.rfind("'", 0) == 0) return "";
    const std::string target = line.substr(0, line.find(" = "));
    return target.substr(0, target.find('.'));
}

bool IsComparatorRegister(const std::string& name) {
    return std::regex_match(name, std::regex(R"(CMCON0?|CM[1-4]CON0?)"));
}

// The include file's comparator control registers hold mode or enable bits.
bool HasSwitchableComparators(const IncludeFile& inc) {
    static const std::set<std::string> kSwitches = {"CM0", "CM1", "CM2", "C1ON", "C2ON", "C3ON",
                                                    "C4ON", "CMPON", "CON", "CMEN0"};
    for (const auto& [reg, names] : inc.bits) {
        if (!IsComparatorRegister(reg) || !inc.registers.count(reg)) continue;
        for (const auto& name : names)
            if (kSwitches.count(name)) return true;
    }
    return false;
}

// The include file's analog-select registers: ANSELx and ANCONx holding
// analog selects (ANSn, ANSxn, ANSELn, ANn: 1 = analog) or PCFGn (1 = digital).
std::vector<std::string> AnalogSelectRegisters(const IncludeFile& inc) {
    static const std::regex kRegister(R"(ANSEL[A-Z0-9]?|ANCON[0-3])");
    static const std::regex kSelect(R"(ANS[A-Z]?\d+|ANSEL\d+|AN\d+|PCFG\d+)");
    std::vector<std::string> found;
    for (const auto& [reg, names] : inc.bits) {
        if (!std::regex_match(reg, kRegister) || !inc.registers.count(reg)) continue;
        for (const auto& name : names) {
            if (std::regex_match(name, kSelect)) {
                found.push_back(reg);
                break;
            }
        }
    }
    return found;
}

class HeaderDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        PINFORGE_SKIP_WITHOUT_INCLUDE_FILES();
        chips_ = LoadChipList(BundledDatabase()).names;
        ASSERT_FALSE(chips_.empty());
    }

    // Selects `chip`, ticks what `choose` ticks and checks that every line
    // names a register of the chip. Gives the lines.
    template <typename Choose>
    Lines CheckRegisters(const std::string& chip, const IncludeFile& inc, Choose choose,
                         ChipProfile& profile) {
        PortStore ports;
        const ChipSelection selection = SelectChip(BundledDatabase(), chip, profile, ports);
        EXPECT_TRUE(selection.record.found) << chip;
        HeaderOptions options;
        choose(selection, profile, ports, options);
        const Lines lines = GenerateHeader(profile, ports, options);
        for (const auto& line : lines) {
            const std::string reg = TargetRegister(line);
            if (reg.empty() || inc.registers.count(reg)) continue;
            // The 12-bit cores have no addressable direction register; the
            // newer vendor files call GPIO's TRISIO, the older ones TRIS
            // (12C5xx) or TRISB (12F519, whose GPIO is also PORTB). The
            // record cannot tell them apart, so the header writes TRISIO.
            if (reg == "TRISIO" && (inc.registers.count("TRIS") || inc.registers.count("TRISB"))) continue;
            ADD_FAILURE() << chip << ": " << line;
        }
        return lines;
    }

    std::vector<std::string> chips_;
};

TEST_F(HeaderDatabase, AllToDigitalNamesOnlyRegistersTheChipHas) {
    int checked = 0;
    for (const auto& chip : chips_) {
        IncludeFile inc;
        if (!ReadIncludeFile(chip, inc)) {
            ADD_FAILURE() << chip << ": no include file";
            continue;
        }
        ++checked;
        ChipProfile profile;
        const Lines lines = CheckRegisters(
            chip, inc,
            [](const ChipSelection&, ChipProfile&, PortStore& ports, HeaderOptions& o) {
                o.adcAllAnalog = o.compAllAnalog = true;
                for (auto& port : ports.PortConfigure)
                    for (int n = 0; n < kPinsPerPort; ++n) port[n] = true;
            },
            profile);

        bool analogOff = false, comparatorOff = false;
        std::set<std::string> written;
        for (const auto& line : lines) {
            const std::string reg = TargetRegister(line);
            written.insert(reg);
            if (line.rfind("' CMCON", 0) == 0 || IsComparatorRegister(reg)) comparatorOff = true;
            else if (reg.rfind("ANS", 0) == 0 || reg.rfind("ANCON", 0) == 0 || reg.rfind("ADCON", 0) == 0)
                analogOff = true;
        }
        // A register is written under any of its names (16F785's ANSEL is
        // also ANSEL0).
        std::set<std::string> writtenAddresses;
        for (const auto& reg : written)
            if (inc.address.count(reg)) writtenAddresses.insert(inc.address.at(reg));
        for (const auto& reg : AnalogSelectRegisters(inc)) {
            const bool atAlias = inc.address.count(reg) && writtenAddresses.count(inc.address.at(reg));
            EXPECT_TRUE(written.count(reg) || atAlias) << chip << ": " << reg << " left as it is";
        }
        if (profile.AdcPinCount > 0) {
            EXPECT_TRUE(analogOff) << chip << ": analog inputs left on";
        }
        if (HasSwitchableComparators(inc)) {
            EXPECT_TRUE(comparatorOff) << chip << ": comparators left on";
        }
    }
    EXPECT_EQ(checked, static_cast<int>(chips_.size()));
}

// Everything else the window offers, ticked at once: pull-ups, latches and
// the ADC registers written directly, merged as from the ADC page.
TEST_F(HeaderDatabase, EveryOtherChoiceNamesOnlyRegistersTheChipHas) {
    for (const auto& chip : chips_) {
        IncludeFile inc;
        if (!ReadIncludeFile(chip, inc)) continue;  // reported by the test above
        ChipProfile profile;
        CheckRegisters(chip, inc,
                       [](const ChipSelection& s, ChipProfile& profile, PortStore&, HeaderOptions& o) {
                           o.oscSpeed = o.bootloader = true;
                           for (auto& port : o.pullups) port.box = true;
                           o.pullUpLatches = true;
                           for (const auto& item : ComputePullupPanel(profile).latchItems)
                               o.latchItems.push_back({item, true});
                           o.adcTabVisible = o.adcTabOnShow = s.report.showAdcTab;
                           o.configureAdc = true;
                           o.pbpDefines = false;
                           o.setRegistersDirectly = true;
                           o.analogTicks.assign(s.adc.checkItems.size(), true);
                           // The last item sets every bit of its code.
                           const auto lastItem = [](const std::vector<std::string>& items) {
                               return items.empty() ? std::string() : items.back();
                           };
                           o.adcConfigText = lastItem(s.adc.configCodes);
                           o.channelSelect = o.mpasmClock = o.adcInitialState = o.justification = true;
                           o.channelText = lastItem(s.adc.channelCodes);
                           o.mpasmClockText = lastItem(s.adc.clockSources);
                       },
                       profile);
    }
}

}  // namespace test_header_database
