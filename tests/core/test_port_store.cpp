#include "core/choices/port_store.h"

#include <gtest/gtest.h>

using namespace pinforge;

namespace test_port_store {

PortRows AllRows(bool ticked, bool visible, bool input, bool high) {
    PortRows rows;
    rows.fill(PortRow{ticked, visible, input, high});
    return rows;
}

TEST(PortStore, CaptionLookupIsExactAndCaseSensitive) {
    EXPECT_EQ(PortIdFromCaption("PORTA"), PORTA);
    EXPECT_EQ(PortIdFromCaption("PORTJ"), PORTJ);
    EXPECT_EQ(PortIdFromCaption("GPIO"), GPIO);
    for (const char* caption : {"", "porta", "PORTA ", "PORTK", "PORT", "GPIO.0"})
        EXPECT_FALSE(PortIdFromCaption(caption)) << caption;
}

TEST(PortStore, GpioWithPortaLeavesOnlyThePortaTab) {
    using Tabs = std::vector<std::string>;
    EXPECT_EQ(PortSetupTabs({"PORTB", "GPIO", "PORTA"}), Tabs{"PORTA"});
    EXPECT_EQ(PortSetupTabs({"GPIO"}), Tabs{"GPIO"});
    EXPECT_EQ(PortSetupTabs({"PORTB", "PORTA"}), (Tabs{"PORTB", "PORTA"}));
}

TEST(PortStore, SaveAndLoadTouchOnlyTheCurrentPort) {
    PortStore store;
    SavePortRows(store, "PORTC", AllRows(true, true, true, true));
    for (int p = 0; p < kPortCount; ++p) {
        for (int n = 0; n < 8; ++n) {
            EXPECT_EQ(store.PortConfigure[p][n], p == PORTC);
            EXPECT_EQ(store.PortTris[p][n], p == PORTC);
            EXPECT_EQ(store.PortInitState[p][n], p == PORTC);
        }
    }
    const auto rows = LoadPortRows(store, "PORTC");
    ASSERT_TRUE(rows);
    EXPECT_TRUE((*rows)[5].ticked && (*rows)[5].input && (*rows)[5].high);
    EXPECT_FALSE((*LoadPortRows(store, "PORTB"))[5].ticked);
}

TEST(PortStore, CaptionNamingNoPortChangesNothing) {
    PortStore store;
    SavePortRows(store, "", AllRows(true, true, true, true));
    SavePortRows(store, "Port B", AllRows(true, true, true, true));
    EXPECT_EQ(store.PortConfigure, PortStore{}.PortConfigure);
    EXPECT_EQ(store.PortTris, PortStore{}.PortTris);
    EXPECT_FALSE(LoadPortRows(store, ""));
}

TEST(PortStore, HiddenRowsSaveAsNotConfiguredExceptOnGpio) {
    PortStore store;
    PortRows rows = AllRows(true, true, false, false);
    rows[6].tickVisible = rows[7].tickVisible = false;
    SavePortRows(store, "PORTA", rows);
    SavePortRows(store, "GPIO", rows);
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(store.PortConfigure[PORTA][n], n < 6) << n;
        EXPECT_TRUE(store.PortConfigure[GPIO][n]) << n;
    }
}

TEST(PortStore, SaveNeverWritesThePortPresentFlag) {
    PortStore store;
    store.PortConfigure[PORTB][kPortPresentFlag] = true;
    SavePortRows(store, "PORTB", AllRows(false, true, false, false));
    EXPECT_TRUE(store.PortPresent(PORTB));
    SavePortRows(store, "PORTA", AllRows(true, true, false, false));
    EXPECT_FALSE(store.PortPresent(PORTA));
}

TEST(PortStore, ChipSelectionClearsConfigureButKeepsDirectionAndState) {
    PortStore store;
    PortRows rows = AllRows(true, true, false, false);
    rows[2].input = false;
    rows[2].high = true;
    rows[3].input = true;
    SavePortRows(store, "PORTB", rows);
    store.PortConfigure[PORTB][kPortPresentFlag] = true;
    store.ClearConfigure();
    const auto loaded = *LoadPortRows(store, "PORTB");
    EXPECT_FALSE(store.PortPresent(PORTB));
    EXPECT_FALSE(loaded[2].ticked);
    EXPECT_FALSE(loaded[2].input);
    EXPECT_TRUE(loaded[2].high);
    EXPECT_TRUE(loaded[3].input);
    EXPECT_FALSE(loaded[3].high);
}

}  // namespace test_port_store
