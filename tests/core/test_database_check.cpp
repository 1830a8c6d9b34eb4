// The check of a record's register lines: what each fault says, and that the
// one-pass test of a well-formed line (RegisterLineFits) agrees with the
// detailed check on every line, good or damaged.

#include <gtest/gtest.h>

#include "core/chip/chip_database.h"
#include "core/chip/database_check.h"
#include "core/chip/name_lines.h"

using namespace pinforge;

namespace test_database_check {

// A one-chip database whose only register line is `line`, as lines of LF.
std::string WithRegisterLine(std::string_view line) {
    std::string text = "PIC_NAME:\t16F628\n";
    for (const char* fact : {"MAX_MHZ:\t20", "CODE_SPACE:\t2048", "EEPROM_BYTES:\t128", "RAM_BYTES:\t224",
                             "I/O_PINS:\t16", "ADC_PINS:\t0", "ADC_BITS:\t0", "COMPARATORS:\t2", "HARDWARE_PWM:\t1"})
        text += std::string(fact) + "\n";
    return text + std::string(line) + "\n<END>\n";
}

// The fault the whole check finds with `line` as the register line, or "".
std::string FaultWith(std::string_view line) {
    const std::string bytes = WithRegisterLine(line);
    LineReader reader = LineReader::OverBytes(bytes, "db.txt", DataFileLimits());
    const ChipList list = LoadChipList(reader);
    return list.error.value_or("");
}

struct RegisterCase {
    std::string line;
    std::string says;  // the message after "db.txt, line 11: ", or "" for a line that passes
};

TEST(RegisterLine, EachFaultSaysWhatIsWrong) {
    const std::string in = "in the record of 16F628, ";
    const std::vector<RegisterCase> cases = {
        {"CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t", ""},
        {"PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0", ""},  // a port's last TAB may go
        {"PORTJ:\t", ""},
        {"GPIO:\t-\t-\tGP5\tGP4\tGP3\tGP2\tGP1\tGP0\t", ""},
        {"INPUT_ONLY:\tRA5\t", ""},
        {"ADCON1:\t\xC4\xD6\t-\t-\t-\t-\t-\t-\t-\t", ""},  // 8-bit bytes are name bytes
        {"PORTK:\tRK0\t", in + "\"PORTK:\\tRK0\\t\" has 1 bit names; a register line has 8, one for each bit "
                              "from 7 down to 0"},
        {"INPUT_ONLY:\t", in + "\"INPUT_ONLY:\\t\" names no pin"},
        {"CMCON:\tA\tB\tC\tD\tE\tF\tG\tH", in + "\"CMCON:\\tA\\tB\\tC\\tD\\tE\\tF\\tG\\tH\" does not end with a TAB "
                                                "after its last bit name"},
        {"CMCON:\tA\tB\t\tD\tE\tF\tG\tH\t", in + "\"CMCON:\\tA\\tB\\t\\tD\\tE\\tF\\tG\\tH\\t\" has an empty bit name "
                                                 "(two TABs in a row)"},
        {"CMCON:\t\tB\tC\tD\tE\tF\tG\tH\t", in + "\"CMCON:\\t\\tB\\tC\\tD\\tE\\tF\\tG\\tH\\t\" has an empty bit name "
                                                 "(two TABs in a row)"},
        {"CMCON:\tA B\tC\tD\tE\tF\tG\tH\tI\t", in + "\"CMCON:\\tA B\\tC\\tD\\tE\\tF\\tG\\tH\\tI\\t\" has a bit name with "
                                                    "a blank, a colon or a control character in it"},
        {"cmcon:\tA\t", in + "\"cmcon:\\tA\\t\" is no register line (a register's name in capitals, \":\", a TAB, "
                             "then its bit names)"},
        {"CMCON:A\t", in + "\"CMCON:A\\t\" is no register line (a register's name in capitals, \":\", a TAB, then "
                           "its bit names)"},
        {"", "an empty line inside the record of 16F628 (line 1), before its <END> line: the record is cut or two "
             "records run together"},
        {"PIC_NAME:\t16F84", "the record of 16F628 (line 1) has no <END> line before the next PIC_NAME: line"},
        {std::string("CMCON:\tA\0B\t", 11), "the line holds a NUL byte, which no line of the chip database has"},
    };
    for (const RegisterCase& c : cases) {
        const std::string fault = FaultWith(c.line);
        EXPECT_EQ(fault, c.says.empty() ? "" : "db.txt, line 11: " + c.says) << QuotedLine(c.line);
        EXPECT_EQ(RegisterLineFits(c.line), c.says.empty()) << QuotedLine(c.line);
    }
}

// Lines that pass, of every kind and of lengths about the 16-byte steps the
// one-pass test takes, each changed at every byte, cut at every length and
// given a byte more: the one-pass test passes a line exactly when the whole
// check does.
TEST(RegisterLine, TheOnePassTestAgreesWithTheCheck) {
    const std::vector<std::string> good = {
        "CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t",
        "OPTION_REG:\tnGPWU\tnGPPU\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t",
        "X:\tA\tB\tC\tD\tE\tF\tG\tH\t",
        "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0",
        "GPIO:\tGP0\t",
        "INPUT_ONLY:\tRA5\tRE3\t",
        "A_LONG_REGISTER_NAME_9:\tB7\tB6\tB5\tB4\tB3\tB2\tB1\tB0\t",
        "REGISTER_NAME1:\tB7\tB6\tB5\tB4\tB3\tB2\tB1\tB0\t",    // its TAB the 16th byte
        "REGISTER_NAME_16:\tB7\tB6\tB5\tB4\tB3\tB2\tB1\tB0\t",  // its colon the 17th
        "PORTF:\t" + std::string(70, 'N') + "\tRF0\t",
    };
    const std::string bytes = std::string("\t:\x20\x1F\x7F\x80\xFF\0aZ_9P", 13);
    auto agree = [&](const std::string& line) {
        EXPECT_EQ(RegisterLineFits(line), FaultWith(line).empty()) << QuotedLine(line);
    };
    for (const std::string& line : good) {
        ASSERT_TRUE(FaultWith(line).empty()) << line;
        for (std::size_t at = 0; at <= line.size(); ++at) {
            agree(line.substr(0, at));
            std::string longer = line;
            longer.insert(at, 1, '\t');
            agree(longer);
            if (at == line.size()) continue;
            for (char b : bytes) {
                std::string changed = line;
                changed[at] = b;
                agree(changed);
            }
        }
    }
}

// Far more names than the table first has room for, names that are
// prefixes of others, and the empty name: each found again with the line it
// was first met at, however often the table grew in between.
TEST(NameLines, ANameMetAgainGivesTheLineItWasFirstMetAt) {
    NameLines names;
    auto nameOf = [](std::size_t i) { return "16F" + std::to_string(i) + (i % 3 == 0 ? "A" : ""); };
    const std::size_t count = 5000;
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(names.Add(nameOf(i), 10 * i + 1), 0u) << nameOf(i);
    EXPECT_EQ(names.Add("16F", 7), 0u);
    EXPECT_EQ(names.Add("", 8), 0u);
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(names.Add(nameOf(i), 999999), 10 * i + 1) << nameOf(i);
    EXPECT_EQ(names.Add("16F", 9), 7u);
    EXPECT_EQ(names.Add("", 9), 8u);
    EXPECT_EQ(names.Add("16F1A", 9), 0u);  // 16F1 was met, not 16F1A
}

}  // namespace test_database_check
