// The database build: records from MEL_PICs.txt and device files, the tab
// conversion, the failures that end a build, and bad input.

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/builder/database_builder.h"
#include "test_support.h"

namespace pinforge {
namespace test_builder_build {

namespace fs = std::filesystem;

// A declaration as MPLAB device files write it: the sfr line, one line that
// the builder skips, and the bit line.
std::string Sfr(const std::string& key, const std::string& bitLine) {
    // Every piece ends in a newline, so a declaration takes exactly three lines and the bit line
    // is two below the sfr line. The test that checks a reported line number counts on this. All
    // registers share one address, so no expectation here can depend on it.
    return "sfr (key=" + key + " addr=0x1f size=1 access='rw rw rw rw rw rw rw rw')\n"
           "    reset (por='00000000' mclr='00000000')\n"
           "    " + bitLine + "\n";
}

// Read against the expected record, the tab-separated fields count from 0: the name is field 0,
// then 20, 7168, 256 and 368 are fields 3 to 6, and 16, 7, 10-bit, 2 and 1 are fields 8 to 12. The
// letters a to d fill columns that must not reach the record.
const std::string kMel16F999 = "PIC16F999\ta\tb\t20\t7168\t256\t368\tc\t16\t7\t10-bit\t2\t1\td\n";

// ADCON0 gives widths that add up to 8 (2+3+1+1+1), so ADCS becomes ADCS1 ADCS0 and CHS becomes
// CHS2 to CHS0. WPUB and PORTC give no widths and have their names copied as they stand.
const std::string kDevice16F999 =
    "device (name=PIC16F999)\n" +
    Sfr("ADCON0", "bit (names='ADCS CHS GO/nDONE - ADON' width='2 3 1 1 1')") +
    Sfr("WPUB", "bit (names='WPUB7 WPUB6 WPUB5 WPUB4 WPUB3 WPUB2 WPUB1 WPUB0')") +
    Sfr("PORTC", "bit (names='RC7 RC6 RC5 RC4 RC3 RC2 RC1 RC0')");

// googletest makes a new fixture object for each TEST_F, so a test starts with its own TempDir and
// must write both sources before it calls Build.
class BuilderBuild : public ::testing::Test {
protected:
    std::string Builder() const { return (dir_.path() / "builder").string(); }
    // The name can be replaced so that a test can change the case of the folder and the file.
    std::string Mel(const std::string& text, const std::string& name = "Files/MEL_PICs.txt") {
        return dir_.write("builder/" + name, text);
    }
    // Takes the chip without its prefix: "16F1" becomes PIC16F1.DEV. The returned path lets a test
    // compare a whole error message.
    std::string Device(const std::string& chip, const std::string& text) {
        return dir_.write("builder/Device/PIC" + chip + ".DEV", text);
    }
    BuildResult Build(const std::vector<std::string>& chips) const { return BuildDatabase(chips, Builder()); }

    test::TempDir dir_;
};

// The chip is asked for in lower case and still recorded as 16F999, and the 16F84 line ahead of it
// must be passed over.
TEST_F(BuilderBuild, WorkedExampleInDatabaseForm) {
    Mel("PIC16F84\t\t\t10\t1024\t64\t68\t\t13\t0\t-\t0\t0\t\n" + kMel16F999);
    Device("16F999", kDevice16F999);
    const BuildResult result = Build({"16f999"});
    ASSERT_TRUE(result.ok()) << (result.problems.empty() ? "" : result.problems[0].Describe());
    // Conversion turns the spaces of the register lines into tabs and GO/nDONE into GO_DONE. The
    // tab at the end of ADCON0 and WPUB, and its absence after PORTC, are part of the format
    // compared here.
    EXPECT_EQ(result.paneLines, (std::vector<std::string>{
                                    "PIC_NAME:\t16F999",
                                    "MAX_MHZ:\t20",
                                    "CODE_SPACE:\t7168",
                                    "EEPROM_BYTES:\t256",
                                    "RAM_BYTES:\t368",
                                    "I/O_PINS:\t16",
                                    "ADC_PINS:\t7",
                                    "ADC_BITS:\t10",
                                    "COMPARATORS:\t2",
                                    "HARDWARE_PWM:\t1",
                                    "ADCON0:\tADCS1\tADCS0\tCHS2\tCHS1\tCHS0\tGO_DONE\t-\tADON\t",
                                    "WPUB:\tWPUB7\tWPUB6\tWPUB5\tWPUB4\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t",
                                    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0",
                                    "<END>",
                                    "",
                                }));
    // ADCON0 is what turns this tab on; the device text holds neither a comparator nor a USART
    // register, so the other two stay off.
    EXPECT_TRUE(result.showAdcTab);
    EXPECT_FALSE(result.showComparatorTab);
    EXPECT_FALSE(result.showUsartTab);
    EXPECT_TRUE(result.messages.empty());
    // Each element gets its own CR LF, the empty one too, which is why the text ends in a blank
    // line.
    EXPECT_EQ(JoinDatabaseLines({"A:\t1", "<END>", ""}), "A:\t1\r\n<END>\r\n\r\n");
}

// A missing device file ends the build before the conversion, so the
// worked example shows as it stands before it.
TEST_F(BuilderBuild, MissingDeviceFileEndsTheBuildUnconverted) {
    Mel(kMel16F999);
    Device("16F999", kDevice16F999);
    // The chip without a file stands between two good ones: the first record must be kept and the
    // third chip must never be reached.
    const BuildResult result = Build({"16F999", "16F1", "16F999"});
    EXPECT_FALSE(result.converted);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error) << "a missing device file is reported by the pane line only";
    // The fact lines are written with tabs from the start, while the register lines still have
    // spaces and GO/nDONE. A change that converts line by line would break this expectation.
    EXPECT_EQ(result.paneLines, (std::vector<std::string>{
                                    "PIC_NAME:\t16F999",
                                    "MAX_MHZ:\t20",
                                    "CODE_SPACE:\t7168",
                                    "EEPROM_BYTES:\t256",
                                    "RAM_BYTES:\t368",
                                    "I/O_PINS:\t16",
                                    "ADC_PINS:\t7",
                                    "ADC_BITS:\t10",
                                    "COMPARATORS:\t2",
                                    "HARDWARE_PWM:\t1",
                                    "ADCON0: ADCS1 ADCS0 CHS2 CHS1 CHS0 GO/nDONE - ADON ",
                                    "WPUB: WPUB7 WPUB6 WPUB5 WPUB4 WPUB3 WPUB2 WPUB1 WPUB0 ",
                                    "PORTC: RC7 RC6 RC5 RC4 RC3 RC2 RC1 RC0",
                                    "<END>",
                                    "",
                                    "Unable to open 16F1.DEV",
                                }));
    ASSERT_EQ(result.problems.size(), 1u);
    // The problem gives the full file name, whereas the pane line leaves out the PIC prefix.
    EXPECT_NE(result.problems[0].Describe().find("PIC16F1.DEV"), std::string::npos);
    // The chip has no MEL_PICs.txt line either: a warning, not a failure.
    EXPECT_EQ(result.warnings.size(), 1u);
}

TEST_F(BuilderBuild, RegisterLinesFollowTheDeviceFile) {
    // Only field 8 is filled. An empty speed or code space stays empty, the other empty facts
    // become 0, and the space in "16 pins" turns into a tab like those in the register lines.
    Mel("PIC16F1\t\t\t\t\t\t\t\t16 pins\t\t\t\t\t\n");
    // Covers the register rules together: CMCON0 is declared twice and recorded twice, in file
    // order; RCSTA names two bits and is padded with six empty ones; and the key ADCON0x gives no
    // line, because it only begins like a known name.
    Device("16F1", "; ADCON1 is mentioned here only\n" +
                       Sfr("CMCON0", "bit (names='- C1OUT - C1INV CIS CM' width='1 1 1 1 1 3')") +
                       Sfr("TXSTA1", "bit (names='CSRC TX9 TXEN SYNC SENDB BRGH TRMT TX9D')") +
                       Sfr("RCSTA", "bit (names='SPEN RX9' width='1 1')") +
                       Sfr("CMCON0", "bit (names='- C1OUT - C1INV CIS CM' width='1 1 1 1 1 3')") +
                       Sfr("OPTION_REG", "bit (names='nRBPU INTEDG T0CS T0SE PSA PS' width='1 1 1 1 1 3')") +
                       Sfr("ADCON0x", "bit (names='A' width='8')"));
    const BuildResult result = Build({"16F1"});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.paneLines, (std::vector<std::string>{
                                    "PIC_NAME:\t16F1",
                                    "MAX_MHZ:\t",
                                    "CODE_SPACE:\t",
                                    "EEPROM_BYTES:\t0",
                                    "RAM_BYTES:\t0",
                                    "I/O_PINS:\t16\tpins",
                                    "ADC_PINS:\t0",
                                    "ADC_BITS:\t0",
                                    "COMPARATORS:\t0",
                                    "HARDWARE_PWM:\t0",
                                    "CMCON0:\t-\tC1OUT\t-\tC1INV\tCIS\tCM2\tCM1\tCM0\t",
                                    "TXSTA1:\tCSRC\tTX9\tTXEN\tSYNC\tSENDB\tBRGH\tTRMT\tTX9D\t",
                                    "RCSTA:\tSPEN\tRX9\t\t\t\t\t\t\t",
                                    "CMCON0:\t-\tC1OUT\t-\tC1INV\tCIS\tCM2\tCM1\tCM0\t",
                                    "OPTION_REG:\tnRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t",
                                    "<END>",
                                    "",
                                }));
    // Any main-loop line that merely contains the text shows the tab.
    EXPECT_TRUE(result.showComparatorTab);
    // The tab shows although the record holds no ADCON line, so it follows the device text and not
    // the record.
    EXPECT_TRUE(result.showAdcTab);
    EXPECT_TRUE(result.showUsartTab);
}

TEST_F(BuilderBuild, OnlyMainLoopLinesShowTabs) {
    Mel("PIC16F1\t\n");
    // The three names stand between the sfr line and its bit line, so they are read as part of the
    // WPUA declaration and not by the main loop.
    Device("16F1", "sfr (key=WPUA addr=0x95)\n    ; CMCON ADCON TXSTA\n"
                   "    bit (names='WPUA7 WPUA6 WPUA5 WPUA4 WPUA3 WPUA2 WPUA1 WPUA0' width='1 1 1 1 1 1 1 1')\n");
    const BuildResult result = Build({"16F1"});
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.showComparatorTab || result.showAdcTab || result.showUsartTab);
}

TEST_F(BuilderBuild, WidthThatIsNoNumberEndsTheBuildWithFileAndLine) {
    Mel("PIC16F1\t\nPIC16F2\t\n");
    Device("16F1", Sfr("PORTA", "bit (names='RA7 RA6 RA5 RA4 RA3 RA2 RA1 RA0')"));
    // The leading "device" line puts the sfr line at 2 and the bit line at 4, the number expected
    // in the error. The two widths cover only two bits, and the empty width in the message is the
    // one looked for after them.
    const std::string device = Device("16F2", "device\n" + Sfr("ANSEL", "bit (names='ANS7 ANS6' width='1 1')"));
    const BuildResult result = Build({"16F1", "16F2", "16F1"});
    EXPECT_FALSE(result.converted);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(*result.error, fs::path(device).make_preferred().string() + ":4: width '' of ANSEL is not a number");
    // The pane keeps what was written, unconverted.
    ASSERT_FALSE(result.paneLines.empty());
    // The facts of 16F2 were already written when its ANSEL line failed, so the pane stops there
    // with no <END>, and the third chip is not started.
    EXPECT_EQ(result.paneLines.back(), "HARDWARE_PWM:\t0");
    EXPECT_NE(std::find(result.paneLines.begin(), result.paneLines.end(),
                        "PORTA: RA7 RA6 RA5 RA4 RA3 RA2 RA1 RA0"),
              result.paneLines.end());
}

TEST_F(BuilderBuild, ChipWithoutMelLineGetsRegistersButNoNameLine) {
    // 16F877 begins with 16F87 but is another chip, so its line must not supply the facts. The
    // lack is only a warning, and the build still succeeds.
    Mel("PIC16F877\t\t\t20\t\n");
    Device("16F87", Sfr("GPIO", "bit (names='GP5 GP4')"));
    const BuildResult result = Build({"16F87"});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.paneLines, (std::vector<std::string>{"GPIO:\tGP5\tGP4", "<END>", ""}));
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].text.find("PIC16F87"), std::string::npos);
}

// The chip's own line wins over an earlier line of a longer name that
// begins with it.
TEST_F(BuilderBuild, FactsComeFromTheChipsOwnLine) {
    Mel("PIC16F877\t\t\t20\t14336\t\nPIC16F87\t\t\t20\t7168\t\n");
    Device("16F87", "");
    const BuildResult result = Build({"16F87"});
    ASSERT_TRUE(result.ok());
    // Index 2 follows PIC_NAME and MAX_MHZ; 14336 here would mean that the longer name's line was
    // taken.
    EXPECT_EQ(result.paneLines.at(2), "CODE_SPACE:\t7168");
}

TEST_F(BuilderBuild, FileNamesMatchIgnoringCase) {
    Mel(kMel16F999, "files/mel_pics.TXT");
    dir_.write("builder/device/pic16f999.dev", kDevice16F999);
    const BuildResult result = Build({"16F999"});
    ASSERT_TRUE(result.ok()) << (result.problems.empty() ? "" : result.problems[0].Describe());
    // Ten fact lines, three registers, <END> and the empty line make 15, so both sources were
    // found and read.
    EXPECT_EQ(result.paneLines.size(), 15u);
}

TEST_F(BuilderBuild, SourcesThatCannotBeReadEndTheBuild) {
    // No MEL_PICs.txt: the file error, nothing written.
    BuildResult result = Build({"16F1"});
    EXPECT_FALSE(result.converted);
    ASSERT_TRUE(result.error);
    EXPECT_NE(result.error->find("MEL_PICs.txt"), std::string::npos);
    EXPECT_TRUE(result.paneLines.empty());

    // A folder named as the device file is no device file.
    Mel("PIC16F1\t\n");
    // The path exists, so a check for existence alone would accept it; it must end the build just
    // as a missing file does.
    fs::create_directories(dir_.path() / "builder/Device/PIC16F1.DEV");
    result = Build({"16F1"});
    EXPECT_FALSE(result.converted);
    EXPECT_EQ(result.paneLines.back(), "Unable to open 16F1.DEV");

    // An empty list builds an empty database.
    result = Build({});
    // No chips means success with no lines at all, not even <END>.
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.paneLines.empty());
}

#ifdef __linux__
// /proc/self/mem opens but fails on the first read (nothing is mapped at 0).
TEST_F(BuilderBuild, DeviceFileThatFailsToReadGivesErrorAtLine) {
    Mel("PIC16F1\t\nPIC16F2\t\n");
    fs::create_directories(dir_.path() / "builder/Device");
    // Opening succeeds here, so the failure comes later than for a missing file. It costs only
    // this chip's registers, and 16F2 is still built and converted.
    fs::create_symlink("/proc/self/mem", dir_.path() / "builder/Device/PIC16F1.DEV");
    Device("16F2", Sfr("GPIO", "bit (names='GP5 GP4')"));
    const BuildResult result = Build({"16F1", "16F2"});
    EXPECT_EQ(result.messages, std::vector<std::string>{"Error at line 1"});
    EXPECT_TRUE(result.converted) << "the build goes on";
    EXPECT_FALSE(result.ok());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_NE(result.problems[0].Describe().find("PIC16F1.DEV:1: Cannot read"), std::string::npos);
    // The pane ends with GPIO, <END> and an empty line, so the third line from the end is the last
    // register of the second chip.
    EXPECT_EQ(result.paneLines.at(result.paneLines.size() - 3), "GPIO:\tGP5\tGP4");
}
#endif

// Garbage in a device file or MEL_PICs.txt gives a record or a clear error;
// nothing crashes or hangs.
TEST_F(BuilderBuild, BadInputNeverCrashes) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::string noise(1 << 16, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string megabyte(1 << 20, 'A');

    struct Case {
        const char* what;
        std::string mel, device;
        std::string expectedError;  // part of the error, or empty for a clean build
    };
    // Strings with a NUL need an explicit length, or they would end at it: 10 counts seven
    // letters, a tab, the NUL and a tab. A file cut short is an error inside ADCON0, reported one
    // line past its last, but still gives a record inside TXSTA or PORTA.
    const std::vector<Case> cases = {
        {"random device file", "PIC16F1\t\n", noise, ""},
        {"random MEL_PICs.txt", noise, "", ""},
        {"megabyte line", "PIC16F1\t" + megabyte + "\n", megabyte + "\n" + megabyte, ""},
        {"megabyte names", "PIC16F1\t\n", Sfr("ANSEL", "bit (names='" + megabyte + "' width='8')"), ""},
        {"megabyte widths", "PIC16F1\t\n", Sfr("ANSEL", "bit (names='A' width='" + megabyte + "')"),
         "is not a number"},
        {"NUL bytes", std::string("PIC16F1\t\0\t", 10) + "\n",
         Sfr("GPIO", std::string("bit (names='GP\0 GP4')", 20)), ""},
        {"ends inside a strict declaration", "PIC16F1\t\n", "sfr (key=ADCON0 addr=0x1f)\n  reset\n",
         ":3: the file ends inside the declaration of ADCON0"},
        {"ends inside a lenient declaration", "PIC16F1\t\n", "sfr (key=TXSTA addr=0x98)", ""},
        {"ends inside a bit line", "PIC16F1\t\n", "sfr (key=PORTA addr=5)\n\n  bit (names='RA7 RA6", ""},
    };
    // Each case writes the same two files again, and the trace names the case in a failure. A
    // failed ASSERT leaves the whole test, so later cases are then not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mel(c.mel);
        Device("16F1", c.device);
        const BuildResult result = Build({"16F1"});
        if (c.expectedError.empty()) {
            EXPECT_TRUE(result.ok()) << (result.problems.empty() ? "" : result.problems[0].Describe());
            // Guards the index below: the size is unsigned, so subtracting 2 from a shorter pane
            // would wrap round.
            ASSERT_GE(result.paneLines.size(), 2u);
            EXPECT_EQ(result.paneLines[result.paneLines.size() - 2], "<END>");
        } else {
            ASSERT_TRUE(result.error);
            EXPECT_NE(result.error->find(c.expectedError), std::string::npos) << *result.error;
            EXPECT_NE(result.error->find("PIC16F1.DEV"), std::string::npos) << *result.error;
        }
        // Checked for failed builds too, since they also leave lines in the pane. The megabyte
        // inputs would break this limit if a name were copied whole.
        for (const auto& line : result.paneLines) EXPECT_LT(line.size(), 2000u) << "names are capped";
    }
}

}  // namespace test_builder_build
}  // namespace pinforge
