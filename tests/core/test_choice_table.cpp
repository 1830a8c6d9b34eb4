// The choice table: each row names the field of its kind and no other, the
// docs' key table is the table's own, and the items of a list that names
// them are found twice however they are written.

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "core/choices/choice_message.h"
#include "core/choices/choice_table.h"
#include "core/text/ascii.h"
#include "build_paths.h"

using namespace pinforge;

namespace test_choice_table {

TEST(ChoiceTable, EachRowHoldsTheFieldOfItsKindUnderAKeyOfItsOwn) {
    std::set<std::string> keys;
    for (const Choice& choice : Choices()) {
        SCOPED_TRACE(choice.key);
        EXPECT_TRUE(keys.insert(choice.key).second) << "key twice";
        EXPECT_EQ(choice.flag != nullptr, choice.kind == ChoiceKind::Flag);
        EXPECT_EQ(choice.value != nullptr, choice.kind == ChoiceKind::Value);
        EXPECT_EQ(choice.list != nullptr, choice.kind == ChoiceKind::List);
        EXPECT_EQ(FindChoice(ToUpperAscii(choice.key)), &choice);
        // A value goes into the row's field and comes out of it.
        HeaderChoices given;
        AddChoice(choice, "PORTB = in", given);
        const std::vector<std::string> back = ValuesOf(choice, given);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], choice.kind == ChoiceKind::Flag ? "" : "PORTB = in");
        // The command line shows an example for every option of its own;
        // a carried list is explained by its carrier's help.
        const std::string help = choice.help;
        EXPECT_EQ(choice.carrier == nullptr, help.find("Example") != std::string::npos);
        if (choice.kind != ChoiceKind::Flag) {
            EXPECT_STRNE(choice.example, "");
        }
    }
    EXPECT_EQ(&ChoiceOf(&HeaderChoices::osc), FindChoice("osc"));
    EXPECT_EQ(&ChoiceOf(&HeaderChoices::configSettings), FindChoice("config-setting"));
    EXPECT_EQ(FindChoice("--osc"), nullptr);
}

TEST(ChoiceTable, TheDocsKeyTableIsTheChoiceTable) {
    std::ifstream docs(test::SourceDir() + "/docs/setup-files.md", std::ios::binary);
    ASSERT_TRUE(docs) << "docs/setup-files.md";
    std::vector<std::string> rows;
    for (std::string line; std::getline(docs, line);)
        if (line.rfind("| `", 0) == 0) rows.push_back(line);
    EXPECT_EQ(rows, ChoiceTableRows());
}

TEST(ChoiceTable, MessagesNameAChoiceAsItsSourceDoes) {
    const Choice& osc = ChoiceOf(&HeaderChoices::osc);
    EXPECT_EQ(ChoiceSaid(osc, "7", ChoiceSource::CommandLine), "--osc 7: ");
    EXPECT_EQ(ChoiceSaid(osc, "7", ChoiceSource::SetupFile), "osc 7: ");
    const Choice& setting = ChoiceOf(&HeaderChoices::configSettings);
    EXPECT_EQ(ChoiceSaid(setting, "FOSC=HS", ChoiceSource::CommandLine), "--config FOSC=HS: ");
    EXPECT_EQ(ChoiceSaid(setting, "FOSC = HS", ChoiceSource::SetupFile), "config-setting FOSC = HS: ");
    EXPECT_EQ(ChoiceSaid(ChoiceOf(&HeaderChoices::internal), "", ChoiceSource::SetupFile), "internal: ");
    // A value of any length is echoed at most kEchoLength bytes long.
    const std::string said = ChoiceSaid(osc, std::string(500 * 1024, '7'), ChoiceSource::CommandLine);
    EXPECT_EQ(said, "--osc " + std::string(kEchoLength, '7') + "...: ");
}

TEST(ChoiceTable, AnItemNamedTwiceIsFoundWhateverItsCaseAndBlanks) {
    using Values = std::vector<std::string>;
    using Pair = std::pair<std::size_t, std::size_t>;
    EXPECT_EQ(RepeatedItem(Values{"PORTB.0=in", "PORTB.1=in", "portb.0 = out"}), Pair(0, 2));
    EXPECT_EQ(RepeatedItem(Values{"FOSC=HS", "WDTE=OFF", "FOSC=HS"}), Pair(0, 2));
    EXPECT_EQ(RepeatedItem(Values{"PORTB=out", "PORTA=out"}), std::nullopt);
    // A value without "=" names nothing; its own refusal says why.
    EXPECT_EQ(RepeatedItem(Values{"PORTB", "PORTB"}), std::nullopt);
    EXPECT_EQ(ItemNamed(" gpio.2 =in"), "GPIO.2");
}

// Whether `text` names the option as a word of its own ("--adc" is not in
// "--adc-bits").
bool NamesOption(const std::string& text, const std::string& option) {
    for (auto at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
        const char after = at + option.size() < text.size() ? text[at + option.size()] : ' ';
        const char before = at > 0 ? text[at - 1] : ' ';
        if ((before == ' ' || before == '\n' || before == '"') && !(std::isalnum(static_cast<unsigned char>(after)) || after == '-'))
            return true;
    }
    return false;
}

// The bash completion offers every choice's option, and skips the value of
// each one that takes a value when it looks for the chip on the line.
TEST(ChoiceTable, TheBashCompletionKnowsEveryOption) {
    std::ifstream in(test::SourceDir() + "/packaging/completion/pinforge-header", std::ios::binary);
    if (!in) GTEST_SKIP() << "no bash completion in this tree";
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto offered = script.find("compgen -W \"--help");
    const auto skipped = script.find("_pinforge_header_chip()");
    ASSERT_NE(offered, std::string::npos);
    ASSERT_NE(skipped, std::string::npos);
    const std::string options = script.substr(offered, script.find("-- \"$cur\"", offered) - offered);
    const std::string values = script.substr(skipped, script.find("continue ;;", skipped) - skipped);
    for (const Choice& choice : Choices()) {
        if (choice.carrier) continue;
        const std::string option = ChoiceName(choice, ChoiceSource::CommandLine);
        EXPECT_TRUE(NamesOption(options, option)) << option;
        EXPECT_EQ(NamesOption(values, option), choice.kind != ChoiceKind::Flag) << option;
    }
}

}  // namespace test_choice_table
