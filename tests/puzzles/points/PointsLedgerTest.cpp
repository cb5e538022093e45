/*
 * Checks PointsLedger over two counters owned by the caller, available and total; the ledger
 * writes into them directly, as each test reads the locals back. Award pays a PrizeClaim once into
 * both, and Spend takes only from available.
 */
#include "puzzles/points/PointsLedger.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PointsLedgerTest, AClaimPaysOnceIntoBothCounters) {
    uint32_t available = 200;
    uint32_t total = 1700;
    PointsLedger ledger(available, total);
    PrizeClaim win;
    EXPECT_EQ(ledger.Award(win, 150), 150u);
    EXPECT_TRUE(win.paid);
    // A claim already marked paid pays 0 and changes neither counter.
    EXPECT_EQ(ledger.Award(win, 150), 0u);
    EXPECT_EQ(available, 350u);
    EXPECT_EQ(total, 1850u);
    PrizeClaim next;
    EXPECT_EQ(ledger.Award(next, 50), 50u);
    EXPECT_EQ(ledger.Available(), 400u);
    EXPECT_EQ(ledger.Total(), 1900u);
}

TEST(PointsLedgerTest, SpendingTakesOnlyWhatIsThereAndLeavesTheTotal) {
    uint32_t available = 700;
    uint32_t total = 2000;
    PointsLedger ledger(available, total);
    EXPECT_TRUE(ledger.Spend(500));
    EXPECT_FALSE(ledger.Spend(500));
    EXPECT_EQ(available, 200u);
    EXPECT_EQ(total, 2000u);
}

TEST(PointsLedgerTest, CountersStopAtTheirLargestValue) {
    uint32_t available = std::numeric_limits<uint32_t>::max() - 10;
    uint32_t total = std::numeric_limits<uint32_t>::max() - 10;
    PointsLedger ledger(available, total);
    PrizeClaim win;
    // Award reports the full 1000 even though max-10 plus 1000 passes the limit; both counters
    // stop at UINT32_MAX instead of wrapping.
    EXPECT_EQ(ledger.Award(win, 1000), 1000u);
    EXPECT_EQ(available, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(total, std::numeric_limits<uint32_t>::max());
}

} // namespace
