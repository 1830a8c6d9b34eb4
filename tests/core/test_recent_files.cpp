// The recent set-up files: newest first, no repeats, at most eight, kept in
// the settings file beside the remembered chip without disturbing it.

#include "core/files/settings_file.h"
#include "core/setup/recent_files.h"
#include "test_support.h"
#include "tool_runner.h"

#include <algorithm>

#ifndef _WIN32
#include "test_child_process.h"
#endif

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

// Two windows, each with the list it read at start, open a file each: both
// files stay, newest first, since each change is made to the list as stored.
TEST(RecentFiles, ChangesOfTwoWindowsAreMerged) {
    TempDir dir;
    const std::string ini = dir.write("pinforge.ini", "[RecentFiles]\nFile1=/old.txt\n");
    const std::vector<std::string> atStart = ReadRecentFiles(ini);
    auto add = [](std::string file) {
        return [file](std::vector<std::string> files) { return WithRecentFile(std::move(files), file); };
    };
    EXPECT_FALSE(UpdateRecentFiles(ini, add("/a.txt"), atStart).error);
    const RecentFilesUpdate second = UpdateRecentFiles(ini, add("/b.txt"), atStart);
    EXPECT_FALSE(second.error);
    const std::vector<std::string> both = {"/b.txt", "/a.txt", "/old.txt"};
    EXPECT_EQ(second.files, both);
    EXPECT_EQ(ReadRecentFiles(ini), both);
    // A settings file that cannot be written: the change is made to the
    // window's own list, and the reason given.
    const std::string blocked = (dir.path() / "folder.ini").string();
    std::filesystem::create_directories(blocked);
    const RecentFilesUpdate kept = UpdateRecentFiles(blocked, add("/c.txt"), {"/a.txt"});
    EXPECT_TRUE(kept.error);
    EXPECT_EQ(kept.files, (std::vector<std::string>{"/c.txt", "/a.txt"}));
}

#ifndef _WIN32
// Windows closing at once, as processes: each adds its own file to the list
// it read at start (empty); every file is there afterwards.
TEST(RecentFiles, WindowsAtOnceKeepEveryonesFiles) {
    TempDir dir;
    const std::string ini = dir.write("pinforge.ini", "[Values]\nUCIndex=3\n");
    constexpr int kWindows = 6;
    std::vector<std::pair<pid_t, int>> children;
    for (int i = 0; i < kWindows; ++i) {
        int readEnd = -1;
        const pid_t pid = test::StartChild(
            [&, i](std::string&) {
                const std::string file = "/board" + std::to_string(i) + ".txt";
                const auto update = UpdateRecentFiles(
                    ini, [&](std::vector<std::string> files) { return WithRecentFile(std::move(files), file); }, {});
                return update.error ? 1 : 0;
            },
            0, readEnd);
        children.emplace_back(pid, readEnd);
    }
    for (const auto& [pid, readEnd] : children) EXPECT_EQ(test::WaitForChild(pid, readEnd).exitCode, 0);
    std::vector<std::string> files = ReadRecentFiles(ini);
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected;
    for (int i = 0; i < kWindows; ++i) expected.push_back("/board" + std::to_string(i) + ".txt");
    EXPECT_EQ(files, expected);
    EXPECT_EQ(ReadIniInteger(ini, "Values", "UCIndex").value, 3);
}
#endif
