#include "core/files/settings_file.h"
#include "core/files/atomic_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_child_process.h"
#include "test_support.h"

namespace pinforge {
namespace test_settings_file {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line end of a new file: the platform's own.
#ifdef _WIN32
const std::string kEnd = "\r\n";
#else
const std::string kEnd = "\n";
#endif

struct ReadCase {
    const char* name;
    const char* content;
    int value;
};

class ReadIniIntegerTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadIniIntegerTest, ReadsTheValueOrZero) {
    test::TempDir dir;
    const std::string path = dir.write("p.ini", GetParam().content);
    const IniIntegerRead read = ReadIniInteger(path, "Values", "UCIndex");
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIniIntegerTest,
    ::testing::Values(ReadCase{"plain", "[Values]\nUCIndex=3\n", 3},
                      ReadCase{"crlf_and_blanks", "[Values]\r\n  UCIndex = -1 \r\n", -1},
                      ReadCase{"cr_cr_lf", "[Values]\r\r\nUCIndex=6\r\r\n", 6},
                      ReadCase{"no_last_line_end", "[Values]\nUCIndex=5", 5},
                      ReadCase{"names_ignore_case", "[values]\nucindex=7\n", 7},
                      ReadCase{"plus_sign", "[Values]\nUCIndex=+2\n", 2},
                      ReadCase{"first_of_two", "[Values]\nUCIndex=4\nUCIndex=5\n", 4},
                      ReadCase{"not_a_number", "[Values]\nUCIndex=3x\n", 0},
                      ReadCase{"empty_value", "[Values]\nUCIndex=\n", 0},
                      ReadCase{"too_large", "[Values]\nUCIndex=99999999999\n", 0},
                      ReadCase{"other_section", "[Other]\nUCIndex=3\n[Values]\nX=1\n", 0},
                      ReadCase{"key_before_any_section", "UCIndex=3\n", 0},
                      ReadCase{"garbage", "\xff\xfe[[\x01\n=\n[Values\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadIniInteger, MissingFileReadsZeroAndAFolderIsAnError) {
    test::TempDir dir;
    EXPECT_EQ(ReadIniInteger((dir.path() / "none.ini").string(), "Values", "UCIndex").value, 0);
    EXPECT_FALSE(ReadIniInteger((dir.path() / "none.ini").string(), "Values", "UCIndex").error);
    std::filesystem::create_directories(dir.path() / "folder.ini");
    EXPECT_TRUE(ReadIniInteger((dir.path() / "folder.ini").string(), "Values", "UCIndex").error);
}

TEST(WriteIniInteger, CreatesReplacesOrAddsAndKeepsOtherLines) {
    test::TempDir dir;
    const std::string path = (dir.path() / "p.ini").string();
    ASSERT_EQ(WriteIniInteger(path, "Values", "UCIndex", 0), IniWriteStatus::Ok);
    EXPECT_EQ(ReadAll(path), "[Values]" + kEnd + "UCIndex=0" + kEnd);

    // Every line keeps its own line end.
    dir.write("p.ini", "; note\r\n[Other]\r\nA=1\n[values]\r\nB=2\r\nucindex = 9\r\n");
    ASSERT_EQ(WriteIniInteger(path, "Values", "UCIndex", -1), IniWriteStatus::Ok);
    EXPECT_EQ(ReadAll(path), "; note\r\n[Other]\r\nA=1\n[values]\r\nB=2\r\nUCIndex=-1\r\n");

    // A key missing from its section goes after the section's last line.
    dir.write("p.ini", "[Values]\nB=2\n\n[Other]\nUCIndex=5\n");
    ASSERT_EQ(WriteIniInteger(path, "Values", "UCIndex", 12), IniWriteStatus::Ok);
    EXPECT_EQ(ReadAll(path), "[Values]\nB=2\nUCIndex=12\n\n[Other]\nUCIndex=5\n");
    EXPECT_EQ(ReadIniInteger(path, "Values", "UCIndex").value, 12);

    // Added lines take the file's first line end; a last line without one
    // gets it before the new lines.
    dir.write("p.ini", "[Other]\r\nA=1");
    ASSERT_EQ(WriteIniInteger(path, "Values", "UCIndex", 3), IniWriteStatus::Ok);
    EXPECT_EQ(ReadAll(path), "[Other]\r\nA=1\r\n[Values]\r\nUCIndex=3\r\n");
}

// A file that went through two CR LF conversions: its CRs are line-end noise,
// so the saved chip is found and no second section is added.
TEST(WriteIniInteger, CrCrLfLinesAreSeenAndKeepTheirEnds) {
    test::TempDir dir;
    const std::string path = dir.write("p.ini", "[Other]\r\r\nA=1\r\r\n[Values]\r\r\nUCIndex=7\r\r\n");
    EXPECT_EQ(ReadIniInteger(path, "Values", "UCIndex").value, 7);
    ASSERT_EQ(WriteIniInteger(path, "Values", "UCIndex", 8), IniWriteStatus::Ok);
    EXPECT_EQ(ReadAll(path), "[Other]\r\r\nA=1\r\r\n[Values]\r\r\nUCIndex=8\r\r\n");
    EXPECT_EQ(ReadIniInteger(path, "Values", "UCIndex").value, 8);
}

TEST(WriteIniInteger, AFolderInTheWayIsNotOpened) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "p.ini");
    EXPECT_EQ(WriteIniInteger((dir.path() / "p.ini").string(), "Values", "UCIndex", 1), IniWriteStatus::CannotOpen);
    // A missing folder is made (the user's configuration folder on the first
    // write), but a file where that folder must go stops the write.
    dir.write("no", "a file");
    EXPECT_EQ(WriteIniInteger((dir.path() / "no" / "p.ini").string(), "Values", "UCIndex", 1),
              IniWriteStatus::CannotOpen);
}

// Another program holding the settings file's lock: after a short wait the
// write is refused, saying so, and the file is as it was; never written
// without the lock.
TEST(WriteIniInteger, ALockHeldElsewhereRefusesTheWrite) {
    test::TempDir dir;
    const std::string path = dir.write("p.ini", "[Values]\nUCIndex=4\n");
    {
        const FileUpdateLock other(path);
        ASSERT_TRUE(other.locked());
        std::string reason;
        EXPECT_EQ(WriteIniInteger(path, "Values", "UCIndex", 5, &reason), IniWriteStatus::Busy);
        EXPECT_NE(reason.find(path + ": another program kept it locked"), std::string::npos) << reason;
        EXPECT_EQ(ReadAll(path), "[Values]\nUCIndex=4\n");
    }
    EXPECT_EQ(WriteIniInteger(path, "Values", "UCIndex", 5), IniWriteStatus::Ok);
    EXPECT_EQ(ReadIniInteger(path, "Values", "UCIndex").value, 5);
}

#ifndef _WIN32

// The settings file is replaced, not rewritten in place: a write that fails
// part way (the file may grow no further, as on a full disk) keeps the old
// file whole, and the reason names the file.
TEST(WriteIniInteger, AFailedWriteKeepsTheOldFileWhole) {
    test::TempDir dir;
    std::string old = "[Values]\nUCIndex=4\n[Notes]\n";
    for (int i = 0; i < 400; ++i) old += "Note" + std::to_string(i) + "=kept\n";
    const std::string path = dir.write("p.ini", old);
    const auto child = test::RunInChild(
        [&](std::string& out) {
            return static_cast<int>(WriteIniInteger(path, "Values", "UCIndex", 5, &out));
        },
        static_cast<long>(old.size()) - 100);
    EXPECT_EQ(child.exitCode, static_cast<int>(IniWriteStatus::CannotWrite));
    EXPECT_NE(child.output.find(path), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("File too large"), std::string::npos) << child.output;
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The chip's index and name go in one replacement: a write that fails (or a
// kill) leaves both as they were, never the new index beside the old name.
TEST(WriteIniStrings, SeveralKeysGoInOneWrite) {
    test::TempDir dir;
    const std::string old = "[Values]\nUCIndex=1\nUCChip=16F84\n";
    const std::string path = dir.write("p.ini", old);
    const auto child = test::RunInChild(
        [&](std::string& out) {
            return static_cast<int>(WriteIniStrings(path, "Values", {{"UCIndex", "2"}, {"UCChip", "16F877A"}}, &out));
        },
        static_cast<long>(old.size()));
    EXPECT_EQ(child.exitCode, static_cast<int>(IniWriteStatus::CannotWrite)) << child.output;
    EXPECT_EQ(ReadAll(path), old);
    ASSERT_EQ(WriteIniStrings(path, "Values", {{"UCIndex", "2"}, {"UCChip", "16F877A"}}), IniWriteStatus::Ok);
    EXPECT_EQ(ReadAll(path), "[Values]\nUCIndex=2\nUCChip=16F877A\n");
}

// Programs that close at once each keep the others' lines: every writer's
// key is there afterwards, with the lines that were there before.
TEST(WriteIniInteger, WritersAtOnceLoseNoLine) {
    test::TempDir dir;
    const std::string path = dir.write("p.ini", "[Values]\nUCIndex=0\n[Other]\nKeep=1\n");
    constexpr int kWriters = 12;
    std::vector<std::pair<pid_t, int>> children;
    for (int i = 0; i < kWriters; ++i) {
        int readEnd = -1;
        const pid_t pid = test::StartChild(
            [&, i](std::string&) {
                const bool ok = WriteIniInteger(path, "Values", "UCIndex", i) == IniWriteStatus::Ok &&
                                WriteIniInteger(path, "Writers", "W" + std::to_string(i), i) == IniWriteStatus::Ok;
                return ok ? 0 : 1;
            },
            0, readEnd);
        children.emplace_back(pid, readEnd);
    }
    for (const auto& [pid, readEnd] : children) EXPECT_EQ(test::WaitForChild(pid, readEnd).exitCode, 0);
    for (int i = 0; i < kWriters; ++i)
        EXPECT_EQ(ReadIniInteger(path, "Writers", "W" + std::to_string(i)).value, i) << ReadAll(path);
    EXPECT_EQ(ReadIniInteger(path, "Other", "Keep").value, 1);
    const int last = ReadIniInteger(path, "Values", "UCIndex").value;
    EXPECT_TRUE(last >= 0 && last < kWriters);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

#endif

}  // namespace test_settings_file
}  // namespace pinforge
