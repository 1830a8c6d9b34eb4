// The baud-rate generator against the figures of the datasheets' baud-rate
// tables (PIC16F87XA, table 10-3/10-4; PIC16F1827 and PIC18F46K22, the
// EUSART tables with SYNC = 0): divisor, actual rate and error per mode.

#include <gtest/gtest.h>

#include "core/chip/baud_rate.h"

namespace pinforge {
namespace test_serial_baud {

struct TableRow {
    long clockHz;
    long baud;
    BaudMode mode;
    int divisor;        // SPBRGH:SPBRG as the table gives it
    double actualBaud;  // as the table gives it (rounded)
    double errorPercent;
};

class DatasheetTable : public ::testing::TestWithParam<TableRow> {};

TEST_P(DatasheetTable, DivisorRateAndErrorPerMode) {
    const TableRow& row = GetParam();
    const auto d = DivisorInMode(row.clockHz, row.baud, row.mode);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->divisor, row.divisor);
    EXPECT_NEAR(d->actualBaud, row.actualBaud, 1.0);
    EXPECT_NEAR(d->errorPercent, row.errorPercent, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DatasheetTable,
    ::testing::Values(
        // 9600 at 4, 20 and 32 MHz in every mode.
        TableRow{4000000, 9600, BaudMode::Low8, 6, 8929, -6.99},
        TableRow{4000000, 9600, BaudMode::High8, 25, 9615, 0.16},
        TableRow{4000000, 9600, BaudMode::High16, 103, 9615, 0.16},
        TableRow{20000000, 9600, BaudMode::Low8, 32, 9470, -1.36},
        TableRow{20000000, 9600, BaudMode::High8, 129, 9615, 0.16},
        TableRow{20000000, 9600, BaudMode::Low16, 129, 9615, 0.16},
        TableRow{20000000, 9600, BaudMode::High16, 520, 9597, -0.03},
        TableRow{32000000, 9600, BaudMode::Low8, 51, 9615, 0.16},
        TableRow{32000000, 9600, BaudMode::High8, 207, 9615, 0.16},
        TableRow{32000000, 9600, BaudMode::High16, 832, 9604, 0.04},
        // 115200 at 32 MHz: 2.1 % off with BRGH alone, 0.6 % with BRG16.
        TableRow{32000000, 115200, BaudMode::High8, 16, 117647, 2.12},
        TableRow{32000000, 115200, BaudMode::High16, 68, 115942, 0.64},
        // Low rates need the 16-bit divisor at fast clocks.
        TableRow{32000000, 300, BaudMode::Low16, 6666, 300, 0.0},
        TableRow{20000000, 1200, BaudMode::Low8, 255, 1221, 1.73},
        TableRow{3579545, 9600, BaudMode::High8, 22, 9727, 1.32}));

TEST(BestDivisor, PicksTheClosestModeTheChipHas) {
    // 9600 at 20 MHz: BRGH = 1 on a plain USART, the 16-bit divisor on an EUSART.
    auto usart = BestDivisor(20000000, 9600, false);
    ASSERT_TRUE(usart);
    EXPECT_EQ(usart->mode, BaudMode::High8);
    EXPECT_EQ(usart->divisor, 129);
    auto eusart = BestDivisor(20000000, 9600, true);
    ASSERT_TRUE(eusart);
    EXPECT_EQ(eusart->mode, BaudMode::High16);
    EXPECT_EQ(eusart->divisor, 520);
    EXPECT_EQ(eusart->LowByte(), 8);
    EXPECT_EQ(eusart->HighByte(), 2);

    // 115200 at 32 MHz: just out of tolerance without BRG16, well within with it.
    auto plain = BestDivisor(32000000, 115200, false);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->WithinTolerance());
    auto fast = BestDivisor(32000000, 115200, true);
    ASSERT_TRUE(fast);
    EXPECT_TRUE(fast->WithinTolerance());
    EXPECT_EQ(fast->mode, BaudMode::High16);
}

TEST(BestDivisor, EqualErrorsKeepTheEightBitGenerator) {
    // 19200 at 4 MHz: n = 12 (BRGH = 1) and n = 51 (BRG16, BRGH = 1) give the
    // same rate; the 8-bit generator needs no extra lines.
    auto d = BestDivisor(4000000, 19200, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mode, BaudMode::High8);
    EXPECT_EQ(d->divisor, 12);
    // Exact on both BRGH settings (3.6864 MHz, 9600: n = 5 or 23): BRGH = 1.
    auto exact = BestDivisor(3686400, 9600, false);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->mode, BaudMode::High8);
    EXPECT_EQ(exact->divisor, 23);
    EXPECT_DOUBLE_EQ(exact->errorPercent, 0.0);
}

TEST(BestDivisor, RangeEdges) {
    // Too low for the 8-bit divisor: the largest divisor, far off.
    auto low = BestDivisor(20000000, 300, false);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->mode, BaudMode::Low8);
    EXPECT_EQ(low->divisor, 255);
    EXPECT_FALSE(low->WithinTolerance());
    // The 16-bit divisor reaches it.
    auto low16 = BestDivisor(20000000, 300, true);
    ASSERT_TRUE(low16);
    EXPECT_TRUE(low16->WithinTolerance());
    EXPECT_GT(low16->divisor, 255);
    // Below even the 16-bit range at 64 MHz: 64e6 / (16 * 65536) = 61 baud.
    auto tiny = BestDivisor(64000000, 50, true);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->divisor, 65535);
    EXPECT_FALSE(tiny->WithinTolerance());
    // The highest rate of a clock is Fosc / 4 with n = 0, and nothing above.
    auto top = BestDivisor(32000000, 8000000, true);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->divisor, 0);
    EXPECT_DOUBLE_EQ(top->errorPercent, 0.0);
    auto above = BestDivisor(32000000, 10000000, true);
    ASSERT_TRUE(above);
    EXPECT_EQ(above->divisor, 0);
    EXPECT_NEAR(above->errorPercent, -20.0, 1e-9);
    // Fosc / 16 is the top of a plain USART.
    auto topUsart = BestDivisor(20000000, 1250000, false);
    ASSERT_TRUE(topUsart);
    EXPECT_EQ(topUsart->mode, BaudMode::High8);
    EXPECT_EQ(topUsart->divisor, 0);
    // No clock or no rate: nothing to compute.
    EXPECT_FALSE(BestDivisor(0, 9600, true));
    EXPECT_FALSE(BestDivisor(4000000, 0, true));
}

TEST(BaudRates, OfferedAndNearest) {
    // The list always runs 300 ... 115200; the higher rates only where reached.
    const auto at4 = OfferedBaudRates(4000000, false);
    EXPECT_EQ(at4.front(), 300);
    EXPECT_EQ(at4.back(), 115200);
    // 921600 is 2.1 % off at 64 MHz but 0.16 % at 48 MHz.
    EXPECT_EQ(OfferedBaudRates(64000000, true).back(), 460800);
    EXPECT_EQ(OfferedBaudRates(48000000, true).back(), 921600);

    // 115200 at 4 MHz on a plain USART: 19200 is the nearest rate that works
    // (38400 and 57600 are 8 % off), and nothing above it does.
    EXPECT_EQ(NearestReachableRates(4000000, 115200, false), (std::vector<long>{19200}));
    // 300 at 20 MHz without the 16-bit divisor: 1200 is the lowest that works.
    EXPECT_EQ(NearestReachableRates(20000000, 300, false), (std::vector<long>{1200}));
    // A typed rate between two that work gets both.
    EXPECT_EQ(NearestReachableRates(20000000, 10000, false), (std::vector<long>{9600, 14400}));
}

}  // namespace test_serial_baud
}  // namespace pinforge
