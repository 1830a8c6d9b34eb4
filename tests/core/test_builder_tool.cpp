// pinforge-db, run as the built program: sources made here, built into a
// database, read back by the chip list and chip selection.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "core/builder/database_builder.h"
#include "core/chip/chip_database.h"
#include "core/choices/chip_selection.h"
#include "build_paths.h"
#include "test_support.h"

namespace pinforge {
namespace test_builder_tool {

namespace fs = std::filesystem;
using Registers = std::vector<std::pair<std::string, std::vector<std::string>>>;

// One chip of the made-up sources, holding both the input and the answer. The fixture writes file,
// melLine and declarations to disk, the built program turns them into a database, and the round
// trip test compares what chip selection reads back with expected.
struct SourceChip {
    // Must end in a four-character extension, because ChipName cuts off that many; its case varies
    // on purpose of the test data, as in 12f675.inc and 16F877A.INC.
    std::string file;     // its PBP include file
    std::string melLine;  // without the line end
    std::vector<std::pair<std::string, std::string>> declarations;  // key, bit line
    // Compared as a vector, so the order of the registers counts as well as their bits, which run
    // from bit 7 down to bit 0.
    Registers expected;   // the profile's register lines after selection
};

// Has to stand before kChips, which copies it while it is being initialized; objects of one source
// file are initialized from top to bottom.
const std::vector<std::string> kEightPorts = {"RA7", "RA6", "RA5", "RA4", "RA3", "RA2", "RA1", "RA0"};

// The order matters: the round trip test expects the chip list in exactly this order, and the
// constructor supplies an MPASM include for the first chip alone. Bit lines mix the forms the
// builder accepts: in ADCON0 of 16F877A the widths 2 3 1 1 1 add up to eight, while TXSTA has no
// widths.
const std::vector<SourceChip> kChips = {
    {"12f675.inc",
     "PIC12F675\tx\tx\t20\t1024\t128\t64\tx\t6\t4\t10-bit\t1\t0\t",
     {{"GPIO", "bit (names='- - GP5 GP4 GP3 GP2 GP1 GP0')"},
      {"ADCON0", "bit (names='ADFM VCFG - - CHS GO/nDONE ADON' width='1 1 1 1 2 1 1')"},
      {"ANSEL", "bit (names='- ADCS ANS' width='1 3 4')"},
      {"CMCON", "bit (names='- COUT - CINV CIS CM' width='1 1 1 1 1 3')"}},
     {{"GPIO", {"-", "-", "GP5", "GP4", "GP3", "GP2", "GP1", "GP0"}},
      {"ADCON0", {"ADFM", "VCFG", "-", "-", "CHS1", "CHS0", "GO_DONE", "ADON"}},
      {"ANSEL", {"-", "ADCS2", "ADCS1", "ADCS0", "ANS3", "ANS2", "ANS1", "ANS0"}},
      {"CMCON", {"-", "COUT", "-", "CINV", "CIS", "CM2", "CM1", "CM0"}}}},
    {"16F84.inc",
     "PIC16F84\tx\tx\t10\t1024\t64\t68\tx\t13\t0\t-\t0\t0\t",
     {{"PORTA", "bit (names='- - - RA4 RA3 RA2 RA1 RA0' width='1 1 1 1 1 1 1 1')"},
      {"PORTB", "bit (names='RB' width='8')"},
      {"OPTION_REG", "bit (names='nRBPU INTEDG T0CS T0SE PSA PS' width='1 1 1 1 1 3')"}},
     {{"PORTA", {"-", "-", "-", "RA4", "RA3", "RA2", "RA1", "RA0"}},
      {"PORTB", {"RB7", "RB6", "RB5", "RB4", "RB3", "RB2", "RB1", "RB0"}},
      {"OPTION_REG", {"nRBPU", "INTEDG", "T0CS", "T0SE", "PSA", "PS2", "PS1", "PS0"}}}},
    // 16F84 is contained in 16F84A's name: its record must come first.
    {"16F84A.inc",
     "PIC16F84A\tx\tx\t20\t1024\t64\t68\tx\t13\t0\t-\t0\t0\t",
     {{"PORTA", "bit (names='RA' width='8')"},
      {"INTCON", "bit (names='GIE EEIE T0IE INTE RBIE T0IF INTF RBIF' width='1 1 1 1 1 1 1 1')"}},
     {{"PORTA", kEightPorts},
      {"INTCON", {"GIE", "EEIE", "T0IE", "INTE", "RBIE", "T0IF", "INTF", "RBIF"}}}},
    {"16F877A.INC",
     "PIC16F877A\tx\tx\t20\t14336\t256\t368\tx\t33\t8\t10-bit\t2\t2\t",
     {{"ADCON0", "bit (names='ADCS CHS GO/nDONE - ADON' width='2 3 1 1 1')"},
      {"ADCON1", "bit (names='ADFM ADCS2 - - PCFG' width='1 1 1 1 4')"},
      {"TXSTA", "bit (names='CSRC TX9 TXEN SYNC - BRGH TRMT TX9D')"},
      {"PORTA", "bit (names='- - RA5 RA4 RA3 RA2 RA1 RA0' width='1 1 1 1 1 1 1 1')"}},
     {{"ADCON0", {"ADCS1", "ADCS0", "CHS2", "CHS1", "CHS0", "GO_DONE", "-", "ADON"}},
      {"ADCON1", {"ADFM", "ADCS2", "-", "-", "PCFG3", "PCFG2", "PCFG1", "PCFG0"}},
      {"TXSTA", {"CSRC", "TX9", "TXEN", "SYNC", "-", "BRGH", "TRMT", "TX9D"}},
      {"PORTA", {"-", "-", "RA5", "RA4", "RA3", "RA2", "RA1", "RA0"}}}},
};

// Gives the name as the list shows it: 12f675.inc becomes 12F675.
std::string ChipName(const SourceChip& chip) {
    return ToUpperAscii(chip.file.substr(0, chip.file.size() - 4));
}

// Binary mode keeps CR LF pairs visible to the tests. A file that cannot be opened gives an empty
// string and no error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest makes a new fixture for each test, so a test may overwrite the sources without
// disturbing the others.
class BuilderTool : public ::testing::Test {
protected:
    BuilderTool() {
        // This chip has a line here but no include or device file, so it must not turn up in the
        // list. Its line ends in LF and the following ones in CR LF, so both line ends occur in
        // one file.
        std::string mel = "PIC10F200\tx\n";
        for (const auto& chip : kChips) {
            dir_.write("pbp/" + chip.file, "");
            mel += chip.melLine + "\r\n";
            std::string device = "device (name=PIC" + ChipName(chip) + ")\n";
            // The reset line puts the bit line two lines below its declaration, so the builder has
            // to search on for it.
            for (const auto& [key, bitLine] : chip.declarations)
                device += "sfr (key=" + key + " addr=0x1f size=1)\n  reset (por='00000000')\n  " + bitLine + "\n";
            dir_.write("builder/Device/PIC" + ChipName(chip) + ".DEV", device);
        }
        dir_.write("builder/Files/MEL_PICs.txt", mel);
        // Belongs to the chip that is scanned first, the one whose MPASM include the scan asks
        // for.
        dir_.write("mpasm/p12f675.inc", "");
    }

    std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

    // Runs pinforge-db with `args`; gives its exit status.
    int Run(const std::string& args) {
        std::string program = test::BinDir() + "/pinforge-db";
#ifdef _WIN32
        program += ".exe";
#endif
        // EXPECT, since ASSERT returns without a value and cannot be used in a function that
        // returns int.
        EXPECT_TRUE(fs::exists(program)) << program << " is not built";
        // The arguments reach the shell as they stand. Both output files are overwritten by each
        // run, so out_ and err_ describe the latest run alone.
        std::string command = "\"" + program + "\" " + args + " >\"" + Path("stdout") + "\" 2>\"" +
                              Path("stderr") + "\"";
#ifdef _WIN32
        command = "\"" + command + "\"";  // cmd strips one pair of quotes around the whole line
#endif
        const int status = std::system(command.c_str());
        out_ = Slurp(Path("stdout"));
        err_ = Slurp(Path("stderr"));
#ifdef _WIN32
        return status;
#else
        // On POSIX, system gives a wait status and not the exit code, so exit code 1 has to be
        // unpacked; -1 stands for a shell that did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    }

    test::TempDir dir_;
    std::string out_, err_;
};

TEST_F(BuilderTool, ScannedSourcesRoundTripThroughTheDatabase) {
    const std::string db = Path(kDatabaseFileName);
    ASSERT_EQ(Run("--pbp " + Path("pbp") + " --mpasm " + Path("mpasm") + " --builder " + Path("builder") +
                  " -o " + db),
              0)
        << err_;

    const std::string text = Slurp(db);
    std::size_t lineEnds = 0;
    // Checks each LF for a CR before it, which works only because Slurp reads the bytes
    // untranslated.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            ++lineEnds;
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "a line ends in LF alone at byte " << i;
        }
    // Keeps the loop above from passing on an empty file. Four chips with ten fact lines each make
    // 40, so register lines must be there too.
    EXPECT_GT(lineEnds, 40u);

    const ChipList list = LoadChipList(db);
    ASSERT_FALSE(list.error);
    std::vector<std::string> names;
    for (const auto& chip : kChips) names.push_back(ChipName(chip));
    ASSERT_EQ(list.names, names);

    for (const auto& chip : kChips) {
        SCOPED_TRACE(ChipName(chip));
        ChipProfile profile;
        PortStore ports;
        const ChipSelection selection = SelectChip(db, ChipName(chip), profile, ports);
        ASSERT_TRUE(selection.record.found);
        Registers got;
        // Reduced to name and bits, so that the whole list compares with one ==.
        for (const auto& reg : profile.Registers) got.emplace_back(reg.name, reg.bits);
        EXPECT_EQ(got, chip.expected);
    }

    // One profile and one port store serve both selections, so values left over from 16F877A would
    // show in the checks of 12F675.
    ChipProfile profile;
    PortStore ports;
    SelectChip(db, "16F877A", profile, ports);
    EXPECT_EQ(profile.AdcBits, 10);
    EXPECT_EQ(profile.AdonBit.BitRef, "ADCON0.0");
    SelectChip(db, "12F675", profile, ports);
    EXPECT_EQ(profile.AdonBit.BitRef, "ADCON0.0");
    // GPIO is the last port index. Its bit line begins with two dashes, so pin 5 exists and pin 6
    // does not.
    EXPECT_TRUE(profile.PortPins[kPortCount - 1][5]);
    EXPECT_FALSE(profile.PortPins[kPortCount - 1][6]);
}

TEST_F(BuilderTool, ChipListToStandardOutputIsTheBuildersText) {
    // CR LF, an empty line, blanks around a name and lower case must all be accepted; the two
    // names left are those given to BuildDatabase below.
    dir_.write("chips.txt", "16F84\r\n\n  16f877a \n");
    ASSERT_EQ(Run("--builder " + Path("builder") + " --chips " + Path("chips.txt")), 0) << err_;
    const BuildResult build = BuildDatabase({"16F84", "16f877a"}, Path("builder"));
    ASSERT_TRUE(build.ok());
    EXPECT_EQ(out_, JoinDatabaseLines(build.paneLines));
}

TEST_F(BuilderTool, FailureLeavesTheOutputFileAlone) {
    const std::string db = dir_.write("out/" + std::string(kDatabaseFileName), "GOOD");
    // The first chip builds and the second has no device file, so the failure comes when part of
    // the output already exists.
    dir_.write("chips.txt", "16F84\n16F1\n");
    EXPECT_EQ(Run("--builder " + Path("builder") + " --chips " + Path("chips.txt") + " -o " + db), 1);
    EXPECT_EQ(Slurp(db), "GOOD");
    EXPECT_NE(err_.find("PIC16F1.DEV: Unable to open 16F1.DEV"), std::string::npos) << err_;
    // Counts the entries of the folder: the database itself must be the only one.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("out")), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // A width that is no number: the file and line on standard error.
    dir_.write("builder/Device/PIC16F84.DEV", "sfr (key=INTCON addr=0xb)\n\n  bit (names='GIE' width='1')\n");
    EXPECT_EQ(Run("--builder " + Path("builder") + " --chips " + Path("chips.txt") + " -o " + db), 1);
    // The bit line is the third line of the file, after the declaration and an empty line. Its one
    // width fills one bit, and the next width is empty.
    EXPECT_NE(err_.find("PIC16F84.DEV:3: width '' of INTCON is not a number"), std::string::npos) << err_;
    EXPECT_EQ(Slurp(db), "GOOD");

    // The scan's message.
    EXPECT_NE(Run("--pbp " + Path("mpasm/none") + " --mpasm " + Path("mpasm") + " -o " + db), 0);
    EXPECT_NE(err_.find("Unable to find *.inc files in"), std::string::npos) << err_;
    EXPECT_EQ(Slurp(db), "GOOD");
}

#ifndef _WIN32
// -o over a symbolic link writes the file it points at and keeps the link;
// a read-only database stays read-only. (Windows makes links only with
// privileges.)
TEST_F(BuilderTool, OutputThroughALinkKeepsTheLinkAndTheMode) {
    const std::string real = dir_.write("data/real.txt", "OLD");
    fs::permissions(real, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path link = Path("link.txt");
    // The relative target is resolved from the link's own folder, so it leads to data/real.txt
    // whatever the working directory is.
    fs::create_symlink(fs::path("data") / "real.txt", link);
    dir_.write("chips.txt", "16F84\n");
    ASSERT_EQ(Run("--builder " + Path("builder") + " --chips " + Path("chips.txt") + " -o " + link.string()), 0)
        << err_;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    // rfind with position 0 tests the beginning only: the new record has replaced OLD.
    EXPECT_EQ(Slurp(real).rfind("PIC_NAME:\t16F84\r\n", 0), 0u);
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("data")), fs::directory_iterator()), 1);
    fs::permissions(real, fs::perms::owner_all);
}
#endif

// Wrong option combinations need only a status other than 0, while a chip list that cannot be read
// gives exactly 1, like a failed build.
TEST_F(BuilderTool, OptionsAreChecked) {
    EXPECT_EQ(Run("--help"), 0);
    EXPECT_NE(out_.find("--chips"), std::string::npos);
    EXPECT_NE(Run(""), 0) << "neither a chip list nor a scan";
    EXPECT_NE(Run("--chips x --pbp y --mpasm z"), 0);
    EXPECT_NE(Run("--pbp y"), 0) << "the scan needs the MPASM path too";
    EXPECT_EQ(Run("--chips " + Path("missing.txt")), 1);
}

}  // namespace test_builder_tool
}  // namespace pinforge
