#include "core/chip/chip_database.h"
#include "core/chip/chip_order.h"

#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;

namespace test_chip_database {

// A record in the database's form: the nine fact lines, then `registers`.
std::string Record(const std::string& name, const std::string& registers = "", const std::string& eol = "\r\n") {
    std::string text = "PIC_NAME:\t" + name + eol;
    for (const char* fact : {"MAX_MHZ:\t20", "CODE_SPACE:\t3584", "EEPROM_BYTES:\t128", "RAM_BYTES:\t224",
                             "I/O_PINS:\t16", "ADC_PINS:\t0", "ADC_BITS:\t0", "COMPARATORS:\t2", "HARDWARE_PWM:\t1"})
        text += fact + eol;
    return text + registers + "<END>" + eol + eol;
}

const std::string kPortB = "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\r\n";
const std::string kCmcon = "CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t\r\n";

std::vector<std::string> RecordLines(const std::string& registers) {
    std::vector<std::string> lines = {"MAX_MHZ:\t20",  "CODE_SPACE:\t3584", "EEPROM_BYTES:\t128",
                                      "RAM_BYTES:\t224", "I/O_PINS:\t16",   "ADC_PINS:\t0",
                                      "ADC_BITS:\t0",    "COMPARATORS:\t2", "HARDWARE_PWM:\t1"};
    std::string_view rest = registers;
    while (!rest.empty()) {
        const auto lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    }
    return lines;
}

TEST(ChipList, ListsEveryRecordInFileOrder) {
    TempDir dir;
    const std::string db = dir.write("db.txt", Record("16F84", kPortB) + Record("16F84A") + "\r\n" +
                                                   Record("12F675", "GPIO:\t-\t-\tGP5\tGP4\tGP3\tGP2\tGP1\tGP0\r\n"));
    const ChipList list = LoadChipList(db);
    EXPECT_FALSE(list.error);
    EXPECT_EQ(list.names, (std::vector<std::string>{"16F84", "16F84A", "12F675"}));
    // A file of empty lines, or none at all, lists no chip and is no fault.
    EXPECT_EQ(LoadChipList(dir.write("empty.txt", "")).names, std::vector<std::string>{});
    EXPECT_FALSE(LoadChipList(dir.write("blank.txt", "\r\n\r\n")).error);
}

TEST(ChipList, MissingFileNamesTheFile) {
    TempDir dir;
    const ChipList list = LoadChipList((dir.path() / "absent.txt").string());
    ASSERT_TRUE(list.error);
    EXPECT_NE(list.error->find("absent.txt"), std::string::npos);
}

// Each fault of a cut, damaged or doubled file refuses the whole file, with
// the line and what is wrong: no shorter list, no partial record.
struct FaultCase {
    const char* title;
    std::string database;
    std::size_t line;     // the line the message names
    std::string says;     // part of the message
};

class DatabaseFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DatabaseFault, RefusesTheFileNamingTheLine) {
    TempDir dir;
    const auto& c = GetParam();
    const std::string db = dir.write("db.txt", c.database);
    const std::string where = db + ", line " + std::to_string(c.line) + ": ";
    const ChipList list = LoadChipList(db);
    ASSERT_TRUE(list.error) << c.title;
    EXPECT_TRUE(list.names.empty());
    EXPECT_EQ(list.error->rfind(where, 0), 0u) << *list.error;
    EXPECT_NE(list.error->find(c.says), std::string::npos) << *list.error;

    LineReader reader = OpenDatabase(db);
    const ChipListAndRecords both = LoadChipListAndRecords(reader, {"16F628"});
    EXPECT_EQ(both.list.error, list.error);
    EXPECT_EQ(both.records[0].error, list.error);
    EXPECT_TRUE(both.records[0].lines.empty());
}

const std::string kCut = Record("16F84") + Record("16F628", kPortB + kCmcon);
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseFault,
    ::testing::Values(
        // Cut after a whole line, or in the middle of one.
        FaultCase{"CutAfterALine", kCut.substr(0, kCut.find("CMCON")), 23, "the file is cut"},
        FaultCase{"CutInALine", kCut.substr(0, kCut.find("C1INV")), 24, "has 3 bit names"},
        FaultCase{"CutInTheFacts", kCut.substr(0, kCut.find("ADC_PINS:\t0\r\nADC_BITS", 200)), 18,
                  "the file is cut"},
        FaultCase{"FlippedDigit", Replaced(kCut, "RAM_BYTES:\t224", "RAM_BYTES:\t2$4"), 5, "a whole number"},
        FaultCase{"FlippedTab", Replaced(kCut, "CM2\tCM1", "CM2)CM1"), 24, "has 7 bit names"},
        FaultCase{"LineEndsRunTogether", Replaced(kCut, "RB0\t\r\nCMCON", "RB0\t\n\nCMCON"), 24,
                  "an empty line inside the record of 16F628"},
        FaultCase{"MissingFact", Replaced(kCut, "I/O_PINS:\t16\r\n", ""), 6, "should be I/O_PINS:"},
        FaultCase{"NoEndLine", Replaced(kCut, "<END>\r\n\r\nPIC_NAME:\t16F628", "\r\nPIC_NAME:\t16F628"), 11,
                  "an empty line inside the record of 16F84"},
        FaultCase{"NoChipLine", "\r\n" + Record("16F84").substr(Record("16F84").find("MAX_MHZ")), 2,
                  "stands outside a chip record"},
        FaultCase{"NulByte", Replaced(kCut, "RB7", std::string("R\0" "7", 3)), 23, "NUL byte"},
        FaultCase{"ChipListedTwice", Record("16F84") + Record("16F628") + Record("16F84"), 25,
                  "16F84 is listed twice: its first record begins at line 1"},
        FaultCase{"EmptyName", Record(""), 1, "1 to 100 characters, not 0"},
        FaultCase{"LongName", Record(std::string(101, 'X')), 1, "1 to 100 characters, not 101"},
        FaultCase{"EndInsideTheFacts", "PIC_NAME:\t16F84\r\nMAX_MHZ:\t20\r\n<END>\r\n", 3,
                  "ends before its CODE_SPACE: line"},
        FaultCase{"LineTooLong", Record("16F84", "INPUT_ONLY:\t" + std::string(5000, 'R') + "\t\r\n"), 11,
                  "longer than 4096 bytes"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(ChipRecord, ASelectedRecordIsCheckedAsItIsRead) {
    TempDir dir;
    // The lookup reads only its own record: a fault in another one is the
    // chip list's to find, a fault in its own is its error.
    const std::string db = dir.write("db.txt", Record("16F84", "PORTB:\tRB7\r\nbroken\r\n") + kCut.substr(0, kCut.find("CMCON")));
    const ChipRecord other = FindChipRecord(db, "16F84");
    ASSERT_TRUE(other.error);
    EXPECT_NE(other.error->find(db + ", line 12: in the record of 16F84, \"broken\" is no register line"),
              std::string::npos)
        << *other.error;
    EXPECT_TRUE(other.lines.empty());
    const ChipRecord cut = FindChipRecord(db, "16F628");
    ASSERT_TRUE(cut.error);
    EXPECT_NE(cut.error->find("line 37: the file ends inside the record of 16F628 (line 27)"), std::string::npos)
        << *cut.error;
    EXPECT_TRUE(cut.lines.empty());
}

struct LookupCase {
    const char* title;
    std::string database;
    std::string name;
    bool found;
    std::vector<std::string> lines;
};

class RecordLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(RecordLookup, FindsTheRecordThatNamesTheChip) {
    TempDir dir;
    const auto& c = GetParam();
    const std::string db = dir.write("db.txt", c.database);
    const ChipRecord record = FindChipRecord(db, c.name);
    EXPECT_FALSE(record.error) << *record.error;
    EXPECT_EQ(record.found, c.found);
    EXPECT_EQ(record.lines, c.lines);
    // The one-pass reader of the tools finds the same.
    LineReader reader = OpenDatabase(db);
    const ChipListAndRecords both = LoadChipListAndRecords(reader, {c.name});
    EXPECT_FALSE(both.list.error);
    EXPECT_EQ(both.records[0].found, c.found);
    EXPECT_EQ(both.records[0].lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLookup,
    ::testing::Values(
        LookupCase{"ShorterNameFirst", Record("16F84", kPortB) + Record("16F84A", kCmcon), "16F84A", true,
                   RecordLines(kCmcon)},
        // A name within a longer one earlier in the file is not that record.
        LookupCase{"ShorterNameAfterLonger", Record("16F84A", kCmcon) + Record("16F84", kPortB), "16F84", true,
                   RecordLines(kPortB)},
        LookupCase{"LfLineEnds", Record("16F628", "PORTB:\tRB7\tRB6\n", "\n"), "16F628", true,
                   RecordLines("PORTB:\tRB7\tRB6\n")},
        LookupCase{"LastRecordWithoutLineEnd", Record("16F628").substr(0, Record("16F628").size() - 4), "16F628",
                   true, RecordLines("")},
        LookupCase{"EmptyNameFindsNothing", Record("16F628"), "", false, {}},
        LookupCase{"UnknownName", Record("16F628"), "16F877", false, {}},
        LookupCase{"CaseMatters", Record("16F628"), "16f628", false, {}}),
    [](const auto& info) { return std::string(info.param.title); });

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

}  // namespace test_chip_database
