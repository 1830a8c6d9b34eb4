// The serial ports in the header: which port each page sets up, the HSER
// definitions and the 16-bit generator's register lines, on hand-made
// records and on the bundled database, checked against the vendor include
// files (register names and bit positions).

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "core/choices/chip_selection.h"
#include "core/choices/serial_setup.h"
#include "build_paths.h"
#include "test_header_support.h"
#include "vendor_include.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_header_serial {

constexpr int k20MHz = 6;  // index of "20 MHz" in kOscSpeedItems
constexpr int k32MHz = 9;

HeaderOptions SerialOptions(int oscIndex, int page, const std::string& baud) {
    HeaderOptions options;
    options.oscSpeed = oscIndex >= 0;
    if (oscIndex >= 0) options.oscSpeedIndex = oscIndex;
    options.serial[page].configure = true;
    options.serial[page].baudText = baud;
    return options;
}

const char* kTxsta = "TXSTA: CSRC TX9 TXEN SYNC - BRGH TRMT TX9D";
const char* kRcsta = "RCSTA: SPEN RX9 SREN CREN ADDEN FERR OERR RX9D";

TEST(SerialPorts, EachPageTakesItsPortsRegisters) {
    // A plain USART: one page, no 16-bit generator.
    const auto plain = SerialPortsOf(DecodedProfile({kTxsta, kRcsta}));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].page, UsartPage);
    EXPECT_EQ(plain[0].definePrefix, "HSER_");
    EXPECT_FALSE(plain[0].Has16BitGenerator());

    // Two EUSARTs whose first port has both unnumbered and numbered names for
    // its baud control: each port takes its own number first.
    const auto two = SerialPortsOf(DecodedProfile({
        "TXSTA1: CSRC TX9 TXEN SYNC SENDB BRGH TRMT TX9D",
        "RCSTA1: SPEN RX9 SREN CREN ADDEN FERR OERR RX9D",
        "TXSTA2: CSRC TX9 TXEN SYNC SENDB BRGH TRMT TX9D",
        "RCSTA2: SPEN RX9 SREN CREN ADDEN FERR OERR RX9D",
        "BAUDCON: ABDOVF RCIDL DTRXP CKTXP BRG16 - WUE ABDEN",
        "BAUDCON2: ABDOVF RCIDL DTRXP CKTXP BRG16 - WUE ABDEN",
        "SPBRGH1: - - - - - - - -",
        "SPBRGH2: - - - - - - - -",
    }));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].page, Usart1Page);
    EXPECT_EQ(two[0].txsta, "TXSTA1");
    EXPECT_EQ(two[0].definePrefix, "HSER_");
    EXPECT_EQ(two[0].brg16BitRef, "BAUDCON.3");
    EXPECT_EQ(two[0].spbrgh, "SPBRGH1");
    EXPECT_EQ(two[1].page, Usart2Page);
    EXPECT_EQ(two[1].definePrefix, "HSER2_");
    EXPECT_EQ(two[1].brg16BitRef, "BAUDCON2.3");
    EXPECT_EQ(two[1].spbrgh, "SPBRGH2");

    // BRG16 without the high divisor byte is no 16-bit generator.
    const auto half = SerialPortsOf(DecodedProfile({kTxsta, kRcsta, "BAUDCTL: - RCIDL - SCKP BRG16 - WUE ABDEN"}));
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(half[0].brg16BitRef, "BAUDCTL.3");
    EXPECT_FALSE(half[0].Has16BitGenerator());
}

TEST(SerialHeader, RegisterValuesFollowTheChoices) {
    const ChipProfile profile = DecodedProfile({kTxsta, kRcsta});
    struct Case {
        const char* what;
        bool transmit, receive, nine, clear;
        Lines lines;
    };
    const Case cases[] = {
        {"both ways", true, true, false, false,
         {"DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24", "DEFINE HSER_BAUD 9600", "DEFINE HSER_SPBRG 129"}},
        {"transmit only", true, false, false, true,
         {"DEFINE HSER_RCSTA 0x80", "DEFINE HSER_TXSTA 0x24", "DEFINE HSER_BAUD 9600", "DEFINE HSER_SPBRG 129",
          "DEFINE HSER_CLROERR 1"}},
        {"receive only", false, true, false, false,
         {"DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x04", "DEFINE HSER_BAUD 9600", "DEFINE HSER_SPBRG 129"}},
        {"9 data bits", true, true, true, false,
         {"DEFINE HSER_RCSTA 0xD0", "DEFINE HSER_TXSTA 0x64", "DEFINE HSER_BAUD 9600", "DEFINE HSER_SPBRG 129"}},
    };
    for (const Case& c : cases) {
        HeaderOptions options = SerialOptions(k20MHz, UsartPage, "9600");
        auto& page = options.serial[UsartPage];
        page.transmit = c.transmit;
        page.receive = c.receive;
        page.nineBits = c.nine;
        page.clearOverrun = c.clear;
        Lines expected = {"DEFINE OSC 20"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(Generate(profile, options), expected) << c.what;
    }
}

TEST(SerialHeader, WritesNothingForAPortItCannotTime) {
    const ChipProfile profile = DecodedProfile({kTxsta, kRcsta});
    // Not ticked; no such port on the chip; 115200 at PBP's default 4 MHz is
    // 8.5 % off; a typed text that is no rate.
    HeaderOptions unticked = SerialOptions(-1, UsartPage, "9600");
    unticked.serial[UsartPage].configure = false;
    EXPECT_TRUE(Generate(profile, unticked).empty());
    EXPECT_TRUE(Generate(profile, SerialOptions(-1, Usart2Page, "9600")).empty());
    EXPECT_TRUE(Generate(profile, SerialOptions(-1, UsartPage, "115200")).empty());
    EXPECT_TRUE(Generate(profile, SerialOptions(-1, UsartPage, "96OO")).empty());
    // Without "Oscillator Speed" the port is timed by PBP's 4 MHz.
    EXPECT_EQ(Generate(profile, SerialOptions(-1, UsartPage, "9600"))[3], "DEFINE HSER_SPBRG 25");
}

TEST(SerialSetup, RefusalSaysWhyAndWhatWorks) {
    SerialPort port;
    SerialPageOptions options;
    options.baudText = "115200";
    const SerialSetup setup = EvaluateSerialSetup(port, options, 4000000);
    EXPECT_FALSE(setup.Ok());
    EXPECT_EQ(setup.problem, "no divisor reaches 115200 baud within 2 % at 4 MHz (closest: 125000 baud, +8.51 %)");
    EXPECT_EQ(setup.nearest, (std::vector<long>{19200}));

    for (const char* text : {"", " ", "-9600", "9600.5", "0", "123456789", "abc"})
        EXPECT_FALSE(ParseBaudText(text)) << '"' << text << '"';
    EXPECT_EQ(ParseBaudText(" 31250 "), 31250);
    EXPECT_EQ(FormatClock(3579545), "3.579545 MHz");
    EXPECT_EQ(FormatErrorPercent(-0.001), "0.00 %");
}

// --- On the bundled database, against the vendor include files ---

// Every "NAME Bits" section of a chip's include file, bit name -> position,
// and the names of its register file map.
struct VendorRegisters {
    std::map<std::string, std::map<std::string, int>> bits;
    std::map<std::string, bool> registers;
};

bool ReadVendor(const std::string& chip, VendorRegisters& out) {
    const VendorInclude inc = ReadVendorInclude(chip);
    if (!inc.found) return false;
    for (const IncludeEqu& equ : inc.equates) {
        if (equ.Hex() < 0) continue;
        if (equ.registerFile)
            out.registers[equ.name] = true;
        else if (!equ.section.empty())
            out.bits[equ.section].emplace(equ.name, equ.Hex());
    }
    return true;
}

class SerialDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        PINFORGE_SKIP_WITHOUT_INCLUDE_FILES();
    }
    Lines Header(const std::string& chip, const HeaderOptions& options) {
        PortStore ports;
        const ChipSelection selection = SelectChip(BundledDatabase(), chip, profile_, ports);
        EXPECT_TRUE(selection.record.found) << chip;
        return GenerateHeader(profile_, ports, options);
    }
    ChipProfile profile_;
};

TEST_F(SerialDatabase, OnePortChip16F877A) {
    // The port's pins RC6 and RC7 have no analog select; "SPEN and
    // TRISC<7:6> set" gives their directions.
    EXPECT_EQ(Header("16F877A", SerialOptions(k20MHz, UsartPage, "9600")),
              (Lines{"DEFINE OSC 20", "DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24", "DEFINE HSER_BAUD 9600",
                     "DEFINE HSER_SPBRG 129", "TRISC.7 = %1", "TRISC.6 = %1"}));
}

TEST_F(SerialDatabase, EusartWithBrg16On16F1827) {
    // 9600 at 20 MHz: n = 520 with BRG16 and BRGH (-0.03 %) beats 129 (+0.16 %).
    EXPECT_EQ(Header("16F1827", SerialOptions(k20MHz, UsartPage, "9600")),
              (Lines{"DEFINE OSC 20", "DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24", "DEFINE HSER_BAUD 9600",
                     "DEFINE HSER_SPBRG 8", "BAUDCON.3 = 1", "SPBRGH = 2"}));
    // 115200 at 32 MHz: 0.64 % off with BRG16, where BRGH alone is 2.1 % off.
    EXPECT_EQ(Header("16F1827", SerialOptions(k32MHz, UsartPage, "115200")),
              (Lines{"DEFINE OSC 32", "DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24", "DEFINE HSER_BAUD 115200",
                     "DEFINE HSER_SPBRG 68", "BAUDCON.3 = 1", "SPBRGH = 0"}));
}

// One page per port: the one-port chips show "USART", the two-port chips
// "USART1" and "USART2", whatever aliases their include files give.
TEST_F(SerialDatabase, OnePagePerPortOnTheNamedChips) {
    struct Case {
        const char* chip;
        std::vector<int> pages;
        std::vector<std::string> baudControls, highBytes;
    };
    const Case cases[] = {
        {"16F877A", {UsartPage}, {""}, {""}},
        {"16F1827", {UsartPage}, {"BAUDCON.3"}, {"SPBRGH"}},
        {"16F1614", {UsartPage}, {"BAUDCON.3"}, {"SPBRGH"}},
        {"18F46K22", {Usart1Page, Usart2Page}, {"BAUDCON1.3", "BAUDCON2.3"}, {"SPBRGH1", "SPBRGH2"}},
        {"18F67J50", {Usart1Page, Usart2Page}, {"BAUDCON1.3", "BAUDCON2.3"}, {"SPBRGH1", "SPBRGH2"}},
        // Their include files spell port 2 only TX2STA, BAUD2CON, SP2BRGH.
        {"16F1947", {Usart1Page, Usart2Page}, {"BAUD1CON.3", "BAUD2CON.3"}, {"SPBRGH", "SP2BRGH"}},
        {"16LF1946", {Usart1Page, Usart2Page}, {"BAUD1CON.3", "BAUD2CON.3"}, {"SPBRGH", "SP2BRGH"}},
    };
    for (const Case& c : cases) {
        PortStore ports;
        const ChipSelection selection = SelectChip(BundledDatabase(), c.chip, profile_, ports);
        const DecodeReport& report = selection.report;
        const std::vector<bool> shown = {report.showUsartTab, report.showUsart1Tab, report.showUsart2Tab};
        std::vector<int> pages, portPages;
        for (int page = 0; page < kSerialPageCount; ++page)
            if (shown[page]) pages.push_back(page);
        EXPECT_EQ(pages, c.pages) << c.chip;
        std::vector<std::string> baudControls, highBytes;
        for (const auto& port : SerialPortsOf(profile_)) {
            portPages.push_back(port.page);
            baudControls.push_back(port.brg16BitRef);
            highBytes.push_back(port.spbrgh);
        }
        EXPECT_EQ(portPages, c.pages) << c.chip;
        EXPECT_EQ(baudControls, c.baudControls) << c.chip;
        EXPECT_EQ(highBytes, c.highBytes) << c.chip;
    }
}

TEST_F(SerialDatabase, TwoPortChip18F46K22) {
    // At 16 MHz: 19200 on the first port keeps the 8-bit divisor (n = 51,
    // +0.16 %; the 16-bit n = 207 gives the same rate); 9600 on the second
    // takes the 16-bit one (n = 416, -0.08 %, where n = 103 is +0.16 %).
    HeaderOptions options = SerialOptions(5, Usart1Page, "19200");
    options.serial[Usart2Page] = options.serial[Usart1Page];
    options.serial[Usart2Page].baudText = "9600";
    options.serial[Usart2Page].clearOverrun = true;
    EXPECT_EQ(Header("18F46K22", options),
              (Lines{"DEFINE OSC 16", "DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24", "DEFINE HSER_BAUD 19200",
                     "DEFINE HSER_SPBRG 51", "DEFINE HSER2_RCSTA 0x90", "DEFINE HSER2_TXSTA 0x24",
                     "DEFINE HSER2_BAUD 9600", "DEFINE HSER2_SPBRG 160", "DEFINE HSER2_CLROERR 1", "BAUDCON2.3 = 1",
                     "SPBRGH2 = 1",
                     // Both ports' pins made digital (ANSELC and ANSELD reset
                     // to analog, where RC7 would never receive) and set as
                     // inputs, as the K22 data sheet asks.
                     "ANSELC.6 = 0", "ANSELC.7 = 0", "ANSELD.6 = 0", "ANSELD.7 = 0", "TRISC.7 = %1", "TRISC.6 = %1",
                     "TRISD.7 = %1", "TRISD.6 = %1"}));
}

TEST_F(SerialDatabase, TwoPortChip16F1947NamesItsOwnRegisters) {
    // As on 18F46K22 at 16 MHz, but the second port's baud control and high
    // divisor byte are BAUD2CON and SP2BRGH, the only names its include
    // file gives them.
    HeaderOptions options = SerialOptions(5, Usart2Page, "9600");
    EXPECT_EQ(Header("16F1947", options),
              (Lines{"DEFINE OSC 16", "DEFINE HSER2_RCSTA 0x90", "DEFINE HSER2_TXSTA 0x24", "DEFINE HSER2_BAUD 9600",
                     "DEFINE HSER2_SPBRG 160", "BAUD2CON.3 = 1", "SP2BRGH = 1", "ANSELG.1 = 0", "ANSELG.2 = 0",
                     "TRISG.2 = %1", "TRISG.1 = %1"}));
}

// The vendor's spelling of a port status register the record names TXSTA2
// or RCSTA2: 16F1946/1947 name their ports' status registers only TX2STA.
std::string VendorStatusName(const VendorRegisters& vendor, const std::string& name) {
    if (vendor.bits.count(name) || name.size() != 6) return name;
    return name.substr(0, 2) + name.back() + name.substr(2, 3);
}

// Every chip with a serial port, every port configured at a rate that takes
// the 16-bit generator where there is one: each register a line names is in
// the chip's include file, and the bits written sit where the include file
// puts them.
TEST_F(SerialDatabase, EveryPortsLinesMatchTheVendorFiles) {
    const auto chips = LoadChipList(BundledDatabase()).names;
    int withSerial = 0, with16Bit = 0;
    for (const auto& chip : chips) {
        HeaderOptions options = SerialOptions(k20MHz, UsartPage, "9600");
        for (auto& page : options.serial) page = options.serial[UsartPage];
        const Lines lines = Header(chip, options);
        const auto ports = SerialPortsOf(profile_);
        if (ports.empty()) continue;
        ++withSerial;
        VendorRegisters vendor;
        ASSERT_TRUE(ReadVendor(chip, vendor)) << chip;
        for (const auto& port : ports) {
            const auto& tx = vendor.bits[VendorStatusName(vendor, port.txsta)];
            const auto& rc = vendor.bits[VendorStatusName(vendor, port.rcsta)];
            EXPECT_EQ(tx.at("TXEN"), 5) << chip;
            EXPECT_EQ(tx.at("BRGH"), 2) << chip;
            EXPECT_EQ(tx.at("TX9"), 6) << chip;
            EXPECT_EQ(rc.at("SPEN"), 7) << chip;
            EXPECT_EQ(rc.at("CREN"), 4) << chip;
            EXPECT_EQ(rc.at("RX9"), 6) << chip;
            if (!port.Has16BitGenerator()) continue;
            ++with16Bit;
            const std::string baudcon = port.brg16BitRef.substr(0, port.brg16BitRef.find('.'));
            EXPECT_EQ(port.brg16BitRef, baudcon + "." + std::to_string(vendor.bits[baudcon].at("BRG16"))) << chip;
        }
        for (const auto& line : lines) {
            if (line.rfind("DEFINE", 0) == 0) continue;
            const std::string target = line.substr(0, line.find(" = "));
            EXPECT_TRUE(vendor.registers.count(target.substr(0, target.find('.')))) << chip << ": " << line;
        }
    }
    // 16F877A's family, the EUSARTs of the 16F1xxx and PIC18 chips.
    EXPECT_GT(withSerial, 300);
    EXPECT_GT(with16Bit, 300);
}

}  // namespace test_header_serial
