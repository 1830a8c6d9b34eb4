// The whole import on a small vendor folder made here: the builder's sources
// it writes, their order, the files it leaves out, and a round trip through
// the database builder and chip selection.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/builder/database_tool.h"
#include "core/chip/chip_database.h"
#include "core/choices/chip_selection.h"
#include "core/importer/builder_sources.h"
#include "core/importer/vendor_import.h"

#include "test_child_process.h"
#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;
namespace fs = std::filesystem;

namespace test_importer_output {

// Returns one line of an include file: a name, EQU and the value as at least four hex digits, so
// Equ("OPTION_REG", 0x81) ends in H'0081'. The same form serves register addresses and bit
// numbers; the heading above the line tells which it is. The buffer holds seven digits and the
// terminator, and snprintf would cut a longer value short.
std::string Equ(const std::string& name, int value) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", value);
    return name + "            EQU  H'" + hex + "'\r\n";
}

// Writes a bit section: a heading with the register's name, then one EQU for each bit in the order
// given. Two names may share a bit, as RA4 and T0CKI do, and the order can matter: of GP0 and
// GPIO0, both bit 0, the expected device file shows GP0, the one listed first.
std::string Bits(const std::string& reg, const std::vector<std::pair<std::string, int>>& bits) {
    std::string text = "\r\n;----- " + reg + " Bits -----------------------------------------------------\r\n";
    for (const auto& [name, bit] : bits) text += Equ(name, bit);
    return text;
}

// Ends with the Register Files heading, so the Equ lines put right after it are register
// addresses. W stands before that heading and is not expected as a register in the device file.
const std::string kHead =
    "        LIST\r\n;==========================================================================\r\n"
    ";       Register Definitions\r\n;==========================================================================\r\n"
    "W                EQU  H'0000'\r\n;----- Register Files -----------------------------------------------------\r\n";
// Its first separator ends the last bit section, so _CONFIG is not one more bit of the register
// above it.
const std::string kTail =
    "\r\n;==========================================================================\r\n"
    "       __MAXRAM  H'00FF'\r\n_CONFIG          EQU  H'2007'\r\n";

// 16F84 and 16F84A: the same registers, with EEPROM; the MHz table tells
// them apart.
std::string Include16F84() {
    // The pins add up to 13 in the expected chip line: RA0 to RA4 and RB0 to RB7. T0CKI and INT
    // are second names of RA4 and RB0 and add nothing.
    return kHead + Equ("PORTA", 5) + Equ("PORTB", 6) + Equ("INTCON", 0xB) + Equ("OPTION_REG", 0x81) +
           Bits("PORTA", {{"RA0", 0}, {"RA1", 1}, {"RA2", 2}, {"RA3", 3}, {"RA4", 4}, {"T0CKI", 4}}) +
           Bits("PORTB", {{"RB0", 0}, {"RB1", 1}, {"RB2", 2}, {"RB3", 3}, {"RB4", 4}, {"RB5", 5}, {"RB6", 6},
                          {"RB7", 7}, {"INT", 0}}) +
           Bits("INTCON", {{"RBIF", 0}, {"INTF", 1}, {"T0IF", 2}, {"RBIE", 3}, {"INTE", 4}, {"T0IE", 5},
                           {"EEIE", 6}, {"GIE", 7}, {"TMR0IF", 2}}) +
           Bits("OPTION_REG", {{"PS0", 0}, {"PS1", 1}, {"PS2", 2}, {"PSA", 3}, {"T0SE", 4}, {"T0CS", 5},
                               {"INTEDG", 6}, {"NOT_RBPU", 7}}) +
           kTail;
}
// The expected chip line follows from these ranges. The page 0x0 to 0x3FF is 1024 words, and at 14
// bits each that is 1792 bytes. The range 0x2100 to 0x213F gives 64 bytes of EEPROM, and 0xC to
// 0x4F gives 68 bytes of RAM. The protected range 0x8C to 0xCF has the same name and size but is
// not added, or the RAM would come to 136.
const std::string kLinker16F84 =
    "LIBPATH .\r\n"
    "CODEPAGE   NAME=page       START=0x0               END=0x3FF\r\n"
    "CODEPAGE   NAME=.idlocs    START=0x2000            END=0x2003         PROTECTED\r\n"
    "CODEPAGE   NAME=.config    START=0x2007            END=0x2007         PROTECTED\r\n"
    "CODEPAGE   NAME=eedata     START=0x2100            END=0x213F         PROTECTED\r\n"
    "DATABANK   NAME=sfr0       START=0x0               END=0xB            PROTECTED\r\n"
    "SHAREBANK  NAME=gprnobank  START=0xC             END=0x4F\r\n"
    "SHAREBANK  NAME=gprnobank  START=0x8C            END=0xCF           PROTECTED\r\n";

// 12F508: the 12-bit core, no EEPROM, a GPIO of six pins, and an
// OPTION_REG that the register list does not hold (OPTION is an instruction).
std::string Include12F508() {
    // OPTION_REG has a bit section but no Equ line, so its device entry must appear without an
    // address. Bit 6 is named twice, NOT_GPPU before GPPU, and the first must win. STATUS leaves
    // gaps at bits 1 and 3 to 6, which come out as dashes.
    return kHead + Equ("GPIO", 6) + Equ("STATUS", 3) +
           Bits("GPIO", {{"GP0", 0}, {"GP1", 1}, {"GP2", 2}, {"GP3", 3}, {"GP4", 4}, {"GP5", 5}, {"GPIO0", 0}}) +
           Bits("OPTION_REG", {{"PS0", 0}, {"PS1", 1}, {"PS2", 2}, {"PSA", 3}, {"T0SE", 4}, {"T0CS", 5},
                               {"NOT_GPPU", 6}, {"NOT_GPWU", 7}, {"GPPU", 6}}) +
           Bits("STATUS", {{"C", 0}, {"Z", 2}, {"GPWUF", 7}}) + kTail;
}
// 0x0 to 0x1FF is 512 words, at 12 bits each 768 bytes, and 0x7 to 0x1F is 25 bytes of RAM. With
// no eedata range the EEPROM size must come out as 0.
const std::string kLinker12F508 =
    "CODEPAGE   NAME=page       START=0x0               END=0x1FF\r\n"
    "CODEPAGE   NAME=.config    START=0xFFF             END=0xFFF          PROTECTED\r\n"
    "DATABANK   NAME=sfrs       START=0x0               END=0x6            PROTECTED\r\n"
    "DATABANK   NAME=gprs       START=0x7               END=0x1F\r\n";

// A complete set of inputs in a temporary folder of its own, with options that point into it. Each
// test makes a new one and may spoil a file or an option before it calls ImportVendorFiles,
// without touching the other tests.
struct VendorFolder {
    TempDir dir;
    ImportOptions options;

    VendorFolder() {
        dir.write("header/p16f84.inc", Include16F84());
        dir.write("header/P16F84A.INC", Include16F84());  // names as Windows writes them
        dir.write("header/p12f508.inc", Include12F508());
        dir.write("header/p16c5x.inc", Include12F508());  // generic, no linker script
        dir.write("header/p17c44.inc", Include16F84());   // no PIC10/12/16/18 chip
        // Its name is not a chip's, so its unreadable content must not cause an error or a notice.
        dir.write("header/coff.inc", "garbage\r\n");
        dir.write("lkr/16f84_g.lkr", kLinker16F84);
        dir.write("lkr/16f84a_g.lkr", kLinker16F84);
        dir.write("lkr/12f508_g.lkr", kLinker12F508);
        // The 17C44 has a linker script too, so a missing script cannot be why it is left out; its
        // name must be.
        dir.write("lkr/17c44_g.lkr", kLinker16F84);
        options.includeFolder = (dir.path() / "header").string();
        options.linkerFolder = (dir.path() / "lkr").string();
        options.builderFolder = (dir.path() / "builder").string();
        // 16F84 fits both of the first two lines and must get 10, while 16F84A fits just the
        // pattern and gets 20. This is the one difference between the two chips' data.
        options.maxMhzTable = dir.write("mhz.txt", "16F84 10\n16F8* 20\n12F5* 4\n");
        options.adcTable = dir.write("adc.txt", "# nothing to correct\n");
        options.chipListFile = (dir.path() / "chips.txt").string();
    }

    // Reads in binary mode so that the \r\n line ends can be compared as written. A file that
    // cannot be opened reads as empty text, without a failure of its own.
    std::string Read(const std::string& relative) const {
        std::ifstream in(dir.path() / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(VendorImport, WritesOneMelLinePerChipInDatabaseOrder) {
    VendorFolder v;
    const ImportResult result = ImportVendorFiles(v.options);
    ASSERT_FALSE(result.error) << *result.error;
    EXPECT_EQ(v.Read("builder/Files/MEL_PICs.txt"),
              "PIC12F508\t12\t512\t4\t768\t0\t25\t1\t6\t0\t\t0\t0\t\r\n"
              "PIC16F84\t14\t1024\t10\t1792\t64\t68\t2\t13\t0\t\t0\t0\t\r\n"
              "PIC16F84A\t14\t1024\t20\t1792\t64\t68\t2\t13\t0\t\t0\t0\t\r\n");
    // The chip list has plain \n line ends and names without the PIC prefix, unlike MEL_PICs.txt.
    EXPECT_EQ(v.Read("chips.txt"), "12F508\n16F84\n16F84A\n");
    // One notice, for the chip name that lacks a linker script. p17c44.inc and coff.inc are passed
    // over silently.
    ASSERT_EQ(result.notices.size(), 1u);
    EXPECT_NE(result.notices[0].find("p16c5x.inc"), std::string::npos);
    EXPECT_FALSE(fs::exists(v.dir.path() / "builder/Device/PIC17C44.DEV"));
}

// Bit names run from bit 7 down to bit 0, with a dash for an unnamed bit, and NOT_ is shortened to
// n, so NOT_GPWU becomes nGPWU. The registers stand in the order of their names: STATUS comes last
// although the include file lists it before OPTION_REG and its address is lower than GPIO's.
TEST(VendorImport, DeviceFileDeclaresEachRegisterWithItsBitLine) {
    VendorFolder v;
    ASSERT_FALSE(ImportVendorFiles(v.options).error);
    EXPECT_EQ(v.Read("builder/Device/PIC12F508.DEV"),
              "# PIC12F508: special function registers from p12f508.inc, written by pinforge-import\r\n"
              "sfr (key=GPIO addr=0x6 size=1)\r\n"
              "    source (file='p12f508.inc')\r\n"
              "    bit (names='- - GP5 GP4 GP3 GP2 GP1 GP0' width='1 1 1 1 1 1 1 1')\r\n"
              "sfr (key=OPTION_REG size=1)\r\n"
              "    source (file='p12f508.inc')\r\n"
              "    bit (names='nGPWU nGPPU T0CS T0SE PSA PS2 PS1 PS0' width='1 1 1 1 1 1 1 1')\r\n"
              "sfr (key=STATUS addr=0x3 size=1)\r\n"
              "    source (file='p12f508.inc')\r\n"
              "    bit (names='GPWUF - - - - Z - C' width='1 1 1 1 1 1 1 1')\r\n");
}

// Maps each file's path below the folder, written with forward slashes, to its bytes, so two trees
// in different places can be compared with ==. Folders are not recorded, so an empty one goes
// unnoticed; tests that care about folders check them separately.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[fs::relative(entry.path(), folder).generic_string()] = text.str();
    }
    return files;
}

TEST(VendorImport, SameInputGivesTheSameBytes) {
    VendorFolder v;
    ASSERT_FALSE(ImportVendorFiles(v.options).error);
    // The second import goes to another folder, so a path of the output folder in any written file
    // would show as a difference. The third goes over the first one's files and must neither add
    // to them nor leave extras.
    const auto first = FolderContents(v.dir.path() / "builder");
    ImportOptions again = v.options;
    again.builderFolder = (v.dir.path() / "again").string();
    ASSERT_FALSE(ImportVendorFiles(again).error);
    EXPECT_EQ(FolderContents(v.dir.path() / "again"), first);
    ASSERT_FALSE(ImportVendorFiles(v.options).error);  // over its own earlier output
    EXPECT_EQ(FolderContents(v.dir.path() / "builder"), first);
}

TEST(VendorImport, ContainedNamesStandFirst) {
    // Numbers compare by value, so 6F8 comes before 12F675, a name comes before a longer one that
    // starts with it, and the repeated 16F84 is kept once. Plain text order would put 16F1827
    // before 16F72 in the next list.
    EXPECT_EQ(OrderChipNames({"16F84A", "6F8", "16F84", "12F675", "16F84"}),
              (std::vector<std::string>{"6F8", "12F675", "16F84", "16F84A"}));
    // Natural order: numbers by their value.
    EXPECT_EQ(OrderChipNames({"16F716", "16F72", "16F628A", "16F1827", "16F84A", "16F84"}),
              (std::vector<std::string>{"16F72", "16F84", "16F84A", "16F628A", "16F716", "16F1827"}));
    EXPECT_EQ(OrderChipNames({"18F4550", "18F2550", "18LF4550"}),
              (std::vector<std::string>{"18F2550", "18F4550", "18LF4550"}));
}

// Runs the whole chain: the import writes the sources and the chip list, RunDatabaseTool turns
// them into one database file, and SelectChip reads a chip's record from it. The same profile and
// ports are passed to all three selections, so the later checks also run on objects that an
// earlier chip has filled.
TEST(VendorImport, RecordsBuiltFromTheSourcesServeChipSelection) {
    VendorFolder v;
    ASSERT_FALSE(ImportVendorFiles(v.options).error);
    DatabaseToolOptions build;
    build.builderPath = v.options.builderFolder;
    build.chipsFile = v.options.chipListFile;
    build.outputFile = (v.dir.path() / "Pinforge_CONFIGs.txt").string();
    std::ostringstream out, err;
    ASSERT_EQ(RunDatabaseTool(build, out, err), 0) << err.str();

    EXPECT_EQ(LoadChipList(build.outputFile).names, (std::vector<std::string>{"12F508", "16F84", "16F84A"}));
    ChipProfile profile;
    PortStore ports;
    ChipSelection s = SelectChip(build.outputFile, "16F84", profile, ports);
    ASSERT_TRUE(s.record.found);
    EXPECT_EQ(s.record.lines[0], "MAX_MHZ:\t10");  // its own record, not 16F84A's
    EXPECT_TRUE(profile.PullupBits[nRBPU].Present);
    EXPECT_EQ(profile.PullupBits[nRBPU].BitRef, "OPTION_REG.7");
    EXPECT_TRUE(ports.PortPresent(PORTA));
    // RA4 is the highest pin of PORTA in the include file, so pin 4 is present and pin 5 is not.
    EXPECT_TRUE(profile.PortPins[PORTA][4]);
    EXPECT_FALSE(profile.PortPins[PORTA][5]);

    s = SelectChip(build.outputFile, "16F84A", profile, ports);
    EXPECT_EQ(s.record.lines[0], "MAX_MHZ:\t20");

    s = SelectChip(build.outputFile, "12F508", profile, ports);
    ASSERT_TRUE(s.record.found);
    EXPECT_EQ(s.record.lines[2], "EEPROM_BYTES:\t0");
    EXPECT_TRUE(profile.PullupBits[nGPPU].Present);
    EXPECT_EQ(profile.PullupBits[nGPPU].BitRef, "OPTION_REG.6");
    EXPECT_FALSE(profile.PullupBits[GPPU].Present);  // the active-low name won
    EXPECT_EQ(s.report.portTabs, (std::vector<std::string>{"GPIO"}));
    // Goes past the six GPIO pins on purpose: pins 6 and 7 must be reported absent.
    for (int pin = 0; pin < 8; ++pin) EXPECT_EQ(profile.PortPins[GPIO][pin], pin < 6) << pin;
}

TEST(VendorImport, FailuresNameTheFileAndWriteNoSources) {
    {
        VendorFolder v;
        v.dir.write("mhz.txt", "16F84 10\n16F8* fast\n");
        const ImportResult result = ImportVendorFiles(v.options);
        ASSERT_TRUE(result.error);
        EXPECT_NE(result.error->find(v.options.maxMhzTable + ":2:"), std::string::npos) << *result.error;
        EXPECT_FALSE(fs::exists(v.dir.path() / "builder"));
    }
    {
        VendorFolder v;
        v.options.includeFolder = (v.dir.path() / "no-such-folder").string();
        const ImportResult result = ImportVendorFiles(v.options);
        ASSERT_TRUE(result.error);
        EXPECT_NE(result.error->find("no-such-folder"), std::string::npos);
    }
    {
        VendorFolder v;
        // A plain file stands where the builder folder should be, so no subfolder can be created
        // in it.
        v.options.builderFolder = v.dir.write("a-file", "");  // cannot hold Files/ and Device/
        const ImportResult result = ImportVendorFiles(v.options);
        ASSERT_TRUE(result.error);
        EXPECT_NE(result.error->find("a-file"), std::string::npos);
    }
}

// An import that fails part way changes nothing of the builder it would
// have replaced: every file of the last good import stays as it was, and no
// temporary file is left. The failure names the file and the reason.
struct FailingImport {
    // The state before a failing import: one good import has been made, a foreign file added and
    // the speed table changed. A test then breaks one thing, imports again and passes the result
    // to ExpectUnchanged.
    VendorFolder v;
    std::map<std::string, std::string> before;
    std::string chipsBefore;

    FailingImport() {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_FALSE(ImportVendorFiles(v.options).error);
        v.dir.write("builder/Device/MINE.TXT", "a file of the user's own");
        // With the old table a second import would write the same bytes, and a file replaced by
        // mistake would look unchanged. Now the 16F84 gets 12 instead of 10.
        v.dir.write("mhz.txt", "16F84 12\n16F8* 20\n12F5* 4\n");  // the next import writes other bytes
        before = FolderContents(v.dir.path() / "builder");
        chipsBefore = v.Read("chips.txt");
    }
    // Checks that the error holds both texts, that the builder's files and chips.txt have their
    // old bytes, and that Files and Device are the only entries directly in the builder. That last
    // check also finds an empty temporary folder, which FolderContents does not see. A failed
    // ASSERT leaves this helper but not the calling test.
    void ExpectUnchanged(const ImportResult& result, const std::string& named, const std::string& reason) {
        ASSERT_TRUE(result.error);
        EXPECT_NE(result.error->find(named), std::string::npos) << *result.error;
        EXPECT_NE(result.error->find(reason), std::string::npos) << *result.error;
        EXPECT_EQ(FolderContents(v.dir.path() / "builder"), before);
        EXPECT_EQ(v.Read("chips.txt"), chipsBefore);
        for (const auto& entry : fs::directory_iterator(v.dir.path() / "builder"))
            EXPECT_TRUE(entry.path().filename() == "Files" || entry.path().filename() == "Device") << entry.path();
    }
};

TEST(VendorImport, ADeviceFileThatIsAFolderChangesNothing) {
    FailingImport f;
    fs::remove(f.v.dir.path() / "builder/Device/PIC16F84A.DEV");
    fs::create_directories(f.v.dir.path() / "builder/Device/PIC16F84A.DEV");
    // The snapshot is taken again because the test itself removed a device file. The empty folder
    // in its place does not show in the snapshot, so its survival is checked at the end.
    f.before = FolderContents(f.v.dir.path() / "builder");
    f.ExpectUnchanged(ImportVendorFiles(f.v.options), "PIC16F84A.DEV", "not a file");
    EXPECT_TRUE(fs::is_directory(f.v.dir.path() / "builder/Device/PIC16F84A.DEV"));
}

TEST(VendorImport, AnUnwritableChipListChangesNothing) {
    FailingImport f;
    // The chip list lies outside the builder, yet failing to write it must also keep the new
    // builder files from taking effect.
    f.v.options.chipListFile = (f.v.dir.path() / "no-folder" / "chips.txt").string();
    f.ExpectUnchanged(ImportVendorFiles(f.v.options), "no-folder", "No such file or directory");
}

// A killed import left an 11 MB temporary folder in the builder that later
// runs never removed: the next run removes it, whatever it comes to.
TEST(VendorImport, TheTemporaryFolderOfAKilledImportIsRemovedByTheNextRun) {
    FailingImport f;
    const fs::path leftover = f.v.dir.path() / "builder" / "pinforge-tmp-00c0ffee00c0ffee";
    f.v.dir.write("builder/pinforge-tmp-00c0ffee00c0ffee/new/Device/PIC16F84.DEV", std::string(1 << 20, 'x'));
    // Set after the file is written, because creating entries inside a folder updates its time.
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // This import fails as well, so the cleanup must not depend on success. The snapshot was taken
    // before the leftover was made, so the comparison holds only if the leftover is gone.
    f.v.options.adcTable = (f.v.dir.path() / "missing-table.txt").string();
    f.ExpectUnchanged(ImportVendorFiles(f.v.options), "missing-table.txt", "No such file");
    EXPECT_FALSE(fs::exists(leftover));
}

TEST(VendorImport, NoChipIsAnErrorAndChangesNothing) {
    FailingImport f;
    // Leaves coff.inc and all linker scripts in place, so the folder is there and can be read but
    // holds no chip. The names must match the case in which VendorFolder wrote them.
    for (const char* name : {"p16f84.inc", "P16F84A.INC", "p12f508.inc", "p16c5x.inc", "p17c44.inc"})
        fs::remove(f.v.dir.path() / "header" / name);
    f.ExpectUnchanged(ImportVendorFiles(f.v.options), f.v.options.includeFolder, "no chip");
}

#ifndef _WIN32
// An output whose links run in a loop was replaced by a plain file, with
// success; now it is refused, the links stay, and nothing else changes.
TEST(VendorImport, AnOutputThatIsALoopOfLinksIsRefused) {
    FailingImport f;
    const fs::path a = f.v.dir.path() / "loop-a.txt", b = f.v.dir.path() / "loop-b.txt";
    // The target comes first and the link second: a points to b and b back to a.
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    for (std::string* output : {&f.v.options.chipListFile, &f.v.options.configBitsFile}) {
        // Each output is put back after its turn, so that just one of the two is wrong in each
        // import.
        const std::string kept = *output;
        *output = a.string();
        f.ExpectUnchanged(ImportVendorFiles(f.v.options), a.string(), "loop");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(a)) && fs::is_symlink(fs::symlink_status(b)));
        *output = kept;
    }
}

TEST(VendorImport, AWriteThatFailsPartWayChangesNothing) {
    FailingImport f;
    // The size limit of 200 bytes applies in the child, so the test program can go on writing
    // larger files. The error comes back as text and is put into a new ImportResult below, while
    // the folders on disk are checked from here. MEL_PICs.txt has 132 bytes for these three chips
    // and fits, so the failure falls on a .DEV file.
    const auto child = test::RunInChild(
        [&](std::string& out) {
            const ImportResult result = ImportVendorFiles(f.v.options);
            out = result.error.value_or("");
            return result.error ? 1 : 0;
        },
        200);  // every device file is longer
    ASSERT_EQ(child.exitCode, 1);
    ImportResult result;
    result.error = child.output;
    f.ExpectUnchanged(result, ".DEV", "File too large");
    EXPECT_EQ(result.error->find("pinforge-tmp"), std::string::npos) << "names the file as the user knows it";
}

#ifdef __linux__
// The chips are read on several threads; of two include files that cannot
// be read, the error names the first in chip order, whichever thread met it
// first. /proc/self/mem opens but fails on the first read.
TEST(VendorImport, AnUnreadableIncludeFileNamesTheFirstAndChangesNothing) {
    FailingImport f;
    for (const char* name : {"header/p12f508.inc", "header/P16F84A.INC"}) {
        fs::remove(f.v.dir.path() / name);
        fs::create_symlink("/proc/self/mem", f.v.dir.path() / name);
    }
    // Run twice because the timing of the threads can differ from run to run, while the file named
    // must not.
    for (int run = 0; run < 2; ++run) {
        const ImportResult result = ImportVendorFiles(f.v.options);
        f.ExpectUnchanged(result, "p12f508.inc", "");
        EXPECT_EQ(result.error->find("P16F84A"), std::string::npos) << *result.error;
    }
}
#endif

TEST(VendorImport, AReadOnlyFilesFolderChangesNothing) {
    // Permission bits do not stop root, so the import would succeed and the test would fail for no
    // good reason.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    FailingImport f;
    const fs::path files = f.v.dir.path() / "builder/Files";
    // Read and execute still allow the folder to be listed and its files read, but no entry can be
    // created, renamed or removed in it.
    fs::permissions(files, fs::perms::owner_read | fs::perms::owner_exec);
    const ImportResult result = ImportVendorFiles(f.v.options);
    // Put back before the checks, so that the folder can be cleaned up however they turn out.
    fs::permissions(files, fs::perms::owner_all);
    f.ExpectUnchanged(result, "Files", "Permission denied");
}
#endif

TEST(VendorImport, ASuccessfulImportKeepsTheBuildersOtherFiles) {
    FailingImport f;
    ASSERT_FALSE(ImportVendorFiles(f.v.options).error);
    EXPECT_EQ(f.v.Read("builder/Device/MINE.TXT"), "a file of the user's own");
    // The 12 from the changed table proves that this import did replace the sources.
    EXPECT_NE(f.v.Read("builder/Files/MEL_PICs.txt").find("PIC16F84\t14\t1024\t12\t"), std::string::npos);
    const auto after = FolderContents(f.v.dir.path() / "builder");
    // MINE.TXT is counted in both snapshots, so an equal count means that no file was lost or left
    // over.
    EXPECT_EQ(after.size(), f.before.size());
}

// The working folder belongs to the whole process. It is put back before the first ASSERT, which
// could otherwise return early and leave later tests in this test's folder.
TEST(VendorImport, WritesToFoldersGivenRelativeToTheWorkingFolder) {
    VendorFolder v;
    const fs::path before = fs::current_path();
    fs::current_path(v.dir.path());
    v.options.builderFolder = "builder";
    v.options.chipListFile = "chips.txt";
    const ImportResult result = ImportVendorFiles(v.options);
    fs::current_path(before);
    ASSERT_FALSE(result.error) << *result.error;
    EXPECT_EQ(v.Read("chips.txt"), "12F508\n16F84\n16F84A\n");
    EXPECT_TRUE(fs::exists(v.dir.path() / "builder/Device/PIC16F84A.DEV"));
}

// A name needs the p, a family of 10, 12, 16 or 18 and the .inc ending, in either case, and comes
// back in capitals without the p. Letters after the digits are kept, as in 12F529T39A, and 16F5X
// passes although it is generic; such a name is dropped later if it has no linker script. A name
// with no digit after the family letters, as in 18cxxx, or with a hyphen gives nothing.
TEST(VendorImport, ChipNamesOfIncludeFiles) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"p16f877a.inc", "16F877A"}, {"P18F4550.INC", "18F4550"}, {"p12f529t39a.inc", "12F529T39A"},
        {"p10lf320.inc", "10LF320"}, {"p16f5x.inc", "16F5X"},     {"p18cxxx.inc", std::nullopt},
        {"p17c44.inc", std::nullopt}, {"p14000.inc", std::nullopt}, {"coff.inc", std::nullopt},
        {"p16f877a.lkr", std::nullopt}, {"p16f87-a.inc", std::nullopt},
    };
    for (const auto& [file, chip] : cases) EXPECT_EQ(ChipNameOfIncludeFile(file), chip) << file;
}

}  // namespace test_importer_output
