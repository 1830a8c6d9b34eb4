// The internal oscillator: the family table against datasheet figures held
// here, the lines "Internal Oscillator" writes, and, over the whole bundled
// database, every register and bit those lines write against the vendor's
// include files.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "core/choices/chip_selection.h"
#include "core/choices/clock_config.h"
#include "core/chip/internal_clock.h"
#include "core/chip/config_file.h"
#include "core/chip/oscillator_options.h"
#include "core/choices/header_choices.h"
#include "core/commands/chip_commands.h"
#include "build_paths.h"
#include "vendor_include.h"

using namespace pinforge;
using namespace pinforge::clock;
using namespace pinforge::test;

namespace test_clock {

constexpr int kMHz = 1000000;

struct Chip {
    ChipProfile profile;
    PortStore ports;
    ChipSelection selection;
};

Chip Select(const std::string& name) {
    Chip chip;
    chip.selection = SelectChip(BundledDatabase(), name, chip.profile, chip.ports);
    return chip;
}

std::vector<std::string> DatabaseChips() {
    std::vector<std::string> names;
    std::ifstream in(BundledDatabase(), std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("PIC_NAME:\t", 0) == 0) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            names.push_back(line.substr(10));
        }
    return names;
}

// The frequency the family table gives for an IRCF code.
int CodeHz(const OscillatorFamily& family, const std::string& code) {
    for (const auto& c : family.codes)
        if (c.code == code) return c.hz;
    return -1;
}

// Figures read from the families' datasheets, held apart from the table.
struct HeldFigure {
    const char* chip;
    const char* code;
    int mhz;           // what the code gives
    int pllMhz;        // the PLL speed from that code; 0 for none
    const char* pllBit;
};

TEST(InternalOscillator, TableHoldsTheDatasheetFigures) {
    const HeldFigure figures[] = {
        {"16F1947", "1110", 8, 32, "SPLLEN"},   // PIC16(L)F1946/47, OSCCON and the 4x PLL
        {"16F1947", "1111", 16, 0, nullptr},
        {"16F1947", "1101", 4, 0, nullptr},
        {"16F88", "111", 8, 0, nullptr},        // PIC16F87/88, OSCCON
        {"16F88", "110", 4, 0, nullptr},
        {"18F4520", "111", 8, 32, "PLLEN"},     // PIC18F2420/2520/4420/4520, PLL in INTOSC modes
        {"18F4520", "110", 4, 16, "PLLEN"},
        {"12F683", "111", 8, 0, nullptr},       // PIC12F683, OSCCON
        {"12F683", "110", 4, 0, nullptr},
        {"18F46K22", "111", 16, 64, "PLLEN"},   // PIC18(L)F2X/4XK22, HFINTOSC and PLLEN
        {"18F46K22", "110", 8, 32, "PLLEN"},
    };
    for (const auto& f : figures) {
        SCOPED_TRACE(std::string(f.chip) + " IRCF " + f.code);
        const OscillatorFamily* family = FindOscillatorFamily(f.chip);
        ASSERT_NE(family, nullptr);
        EXPECT_FALSE(family->datasheet.empty());
        EXPECT_EQ(CodeHz(*family, f.code), f.mhz * kMHz);
        const Chip chip = Select(f.chip);
        const auto direct = InternalSettingForMhz(f.chip, chip.profile, f.mhz);
        ASSERT_TRUE(direct);
        EXPECT_EQ(direct->pll, nullptr);
        EXPECT_EQ(direct->ircfCode, f.code);
        if (f.pllMhz) {
            const auto pll = InternalSettingForMhz(f.chip, chip.profile, f.pllMhz);
            ASSERT_TRUE(pll);
            ASSERT_NE(pll->pll, nullptr);
            EXPECT_EQ(pll->pll->enableBit, f.pllBit);
            EXPECT_EQ(pll->sourceHz, f.mhz * kMHz);
            EXPECT_EQ(pll->ircfCode, f.code);
        }
    }
}

TEST(InternalOscillator, LfAndHvChipsShareTheirFChipsRow) {
    EXPECT_EQ(FindOscillatorFamily("16LF1947"), FindOscillatorFamily("16F1947"));
    EXPECT_EQ(FindOscillatorFamily("18LF46K22"), FindOscillatorFamily("18F46K22"));
    EXPECT_EQ(FindOscillatorFamily("16HV785"), FindOscillatorFamily("16F785"));
    EXPECT_EQ(FindOscillatorFamily("16F877A"), nullptr);
    EXPECT_EQ(FindOscillatorFamily("18F452"), nullptr);
}

TEST(InternalOscillator, SpeedListOffersWhatTheOscillatorReaches) {
    struct Case {
        const char* chip;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"16F1947", {"4 MHz", "8 MHz", "16 MHz", "32 MHz"}},
        {"16F1507", {"4 MHz", "8 MHz", "16 MHz"}},  // no PLL
        {"16F88", {"4 MHz", "8 MHz"}},
        {"18F4520", {"4 MHz", "8 MHz", "16 MHz", "32 MHz"}},
        {"18F46K22", {"4 MHz", "8 MHz", "16 MHz", "32 MHz", "64 MHz"}},
        {"16F877A", {}},  // crystal only
        {"12F675", {"4 MHz"}},            // the configuration alone sets it
        {"12F615", {"4 MHz", "8 MHz"}},   // IOSCFS picks one of the two
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        const Chip chip = Select(c.chip);
        std::vector<std::string> items;
        for (int index : InternalSpeedIndexes(c.chip, chip.profile)) items.push_back(kOscSpeedItems[index]);
        EXPECT_EQ(items, c.items);
    }
}

TEST(InternalOscillator, SwappedSpeedListKeepsTheSpeedOrTheFastestBelowIt) {
    const std::vector<int> internal = {1, 2, 5, 9};  // 4, 8, 16, 32 MHz
    EXPECT_EQ(SpeedToKeep(internal, 2), 2);           // 8 MHz stays
    EXPECT_EQ(SpeedToKeep(internal, 6), 5);           // 20 MHz gives 16
    EXPECT_EQ(SpeedToKeep(internal, 0), 1);           // 3.58 MHz gives the slowest
    EXPECT_EQ(SpeedToKeep(internal, 13), 9);          // 64 MHz gives 32
    EXPECT_EQ(SpeedToKeep({}, 3), -1);
}

TEST(InternalOscillator, HeaderSetsTheChipToTheChosenSpeed) {
    struct Case {
        const char* chip;
        const char* mhz;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // SPLLEN, IRCF 1110, SCS 00: the PLL runs in the clock path the
        // oscillator configuration feeds.
        {"16F1947", "32", {"DEFINE OSC 32", "OSCCON = %11110000"}},
        // IRCF 1111, SCS 1x: the internal block whatever the configuration.
        {"16F1947", "16", {"DEFINE OSC 16", "OSCCON = %01111010"}},
        {"16F88", "8", {"DEFINE OSC 8", "OSCCON = %01110010"}},
        {"18F4520", "32", {"DEFINE OSC 32", "OSCCON = %01110000", "OSCTUNE.6 = 1"}},
        {"18F4520", "8", {"DEFINE OSC 8", "OSCCON = %01110010"}},
        {"12F683", "4", {"DEFINE OSC 4", "OSCCON = %01100001"}},
        {"18F46K22", "64", {"DEFINE OSC 64", "OSCCON = %01110000", "OSCTUNE.6 = 1"}},
        {"18F46K22", "16", {"DEFINE OSC 16", "OSCCON = %01110010"}},
        {"16F818", "8", {"DEFINE OSC 8", "OSCCON = %01110000"}},  // no SCS bits
        {"12F675", "4", {"DEFINE OSC 4", "DEFINE OSCCAL_1K 1"}},  // the calibration for PBP to load
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chip) + " at " + c.mhz + " MHz");
        HeaderChoices choices;
        choices.osc = c.mhz;
        choices.internal = true;
        const CommandResult result = HeaderForChoices(BundledDatabase(), c.chip, choices);
        ASSERT_FALSE(result.error) << *result.error;
        EXPECT_EQ(result.lines, c.lines);
    }
    // Without "Internal Oscillator" the speed is only told to PBP.
    HeaderChoices crystal;
    crystal.osc = "32";
    EXPECT_EQ(HeaderForChoices(BundledDatabase(), "16F1947", crystal).lines,
              std::vector<std::string>{"DEFINE OSC 32"});
}

TEST(InternalOscillator, CommandLineRefusesWhatTheChipCannotReach) {
    struct Case {
        const char* chip;
        std::optional<std::string> osc;
        std::vector<std::string> wanted;  // parts of the message
    };
    const Case cases[] = {
        {"16F1947", "20", {"--osc 20", "16F1947", "4, 8, 16, 32 (MHz)"}},
        {"16F1947", "3.58", {"--osc 3.58", "4, 8, 16, 32"}},
        {"16F1947", std::nullopt, {"--internal", "--osc", "4, 8, 16, 32"}},
        {"16F877A", "20", {"--internal", "16F877A", "no internal oscillator"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        HeaderChoices choices;
        choices.osc = c.osc;
        choices.internal = true;
        const CommandResult result = HeaderForChoices(BundledDatabase(), c.chip, choices);
        ASSERT_TRUE(result.error);
        EXPECT_TRUE(result.lines.empty());
        for (const auto& part : c.wanted) EXPECT_NE(result.error->find(part), std::string::npos) << *result.error;
    }
}

// --- The coupling with the oscillator setting of the configuration words ---

ChipConfig ConfigOf(const std::string& chip) {
    const ConfigLookup lookup = ReadChipConfig(ConfigBitsPathBeside(BundledDatabase()), chip);
    EXPECT_TRUE(lookup.found) << chip;
    return lookup.config;
}

// Sets the oscillator setting to the option named `name`.
void ChooseOscillator(const ChipConfig& config, ConfigChoices& choices, const std::string& name) {
    const int s = OscillatorSettingIndex(config);
    ASSERT_GE(s, 0);
    const int o = FindConfigOption(config.settings[static_cast<std::size_t>(s)], name);
    ASSERT_GE(o, 0) << name;
    choices[static_cast<std::size_t>(s)] = o;
}

std::string ChosenOscillator(const ChipConfig& config, const ConfigChoices& choices) {
    const int s = OscillatorSettingIndex(config);
    return config.settings[static_cast<std::size_t>(s)].options[static_cast<std::size_t>(choices[s])].name;
}

TEST(InternalOscillatorConfig, TickingPreselectsAnInternalOptionWithoutPll) {
    const std::pair<const char*, const char*> cases[] = {
        {"16F1947", "INTOSC"},  {"16F88", "INTOSCIO"},   {"12F683", "INTOSCIO"},
        {"18F4520", "INTIO67"}, {"18F46K22", "INTIO67"}, {"12F675", "INTRCIO"},
    };
    for (const auto& [chip, option] : cases) {
        SCOPED_TRACE(chip);
        const ChipConfig config = ConfigOf(chip);
        ConfigChoices choices = ErasedChoices(config);
        ChooseOscillator(config, choices, "XT");
        EXPECT_EQ(ChoiceRunsInternalOscillator(config, choices), false);
        ASSERT_TRUE(ChooseInternalOption(config, choices));
        EXPECT_EQ(ChosenOscillator(config, choices), option);
        EXPECT_EQ(ChoiceRunsInternalOscillator(config, choices), true);
        // An internal option already chosen stays.
        EXPECT_FALSE(ChooseInternalOption(config, choices));
    }
    // A crystal-only chip has nothing to pre-select.
    const ChipConfig crystal = ConfigOf("16F877A");
    ConfigChoices choices = ErasedChoices(crystal);
    EXPECT_FALSE(InternalOptionToChoose(crystal, choices));
    EXPECT_FALSE(ChooseInternalOption(crystal, choices));
    EXPECT_FALSE(ChoiceRunsInternalOscillator(ChipConfig{}, {}));
}

TEST(InternalOscillatorConfig, MismatchIsWarnedEitherWay) {
    const ChipConfig config = ConfigOf("16F1947");
    ConfigChoices choices = ErasedChoices(config);
    ChooseOscillator(config, choices, "HS");
    const auto ticked = InternalOscillatorMismatch(config, choices, true, true, true);
    ASSERT_TRUE(ticked);
    EXPECT_EQ(*ticked, "\"Internal Oscillator\" is ticked, but FOSC = HS runs the chip from a crystal: choose "
                       "FOSC = INTOSC for the internal oscillator");
    EXPECT_FALSE(InternalOscillatorMismatch(config, choices, true, false, true));  // box ticked: crystal chip
    EXPECT_FALSE(InternalOscillatorMismatch(config, choices, false, true, true));  // not ticked: agrees

    ChooseOscillator(config, choices, "INTOSC");
    EXPECT_FALSE(InternalOscillatorMismatch(config, choices, true, true, true));
    const auto unticked = InternalOscillatorMismatch(config, choices, true, false, true);
    ASSERT_TRUE(unticked);
    EXPECT_NE(unticked->find("FOSC = INTOSC runs the internal oscillator, but \"Internal Oscillator\" is not "
                             "ticked"),
              std::string::npos)
        << *unticked;
    // Where the configuration alone sets the speed, the box adds no line.
    EXPECT_FALSE(InternalOscillatorMismatch(config, choices, true, false, false));
}

TEST(InternalOscillatorConfig, IoscfsFollowsTheSpeedOnChipsWhoseConfigurationSetsIt) {
    const ChipConfig config = ConfigOf("12F615");  // IOSCFS 4MHZ "4 MHz", 8MHZ "8 MHz" (erased)
    const int s = FindConfigSetting(config, "IOSCFS");
    ASSERT_GE(s, 0);
    ConfigChoices choices = ErasedChoices(config);
    EXPECT_FALSE(SpeedOptionToChoose("12F615", config, choices, 8));  // chosen already
    ASSERT_TRUE(ChooseSpeedOption("12F615", config, choices, 4));
    EXPECT_EQ(config.settings[s].options[choices[s]].name, "4MHZ");
    const auto warning = InternalSpeedMismatch("12F615", config, choices, true, 8);
    ASSERT_TRUE(warning);
    EXPECT_EQ(*warning, "IOSCFS = 4MHZ (4 MHz) does not run the internal oscillator at 8 MHz: choose IOSCFS = 8MHZ");
    EXPECT_FALSE(InternalSpeedMismatch("12F615", config, choices, true, 4));
    EXPECT_FALSE(InternalSpeedMismatch("12F615", config, choices, false, 8));

    // 12F510 names the options ON and OFF; the descriptions give the speed.
    const ChipConfig onOff = ConfigOf("12F510");
    ConfigChoices onOffChoices = ErasedChoices(onOff);
    ASSERT_TRUE(ChooseSpeedOption("12F510", onOff, onOffChoices, 4));
    const int t = FindConfigSetting(onOff, "IOSCFS");
    EXPECT_EQ(onOff.settings[t].options[onOffChoices[t]].name, "OFF");
    // A chip whose registers set the speed has no speed option.
    const ChipConfig registers = ConfigOf("16F1947");
    EXPECT_FALSE(SpeedOptionToChoose("16F1947", registers, ErasedChoices(registers), 8));
}

// Ticking the box (window or --internal) pre-selects the internal option and,
// with a speed, the speed option; without one the speed setting stays.
TEST(InternalOscillatorConfig, TickingPreselectsTheOptionThenTheSpeed) {
    const ChipConfig config = ConfigOf("12F615");
    const int speed = FindConfigSetting(config, "IOSCFS");
    ASSERT_GE(speed, 0);
    ConfigChoices choices = ErasedChoices(config);
    ChooseOscillator(config, choices, "XT");
    ASSERT_TRUE(ChooseForInternalOscillator("12F615", config, choices, 4));
    EXPECT_EQ(ChosenOscillator(config, choices), "INTOSCIO");
    EXPECT_EQ(config.settings[speed].options[choices[speed]].name, "4MHZ");
    EXPECT_FALSE(ChooseForInternalOscillator("12F615", config, choices, 4));  // nothing left to change

    ConfigChoices noSpeed = ErasedChoices(config);
    ChooseOscillator(config, noSpeed, "XT");
    ASSERT_TRUE(ChooseForInternalOscillator("12F615", config, noSpeed, std::nullopt));
    EXPECT_EQ(ChosenOscillator(config, noSpeed), "INTOSCIO");
    EXPECT_EQ(noSpeed[speed], ErasedChoices(config)[speed]);
    // Only the speed differs: still a change.
    EXPECT_TRUE(ChooseForInternalOscillator("12F615", config, noSpeed, 4));
}

// The window's clock warnings: the setting against the box first, then the
// speed option against the speed; the chip decides whether the unticked box
// is worth a line.
TEST(InternalOscillatorConfig, ClockWarningsGatherBothMismatchesInOrder) {
    const ChipConfig config = ConfigOf("12F615");
    ConfigChoices choices = ErasedChoices(config);
    ChooseOscillator(config, choices, "XT");
    ASSERT_TRUE(ChooseSpeedOption("12F615", config, choices, 4));
    const auto both = InternalClockWarnings("12F615", config, choices, true, true, 8);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], *InternalOscillatorMismatch(config, choices, true, true, false));
    EXPECT_EQ(both[1], *InternalSpeedMismatch("12F615", config, choices, true, 8));
    EXPECT_TRUE(InternalClockWarnings("12F615", config, choices, true, false, 8).empty());

    const ChipConfig registers = ConfigOf("16F1947");
    ConfigChoices internal = ErasedChoices(registers);
    ChooseOscillator(registers, internal, "INTOSC");
    const auto unticked = InternalClockWarnings("16F1947", registers, internal, true, false, 8);
    ASSERT_EQ(unticked.size(), 1u);
    EXPECT_EQ(unticked[0], *InternalOscillatorMismatch(registers, internal, true, false, true));
    EXPECT_TRUE(InternalClockWarnings("16F1947", registers, internal, true, true, 8).empty());
}

TEST(InternalOscillatorConfig, CommandLinePreselectsUnlessTheSettingIsGiven) {
    HeaderChoices choices;
    choices.osc = "32";
    choices.internal = true;
    choices.config = true;
    auto text = [&] {
        const CommandResult result = HeaderForChoices(BundledDatabase(), "16F1947", choices);
        EXPECT_FALSE(result.error) << *result.error;
        std::string all;
        for (const auto& line : result.lines) all += line + "\n";
        return all;
    };
    EXPECT_NE(text().find("_FOSC_INTOSC &"), std::string::npos) << text();
    choices.configSettings = {"FOSC=HS"};
    EXPECT_NE(text().find("_FOSC_HS &"), std::string::npos) << text();

    HeaderChoices ioscfs;
    ioscfs.osc = "4";
    ioscfs.internal = true;
    ioscfs.config = true;
    const CommandResult result = HeaderForChoices(BundledDatabase(), "12F615", ioscfs);
    ASSERT_FALSE(result.error) << *result.error;
    ASSERT_GE(result.lines.size(), 2u);
    EXPECT_NE(result.lines[1].find("_FOSC_INTOSCIO &"), std::string::npos) << result.lines[1];
    EXPECT_NE(result.lines[1].find("_IOSCFS_4MHZ &"), std::string::npos) << result.lines[1];
}

// A record whose OSCCON line lacks an IRCF bit gives no half-written OSCCON.
TEST(InternalOscillator, RecordWithoutTheIrcfBitsOffersNothing) {
    ChipProfile profile;
    profile.Registers.push_back({"OSCCON", {"SPLLEN", "IRCF3", "IRCF2", "-", "IRCF0", "-", "SCS1", "SCS0"}});
    EXPECT_TRUE(InternalClockSettings("16F1947", profile).empty());
    EXPECT_TRUE(InternalSpeedIndexes("16F1947", profile).empty());
    profile.Registers.clear();
    EXPECT_TRUE(InternalSpeedIndexes("16F1947", profile).empty());
}

// --- Against the vendor's include files, over the whole database ---

struct IncludeBits {
    std::set<std::string> registers;
    std::map<std::string, std::map<int, std::set<std::string>>> bits;  // register -> bit -> names
    std::set<std::string> bitNames;  // every name of every bit section
};

bool ReadInclude(const std::string& chip, IncludeBits& inc) {
    const VendorInclude file = ReadVendorInclude(chip);
    if (!file.found) return false;
    for (const IncludeEqu& equ : file.equates) {
        const int bit = equ.Hex();
        if (bit < 0) continue;
        if (equ.registerFile) {
            inc.registers.insert(equ.name);
        } else if (!equ.section.empty()) {
            if (bit < 8) inc.bits[equ.section][bit].insert(equ.name);
            inc.bitNames.insert(equ.name);
        }
    }
    return true;
}

bool Names(const IncludeBits& inc, const std::string& reg, int bit, const std::regex& pattern) {
    const auto r = inc.bits.find(reg);
    if (r == inc.bits.end()) return false;
    const auto b = r->second.find(bit);
    if (b == r->second.end()) return false;
    for (const auto& name : b->second)
        if (std::regex_match(name, pattern)) return true;
    return false;
}

TEST(InternalOscillatorDatabase, EveryLineNamesRegistersAndBitsTheIncludeFileHas) {
    PINFORGE_SKIP_WITHOUT_INCLUDE_FILES();
    static const std::regex kWhole(R"(^(\w+) = %([01]{8})$)");
    static const std::regex kBit(R"(^(\w+)\.([0-7]) = ([01])$)");
    static const std::regex kSelectBit(R"(IRCF\d|SCS\d?|SPLLEN|PLLEN|SPLLMULT)");
    static const std::regex kPllBit(R"(SPLLEN|PLLEN|SPLLMULT)");
    int chipsWithOscillator = 0;
    for (const auto& name : DatabaseChips()) {
        SCOPED_TRACE(name);
        const Chip chip = Select(name);
        const auto settings = InternalClockSettings(name, chip.profile);
        if (FindOscillatorFamily(name)) {
            // A chip the table claims has the registers to set it up.
            EXPECT_FALSE(settings.empty());
        }
        if (settings.empty()) continue;
        ++chipsWithOscillator;
        IncludeBits inc;
        ASSERT_TRUE(ReadInclude(name, inc));
        int maxMhz = 0;
        for (const auto& line : chip.selection.report.infoLines)
            if (line.rfind("Max Speed: ", 0) == 0) maxMhz = std::atoi(line.c_str() + 11);
        for (const auto& setting : settings) {
            if (maxMhz > 0) { EXPECT_LE(setting.hz, maxMhz * kMHz) << "faster than the datasheet allows"; }
            const auto lines = InternalClockLines(name, chip.profile, setting);
            if (FindOscillatorFamily(name)->ircfRegister.empty()) {
                EXPECT_TRUE(lines.empty());
                continue;
            }
            ASSERT_FALSE(lines.empty());
            std::smatch m;
            ASSERT_TRUE(std::regex_match(lines[0], m, kWhole)) << lines[0];
            const std::string reg = m[1];
            const std::string value = m[2];
            EXPECT_TRUE(inc.registers.count(reg)) << reg;
            // Every bit set is a select or PLL bit by the include file, and
            // the IRCF bits hold the table's code.
            for (int bit = 0; bit < 8; ++bit) {
                if (value[7 - bit] == '1') {
                    EXPECT_TRUE(Names(inc, reg, bit, kSelectBit)) << lines[0] << " sets bit " << bit;
                }
                for (std::size_t i = 0; i < setting.ircfCode.size(); ++i) {
                    const int digit = static_cast<int>(setting.ircfCode.size() - 1 - i);
                    if (Names(inc, reg, bit, std::regex("IRCF" + std::to_string(digit)))) {
                        EXPECT_EQ(value[7 - bit], setting.ircfCode[i]) << lines[0];
                    }
                }
            }
            for (std::size_t i = 1; i < lines.size(); ++i) {
                ASSERT_TRUE(std::regex_match(lines[i], m, kBit)) << lines[i];
                EXPECT_TRUE(inc.registers.count(m[1])) << lines[i];
                EXPECT_TRUE(Names(inc, m[1], std::stoi(m[2]), kPllBit)) << lines[i];
            }
            if (setting.pll) { EXPECT_TRUE(inc.bitNames.count(std::string(setting.pll->enableBit))); }
        }
    }
    EXPECT_GT(chipsWithOscillator, 300);
}

// The include files show which chips have IRCF bits; each is in the table
// or one of the families it leaves out on purpose (data/README.md).
std::string IncludeText(const std::string& chip) { return ReadIncludeText(chip); }

// An oscillator option of the internal RC: _INTRC_OSC, _FOSC_INTRCIO,
// _IntRC_OSC, _OSC_IntRC, or a baseline chip whose only oscillator it is
// (10F20x: no oscillator option at all, OSCCAL present).
bool HasInternalOscillatorOption(const std::string& chip) {
    static const std::regex kOption(R"(
_\w*(INTRC|IntRC|INTOSC|INTRCIO)\w*\s+EQU)");
    const std::string text = IncludeText(chip);
    if (std::regex_search(text, kOption)) return true;
    return text.find("_OSC_") == std::string::npos && text.find("_FOSC") == std::string::npos &&
           text.find("\nOSCCAL ") != std::string::npos;
}

bool HasConfigSetting(const std::string& chip, const std::string& setting) {
    return IncludeText(chip).find("\n_" + setting + "_") != std::string::npos;
}

TEST(InternalOscillatorDatabase, EveryChipWithFrequencySelectBitsHasAFamily) {
    PINFORGE_SKIP_WITHOUT_INCLUDE_FILES();
    // Clock switching through NOSC/OSCFRQ (PIC16F183xx) or OSCCON3 (the
    // PIC18F..J94 chips): not covered yet.
    static const std::regex kLeftOut(R"(16LF183\d\d|18F\d\dJ9[49])");
    for (const auto& name : DatabaseChips()) {
        IncludeBits inc;
        ASSERT_TRUE(ReadInclude(name, inc)) << name;
        const bool hasIrcf = inc.bitNames.count("IRCF0") || inc.bitNames.count("HFFRQ0");
        const OscillatorFamily* family = FindOscillatorFamily(name);
        if (!hasIrcf) {
            // Then only the configuration sets the internal oscillator: the
            // include file offers it as an oscillator option, and IOSCFS
            // where the row offers two speeds.
            if (!family) continue;
            EXPECT_TRUE(family->ircfRegister.empty()) << name << " has no IRCF bits";
            EXPECT_TRUE(HasInternalOscillatorOption(name)) << name;
            if (!family->speedSetting.empty()) {
                EXPECT_TRUE(HasConfigSetting(name, std::string(family->speedSetting))) << name;
            }
            continue;
        }
        if (std::regex_match(name, kLeftOut)) continue;
        EXPECT_NE(FindOscillatorFamily(name), nullptr) << name;
    }
}

}  // namespace test_clock
