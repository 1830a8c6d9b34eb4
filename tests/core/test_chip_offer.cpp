// What the window shows for a chip comes from its offer alone: the serial
// pages it names and the ports behind them agree over the whole database.

#include <gtest/gtest.h>

#include "core/chip/chip_database.h"
#include "core/choices/chip_offer.h"
#include "build_paths.h"

using namespace pinforge;

namespace test_chip_offer {

TEST(ChipOffer, EverySerialPageShownHasItsPort) {
    int shown = 0;
    for (const auto& chip : LoadChipList(test::BundledDatabase()).names) {
        ChipProfile profile;
        PortStore ports;
        const ChipSelection selection = SelectChip(test::BundledDatabase(), chip, profile, ports);
        const ChipOffer offer = OfferAfterChipSelection(selection, profile);
        for (int page = 0; page < kSerialPageCount; ++page) {
            const bool hasPort = FindSerialPort(offer.serialPorts, page) != nullptr;
            EXPECT_EQ(offer.serialPages[static_cast<std::size_t>(page)], hasPort) << chip << " " << SerialPageTitle(page);
            shown += hasPort;
        }
    }
    EXPECT_GT(shown, 300);  // most chips have a serial port: the database was read
}

}  // namespace test_chip_offer
