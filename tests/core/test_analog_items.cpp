// The ADC page's analog items over the whole bundled database, held to the
// pin data and to the bits they write: every item names the pin whose
// select it writes, and the channel the pin data gives that pin; the items
// are ticked by channel or pin on the command line and in set-up files, and
// old set-up files keep their meaning.

#include "core/chip/analog_select.h"
#include "core/chip/chip_database.h"
#include "core/choices/chip_offer.h"
#include "core/commands/chip_commands.h"

#include "build_paths.h"
#include "test_setup_support.h"

using namespace pinforge;

namespace test_analog_items {

// The bit name a reference "ANSELB.1" points at in the record.
std::string BitNamed(const ChipProfile& profile, const std::string& bitRef) {
    const auto dot = bitRef.rfind('.');
    const RegisterLine* reg = profile.FindRegister(bitRef.substr(0, dot));
    if (!reg || dot == std::string::npos) return {};
    const int bit = std::stoi(bitRef.substr(dot + 1));
    const std::size_t index = static_cast<std::size_t>(7 - bit);
    return index < reg->bits.size() ? reg->bits[index] : std::string();
}

CommandResult Header(const std::string& chip, const std::string& analog) {
    HeaderChoices choices;
    choices.adc = "registers";
    choices.analog = analog;
    return HeaderForChoices(test::BundledDatabase(), chip, choices);
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every item of every chip: its pin is the one whose select bit it writes
// (the per-port ANSxn of that port bit, or the select of the pin's channel),
// its channel the one the pin data gives the pin, and its text says both.
TEST(AnalogItemsDatabase, EveryItemNamesThePinWhoseBitItWrites) {
    const std::vector<std::string> chips = LoadChipList(test::BundledDatabase()).names;
    int items = 0, withPin = 0, withBoth = 0;
    for (const std::string& chip : chips) {
        ChipProfile profile;
        PortStore ports;
        const ChipSelection selection = SelectChip(test::BundledDatabase(), chip, profile, ports);
        ASSERT_FALSE(selection.pinDataError) << *selection.pinDataError;
        const AdcTabContent& adc = selection.adc;
        ASSERT_EQ(adc.analogItems.size(), adc.checkItems.size()) << chip;
        for (std::size_t i = 0; i < adc.analogItems.size(); ++i) {
            const AnalogItem& item = adc.analogItems[i];
            const std::string& ref = profile.AnalogSelectList[i];
            const std::string where = chip + " item " + adc.checkItems[i] + " (" + ref + ")";
            ++items;
            EXPECT_EQ(adc.checkItems[i], AnalogItemText(item)) << where;
            EXPECT_TRUE(item.channel || !item.pin.empty()) << where;
            if (!profile.AnalogSelectPresent[i]) continue;  // a fixed list's bit the chip lacks writes nothing
            const std::string bit = BitNamed(profile, ref);
            // A per-port select is its own port bit's.
            if (bit.size() == 5 && bit.rfind("ANS", 0) == 0 && bit[3] >= 'A' && bit[3] <= 'K') {
                EXPECT_EQ(item.pin, std::string("R") + bit[3] + bit[4]) << where << " bit " << bit;
            }
            if (item.pin.empty()) continue;
            ++withPin;
            const auto portPin = PortPinNamed(item.pin);
            ASSERT_TRUE(portPin) << where;
            EXPECT_TRUE(profile.PortPins[static_cast<std::size_t>(portPin->port)][static_cast<std::size_t>(portPin->pin)])
                << where;
            const Pin* pin = profile.Pins ? profile.Pins->findPin(item.pin) : nullptr;
            ASSERT_NE(pin, nullptr) << where;
            if (pin->analogChannel) {
                ++withBoth;
                EXPECT_EQ(item.channel, pin->analogChannel) << where;
            }
            // No item writes a bit of another pin.
            const auto select = AnalogSelectOfPin(profile, *portPin, pin->analogChannel ? pin->analogChannel : item.channel);
            ASSERT_TRUE(select) << where;
            EXPECT_EQ(select->bitRef, ref) << where;
        }
    }
    EXPECT_GT(items, 3000);
    EXPECT_GT(withPin, 2500);
    EXPECT_GT(withBoth, 1500);
}

// 18F46K22: AN12 is RB0 (once "AN5"), the ANSELC items are there, and a
// channel the chip lacks is refused with what it offers.
TEST(AnalogItems, ThePerPortChipsItemsAreTheirPins) {
    const CommandResult k22 = Header("18F46K22", "AN12,RC2,AN19");
    ASSERT_FALSE(k22.error) << *k22.error;
    EXPECT_TRUE(Has(k22.lines, "ANSELB.0 = 1"));
    EXPECT_TRUE(Has(k22.lines, "ANSELC.2 = 1"));
    EXPECT_TRUE(Has(k22.lines, "ANSELC.7 = 1"));
    EXPECT_TRUE(Has(k22.lines, "ANSELB.1 = 0"));
    const CommandResult refused = Header("18F46K22", "AN30");
    ASSERT_TRUE(refused.error);
    EXPECT_NE(refused.error->find("--analog AN30: the check list of the 18F46K22 has no channel AN30; it offers "
                                  "AN0 (RA0), AN1 (RA1)"),
              std::string::npos)
        << *refused.error;
    EXPECT_NE(refused.error->find("AN12 (RB0), AN10 (RB1)"), std::string::npos) << *refused.error;

    // 16F1827: its item for ANSB1 writes ANSELB.1, RB1's. The sources give no
    // channel numbers for it (its include file names the selects by pin and
    // KiCad has no symbol), so the item is named by its pin alone and a
    // channel is refused.
    const CommandResult f1827 = Header("16F1827", "RB1");
    ASSERT_FALSE(f1827.error) << *f1827.error;
    EXPECT_TRUE(Has(f1827.lines, "ANSELB.1 = 1"));
    EXPECT_FALSE(Has(f1827.lines, "ANSELB.7 = 1"));
    const CommandResult channel = Header("16F1827", "AN11");
    ASSERT_TRUE(channel.error);
    EXPECT_NE(channel.error->find("has no channel AN11; it offers RA0, RA1, RA2, RA3, RA4, RB1,"), std::string::npos)
        << *channel.error;
}

// A receive pin ticked analog is still made digital, and the tool says why.
TEST(AnalogItems, ATickedItemThatASerialPortNeedsIsWarnedAndWrittenDigital) {
    HeaderChoices choices;
    choices.osc = "16";
    choices.serial = {"1:9600"};
    choices.adc = "registers";
    choices.analog = "AN19,AN0";
    const CommandResult result = HeaderForChoices(test::BundledDatabase(), "18F46K22", choices);
    ASSERT_FALSE(result.error) << *result.error;
    EXPECT_TRUE(Has(result.lines, "ANSELC.7 = 0"));
    EXPECT_FALSE(Has(result.lines, "ANSELC.7 = 1"));
    EXPECT_TRUE(Has(result.lines, "ANSELA.0 = 1"));
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0],
              "RC7 is ticked analog on the ADC page, but it is the USART1 receive pin: the header makes it digital.");
}

// A file of format 1 named 18F46K22's RB0 "AN5" (the sixth per-port select
// found); it opens to the same pins, and saves them by name in format 2.
TEST(AnalogItems, AFormerSetUpFileKeepsItsPins) {
    const setup::SetupState old =
        test::Open("pinforge-setup 1\nchip 18F46K22\nadc registers\nanalog AN0,AN5\nend\n");
    ASSERT_FALSE(old.error) << *old.error;
    const auto header = setup::HeaderFor(old);
    EXPECT_TRUE(Has(header, "ANSELA.0 = 1"));
    EXPECT_TRUE(Has(header, "ANSELB.0 = 1"));
    EXPECT_TRUE(Has(header, "ANSELE.0 = 0")) << "AN5 is RE0 now, which the file did not tick";
    EXPECT_EQ(setup::SetupTextFor(old), "pinforge-setup 2\nchip 18F46K22\nadc registers\nanalog RA0,RB0\nend\n");
    // Format 2 takes the names as the command line does.
    const setup::SetupState now = test::Open("pinforge-setup 2\nchip 18F46K22\nadc registers\nanalog AN5\nend\n");
    ASSERT_FALSE(now.error) << *now.error;
    EXPECT_TRUE(Has(setup::HeaderFor(now), "ANSELE.0 = 1"));
}

}  // namespace test_analog_items
