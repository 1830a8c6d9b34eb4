#include "core/chip/chip_database.h"
#include "core/chip/chip_order.h"

#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;

namespace {

std::string Record(const std::string& name, const std::string& body, const std::string& eol = "\r\n") {
    return "PIC_NAME:\t" + name + eol + body + "<END>" + eol + eol;
}

TEST(ChipList, ListsEveryLineStartingWithPicNameInFileOrder) {
    TempDir dir;
    const std::string db = dir.write("db.txt",
        Record("16F84", "MAX_MHZ:\t10\r\n") + Record("16F84A", "MAX_MHZ:\t20\r\n") +
        " PIC_NAME:\tNOTACHIP\r\nPIC_NAMEX\t12F675\r\nPIC_NAME no tab\r\n");
    const ChipList list = LoadChipList(db);
    EXPECT_FALSE(list.error);
    EXPECT_EQ(list.names, (std::vector<std::string>{"16F84", "16F84A", "12F675", "PIC_NAME no tab"}));
}

TEST(ChipList, NamesAreCutToHundredCharacters) {
    TempDir dir;
    const std::string longName(101, 'X');
    const ChipList list = LoadChipList(dir.write("db.txt", Record(longName, "")));
    ASSERT_EQ(list.names.size(), 1u);
    EXPECT_EQ(list.names[0], std::string(100, 'X'));
}

TEST(ChipList, DatabaseWithoutChipsGivesEmptyList) {
    TempDir dir;
    EXPECT_TRUE(LoadChipList(dir.write("db.txt", "MAX_MHZ:\t20\n<END>\n")).names.empty());
}

TEST(ChipList, MissingFileNamesTheFile) {
    TempDir dir;
    const ChipList list = LoadChipList((dir.path() / "absent.txt").string());
    ASSERT_TRUE(list.error);
    EXPECT_NE(list.error->find("absent.txt"), std::string::npos);
}

struct LookupCase {
    const char* title;
    std::string database;
    std::string name;
    bool found;
    std::vector<std::string> lines;
};

class RecordLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(RecordLookup, FindsTheFirstLineContainingTheName) {
    TempDir dir;
    const auto& c = GetParam();
    const ChipRecord record = FindChipRecord(dir.write("db.txt", c.database), c.name);
    EXPECT_FALSE(record.error);
    EXPECT_EQ(record.found, c.found);
    EXPECT_EQ(record.lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLookup,
    ::testing::Values(
        LookupCase{"ShorterNameFirstResolvesBoth",
                   Record("16F84", "A:\t1\r\n") + Record("16F84A", "B:\t2\r\n"), "16F84A", true, {"B:\t2"}},
        LookupCase{"ShorterNameAfterLongerFindsTheLongerRecord",
                   Record("16F84A", "B:\t2\r\n") + Record("16F84", "A:\t1\r\n"), "16F84", true, {"B:\t2"}},
        LookupCase{"LfLineEnds", Record("16F628", "X:\t1\n", "\n"), "16F628", true, {"X:\t1"}},
        LookupCase{"CrLfLineEnds", Record("16F628", "X:\t1\r\nY:\t2\r\n"), "16F628", true, {"X:\t1", "Y:\t2"}},
        LookupCase{"RecordWithoutEndRunsToEndOfFile",
                   Record("16F628", "") + "PIC_NAME:\t18F452\r\nA:\t1\r\nB:\t2", "18F452", true, {"A:\t1", "B:\t2"}},
        LookupCase{"EmptyNameFindsNothing", Record("16F628", "X:\t1\r\n"), "", false, {}},
        LookupCase{"UnknownName", Record("16F628", "X:\t1\r\n"), "16F877", false, {}},
        LookupCase{"CaseMatters", Record("16F628", "X:\t1\r\n"), "16f628", false, {}}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace

TEST(ChipOrder, RememberedChipIndex) {
    const std::vector<std::string> natural = {"16F72", "16F84", "16F716"};
    const std::vector<std::string> other = {"16F84", "16F72", "16F716"};
    // By name when the list holds it, whatever the index says.
    EXPECT_EQ(RememberedChipIndex(other, 0, std::string("16F716")), 2);
    // A name the list lacks, or an empty one: the index as it stands.
    EXPECT_EQ(RememberedChipIndex(other, 1, std::string("16F999")), 1);
    EXPECT_EQ(RememberedChipIndex(natural, 1, std::string()), 1);
    // No name at all on a naturally ordered list: the index of the earlier
    // byte order (16F716, 16F72, 16F84) names 16F72.
    EXPECT_EQ(RememberedChipIndex(natural, 1, std::nullopt), 0);
    EXPECT_EQ(RememberedChipIndex(other, 1, std::nullopt), 1);
    // Negative counts as 0, past the end selects nothing.
    EXPECT_EQ(RememberedChipIndex(other, -1, std::nullopt), 0);
    EXPECT_EQ(RememberedChipIndex(other, 3, std::nullopt), -1);
    EXPECT_EQ(RememberedChipIndex({}, 0, std::nullopt), -1);
}

TEST(ChipOrder, NaturalLess) {
    EXPECT_TRUE(NaturalLess("16F72", "16F716"));
    EXPECT_TRUE(NaturalLess("16F876A", "16F877"));
    EXPECT_TRUE(NaturalLess("16F84", "16F84A"));
    EXPECT_TRUE(NaturalLess("12F675", "16C54"));
    EXPECT_TRUE(NaturalLess("18F4550", "18LF2550"));
    EXPECT_FALSE(NaturalLess("16F84", "16F84"));
    EXPECT_FALSE(NaturalLess("16F716", "16F72"));
}

TEST(ChipOrder, MatchingChips) {
    const std::vector<std::string> names = {"16F877", "16F877A", "18F4550", "18F46K22", "18LF46K22", "PIC9X"};
    using V = std::vector<std::string>;
    EXPECT_EQ(MatchingChips(names, "877"), (V{"16F877", "16F877A"}));
    EXPECT_EQ(MatchingChips(names, "pic18f4550"), (V{"18F4550"}));
    EXPECT_EQ(MatchingChips(names, "K22"), (V{"18F46K22", "18LF46K22"}));
    EXPECT_EQ(MatchingChips(names, " 46k22 "), (V{"18F46K22", "18LF46K22"}));
    EXPECT_EQ(MatchingChips(names, "PIC"), names);  // every chip is a PIC
    EXPECT_EQ(MatchingChips(names, "pic9x"), (V{"PIC9X"}));
    EXPECT_EQ(MatchingChips(names, ""), V{});
    EXPECT_EQ(MatchingChips(names, "  "), V{});
    EXPECT_EQ(MatchingChips(names, "12F"), V{});
}
