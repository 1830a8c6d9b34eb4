#include "core/files/atomic_file.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_child_process.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace pinforge {
namespace test_atomic_file {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in the folder other than `keep`, to find temporary files left.
std::vector<std::string> OtherFiles(const fs::path& folder, const std::vector<std::string>& keep) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) == keep.end()) others.push_back(name);
    }
    return others;
}

TEST(WriteFileAtomically, CreatesOrReplacesAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const fs::path target = dir.path() / "out.txt";
    ASSERT_EQ(WriteFileAtomically(target.string(), "first\n"), std::nullopt);
    EXPECT_EQ(ReadAll(target), "first\n");
    ASSERT_EQ(WriteFileAtomically(target.string(), ""), std::nullopt);
    EXPECT_EQ(ReadAll(target), "");
    EXPECT_TRUE(OtherFiles(dir.path(), {"out.txt"}).empty());
}

#ifndef _WIN32
// Symbolic links and POSIX modes (Windows makes links only with privileges).
TEST(WriteFileAtomically, KeepsTheModeAndWritesThroughASymbolicLink) {
    test::TempDir dir;
    const fs::path real = dir.path() / "data" / "real.txt";
    dir.write("data/real.txt", "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::group_read);
    const fs::path link = dir.path() / "link.txt";
    fs::create_symlink(fs::path("data") / "real.txt", link);

    ASSERT_EQ(WriteFileAtomically(link.string(), "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(ReadAll(real), "new");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(OtherFiles(dir.path() / "data", {"real.txt"}).empty());
    fs::permissions(real, fs::perms::owner_all);

    // Links that lead round in a loop name no file to write: refused, and
    // the links stay links.
    const fs::path a = dir.path() / "a.txt", b = dir.path() / "b.txt";
    fs::create_symlink("b.txt", a);
    fs::create_symlink("a.txt", b);
    const auto error = WriteFileAtomically(a.string(), "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Cannot write " + a.string() + ": its symbolic links lead round in a loop, to no file");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(a)) && fs::is_symlink(fs::symlink_status(b)));
    EXPECT_TRUE(OtherFiles(dir.path(), {"data", "link.txt", "a.txt", "b.txt"}).empty());
}
#endif

TEST(WriteFileAtomically, AFolderInTheWayOrAMissingFolderIsAnError) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "out.txt");
    const auto error = WriteFileAtomically((dir.path() / "out.txt").string(), "x");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("out.txt"), std::string::npos) << *error;
    EXPECT_TRUE(fs::is_directory(dir.path() / "out.txt"));
    const auto missing = WriteFileAtomically((dir.path() / "no" / "out.txt").string(), "x");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("No such file"), std::string::npos) << *missing;
}

TEST(StagedFile, NothingReplacesTheTargetBeforeCommit) {
    test::TempDir dir;
    const std::string target = dir.write("out.txt", "old");
    {
        StagedFile staged;
        ASSERT_EQ(staged.Stage(target, "new"), std::nullopt);
        EXPECT_EQ(ReadAll(target), "old");
        // Dropped without a commit.
    }
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_TRUE(OtherFiles(dir.path(), {"out.txt"}).empty());
    StagedFile staged;
    ASSERT_EQ(staged.Stage(target, "new"), std::nullopt);
    ASSERT_EQ(staged.Commit(), std::nullopt);
    EXPECT_EQ(ReadAll(target), "new");
}

// A killed writer's temporary file is plainly named and removed by the next
// write of the same file; one that a live writer holds is not.
TEST(WriteFileAtomically, RemovesTheLeftoversOfWritersThatAreGone) {
    test::TempDir dir;
    const std::string target = dir.write("out.txt", "old");
    const std::string leftover = dir.write("out.txt.pinforge-tmp-0123abcd", "cut");
    const std::string other = dir.write("other.txt.pinforge-tmp-0123abcd", "not ours");
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(leftover, past);
    fs::last_write_time(other, past);

    StagedFile live;
    ASSERT_EQ(live.Stage(target, "live"), std::nullopt);
    const auto liveTemp = OtherFiles(dir.path(), {"out.txt", "out.txt.pinforge-tmp-0123abcd",
                                                  "other.txt.pinforge-tmp-0123abcd"});
    ASSERT_EQ(liveTemp.size(), 1u);
    fs::last_write_time(dir.path() / liveTemp[0], past);

    ASSERT_EQ(WriteFileAtomically(target, "new"), std::nullopt);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(dir.path() / liveTemp[0]));
    EXPECT_EQ(ReadAll(target), "new");
    ASSERT_EQ(live.Commit(), std::nullopt);
    EXPECT_EQ(ReadAll(target), "live");
}

// The lock around a read-modify-write is taken and leaves nothing behind in
// the folder when it goes (on Windows a lock file that is deleted on close).
TEST(FileUpdateLock, IsTakenAndLeavesNoFile) {
    test::TempDir dir;
    const std::string target = dir.write("p.ini", "[Values]\n");
    {
        FileUpdateLock lock(target);
        EXPECT_TRUE(lock.locked());
    }
    FileUpdateLock again(target);
    EXPECT_TRUE(again.locked());
    EXPECT_TRUE(OtherFiles(dir.path(), {"p.ini", ".pinforge-update.lock"}).empty());
}

#ifndef _WIN32

// A write that fails part way (the file may grow no further, as on a full
// disk) leaves the old file byte for byte and no temporary file.
TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileWhole) {
    test::TempDir dir;
    const std::string old(3000, 'o');
    const std::string target = dir.write("out.txt", old);
    const auto child = test::RunInChild(
        [&](std::string& out) {
            const auto error = WriteFileAtomically(target, std::string(100000, 'n'));
            out = error.value_or("");
            return error ? 1 : 0;
        },
        4096);
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_NE(child.output.find("Cannot write " + target + ": File too large"), std::string::npos) << child.output;
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_TRUE(OtherFiles(dir.path(), {"out.txt"}).empty());
}

#endif

}  // namespace test_atomic_file
}  // namespace pinforge
