#include "core/settings_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support.h"

namespace pinforge {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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

    dir.write("p.ini", "; note\r\n[Other]\r\nA=1\r\n[values]\r\nB=2\r\nucindex = 9\r\n");
    ASSERT_EQ(WriteIniInteger(path, "Values", "UCIndex", -1), IniWriteStatus::Ok);
    EXPECT_EQ(ReadAll(path), "; note" + kEnd + "[Other]" + kEnd + "A=1" + kEnd + "[values]" + kEnd + "B=2" +
                                 kEnd + "UCIndex=-1" + kEnd);

    // A key missing from its section goes after the section's last line.
    dir.write("p.ini", "[Values]\nB=2\n\n[Other]\nUCIndex=5\n");
    ASSERT_EQ(WriteIniInteger(path, "Values", "UCIndex", 12), IniWriteStatus::Ok);
    EXPECT_EQ(ReadAll(path), "[Values]" + kEnd + "B=2" + kEnd + "UCIndex=12" + kEnd + kEnd + "[Other]" + kEnd +
                                 "UCIndex=5" + kEnd);
    EXPECT_EQ(ReadIniInteger(path, "Values", "UCIndex").value, 12);
}

TEST(WriteIniInteger, AFolderInTheWayIsNotOpened) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "p.ini");
    EXPECT_EQ(WriteIniInteger((dir.path() / "p.ini").string(), "Values", "UCIndex", 1), IniWriteStatus::CannotOpen);
    EXPECT_EQ(WriteIniInteger((dir.path() / "no" / "p.ini").string(), "Values", "UCIndex", 1),
              IniWriteStatus::CannotOpen);
}

}  // namespace
}  // namespace pinforge
