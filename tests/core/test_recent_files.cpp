// The recent set-up files: newest first, no repeats, at most eight, kept in
// the settings file beside the remembered chip without disturbing it.

#include "core/files/settings_file.h"
#include "core/setup/recent_files.h"
#include "test_support.h"
#include "tool_runner.h"

using namespace pinforge;
using namespace pinforge::setup;
using pinforge::test::TempDir;

TEST(RecentFiles, NewestFirstWithoutRepeatsAndAtMostEight) {
    std::vector<std::string> files;
    for (int i = 1; i <= 9; ++i) files = WithRecentFile(files, "/b" + std::to_string(i) + ".txt");
    ASSERT_EQ(files.size(), kMaxRecentFiles);
    EXPECT_EQ(files.front(), "/b9.txt");
    EXPECT_EQ(files.back(), "/b2.txt");
    files = WithRecentFile(files, "/b5.txt");
    EXPECT_EQ(files.front(), "/b5.txt");
    EXPECT_EQ(std::count(files.begin(), files.end(), "/b5.txt"), 1);
    EXPECT_EQ(WithoutRecentFile(files, "/b5.txt").size(), kMaxRecentFiles - 1);
}

TEST(RecentFiles, StoredInTheSettingsFileBesideTheRememberedChip) {
    TempDir dir;
    const std::string ini = dir.write("pinforge.ini", "[Values]\r\nUCIndex=12\r\n");
    EXPECT_EQ(ReadRecentFiles(ini), std::vector<std::string>{});
    EXPECT_FALSE(WriteRecentFiles(ini, {"/boards/a b.txt", "C:\\x=y.txt"}));
    EXPECT_EQ(ReadRecentFiles(ini), (std::vector<std::string>{"/boards/a b.txt", "C:\\x=y.txt"}));
    EXPECT_EQ(ReadIniInteger(ini, "Values", "UCIndex").value, 12);
    EXPECT_FALSE(WriteRecentFiles(ini, {"/c.txt"}));
    EXPECT_EQ(pinforge::test::ReadBytes(ini), "[Values]\r\nUCIndex=12\r\n[RecentFiles]\r\nFile1=/c.txt\r\n");
    // A missing settings file gives no list and is created by a write.
    const std::string none = (dir.path() / "new.ini").string();
    EXPECT_EQ(ReadRecentFiles(none), std::vector<std::string>{});
    EXPECT_FALSE(WriteRecentFiles(none, {"/d.txt"}));
    EXPECT_EQ(ReadRecentFiles(none), std::vector<std::string>{"/d.txt"});
}
