// The chip source scan: which PBP include files become chips of the list.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/builder/database_builder.h"
#include "test_support.h"

namespace pinforge {
namespace test_builder_scan {

class BuilderScan : public ::testing::Test {
protected:
    BuilderScan() {
        paths_.pbpPath = (dir_.path() / "pbp").string();
        paths_.mpasmPath = (dir_.path() / "mpasm").string();
        paths_.builderPath = (dir_.path() / "builder").string();
    }
    void Files(const std::string& folder, const std::vector<std::string>& names) {
        for (const auto& name : names) dir_.write(folder + "/" + name, "");
    }
    void Mel(const std::string& text) { dir_.write("builder/Files/MEL_PICs.txt", text); }
    ScanResult Scan(int savedIndex = 0) const { return ScanChipSources(paths_, savedIndex); }

    test::TempDir dir_;
    DeveloperPaths paths_;
};

TEST_F(BuilderScan, ListsChipsWithAllTheirSources) {
    Files("pbp", {"12f675.inc", "16F87.INC", "16f628a.inc", "16F999.inc", "18F452.inc", "P16F84.inc",
                  "16F84.bas", "pbppic14.lib"});
    Files("mpasm", {"P12F675.INC"});  // only the first file needs its MPASM include
    Files("builder/Device", {"pic12f675.dev", "PIC16F628A.DEV", "PIC16F87.DEV", "PIC16F999.DEV"});
    // 16F87 is accepted through the line of PIC16F877: the scan tests containment.
    Mel("pic12f675\t1\nPIC16F628A\t1\nPIC16F877\t1\nPIC18F452\t1\n");

    const ScanResult result = Scan(1);
    // In NTFS order (16F628A before 16F87); the first keeps its file name's case.
    EXPECT_EQ(result.chips, (std::vector<std::string>{"12f675", "16F628A", "16F87"}));
    // Rejected chips are listed, files not beginning with "1" are skipped.
    EXPECT_EQ(result.paneLines, (std::vector<std::string>{"16F999", "18F452", "Total = 3"}));
    EXPECT_FALSE(result.message);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.savedChipIndex, 1);
    EXPECT_EQ(result.selectIndex, 1);

    // A second run gives the same lines again, for the pane to append.
    EXPECT_EQ(Scan(1).paneLines, result.paneLines);
}

TEST_F(BuilderScan, RejectedFirstFileLeavesNoTrace) {
    Files("pbp", {"12F675.inc", "16F84.inc"});
    Files("builder/Device", {"PIC12F675.DEV", "PIC16F84.DEV"});
    Mel("PIC12F675\t\nPIC16F84\t\n");
    const ScanResult result = Scan(-3);  // no MPASM include for 12F675
    EXPECT_EQ(result.chips, std::vector<std::string>{"16F84"});
    EXPECT_EQ(result.paneLines, std::vector<std::string>{"Total = 1"});
    EXPECT_EQ(result.savedChipIndex, 0) << "a negative saved index becomes 0";
    EXPECT_EQ(result.selectIndex, 0);
}

TEST_F(BuilderScan, FirstFileNotBeginningWithOneEndsTheScan) {
    Files("pbp", {"0ld.inc", "16F84.inc"});
    Files("builder/Device", {"PIC16F84.DEV"});
    Mel("PIC16F84\t\n");
    const ScanResult result = Scan(5);
    EXPECT_TRUE(result.chips.empty());
    EXPECT_EQ(result.paneLines, std::vector<std::string>{"Total = 0"});
    EXPECT_EQ(result.selectIndex, -1) << "past the end of the list";
}

TEST_F(BuilderScan, NoIncludeFilesGivesTheMessage) {
    Files("pbp", {"16F84.bas"});
    const ScanResult result = Scan(2);
    EXPECT_EQ(result.message, "Unable to find *.inc files in " + paths_.pbpPath + "!");
    EXPECT_TRUE(result.chips.empty());
    EXPECT_TRUE(result.paneLines.empty());
    EXPECT_EQ(result.selectIndex, -1);
    EXPECT_EQ(result.savedChipIndex, 2);

    paths_.pbpPath = (dir_.path() / "no such folder").string();
    EXPECT_TRUE(Scan().message);
}

TEST_F(BuilderScan, MissingMelPicsEndsTheScanWithoutTotal) {
    Files("pbp", {"16F84.inc", "16F88.inc"});
    Files("mpasm", {"P16F84.inc"});
    const ScanResult result = Scan();
    ASSERT_TRUE(result.error);
    EXPECT_NE(result.error->find("MEL_PICs.txt"), std::string::npos);
    EXPECT_TRUE(result.chips.empty());
    EXPECT_TRUE(result.paneLines.empty());
    EXPECT_EQ(result.selectIndex, -1);
}

}  // namespace test_builder_scan
}  // namespace pinforge
