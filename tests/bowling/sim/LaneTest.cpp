#include "bowling/sim/Lane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

TEST(Lane, ProjectionPutsTheLaneEndsWhereTheScreenExpectsThem) {
    EXPECT_FLOAT_EQ(LaneToScreenY(0.0f), 320.0f);
    EXPECT_NEAR(LaneToScreenY(805.0f), 117.0f, 0.01f);
    // 350 pixels wide at the front, 72 at the far end, centred on column 120.
    EXPECT_FLOAT_EQ(LaneToScreenX(0.0f, 0.0f), -55.0f);
    EXPECT_FLOAT_EQ(LaneToScreenX(105.0f, 0.0f), 295.0f);
    EXPECT_NEAR(LaneToScreenX(0.0f, 805.0f), 84.0f, 0.01f);
    EXPECT_NEAR(LaneToScreenX(105.0f, 805.0f), 156.0f, 0.01f);
    EXPECT_FLOAT_EQ(LaneToScreenX(52.5f, 400.0f), 120.0f);
    // Farther is higher on the screen.
    for (float y = 0.0f; y < 805.0f; y += 5.0f)
        ASSERT_GT(LaneToScreenY(y), LaneToScreenY(y + 5.0f)) << y;
}

TEST(Lane, ScreenToLaneInvertsTheRowMapping) {
    for (int row = 118; row <= 319; ++row) {
        const LanePoint p = ScreenToLane(120, row);
        ASSERT_NEAR(LaneToScreenY(p.y), static_cast<float>(row), 0.01f) << row;
        ASSERT_FLOAT_EQ(p.x, 52.5f);
    }
    EXPECT_NEAR(ScreenToLane(120, 117).y, 805.0f, 0.1f);
    EXPECT_EQ(ScreenToLane(0, 320).y, 0.0f);
    // x has no perspective factor: 105 lane units over 350 - 0.3453416 y pixels.
    const LanePoint p = ScreenToLane(230, 200);
    EXPECT_FLOAT_EQ(p.x, 52.5f + 110.0f * 105.0f / (350.0f - 0.3453416f * p.y));
    // Above the horizon there is no real inverse; the result stays a number.
    for (int row : {0, 50, 81, 100}) {
        const LanePoint q = ScreenToLane(10, row);
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << row;
    }
    // Far below the screen the rows all lie beyond the formula's range, however far they are:
    // a square that wrapped around in 32 bits would turn 65536 rows below into the bottom row.
    const float below = ScreenToLane(120, 320 + 1000).y;
    for (int32_t row : {320 + 65536, 320 + 46341, INT32_MAX}) {
        EXPECT_EQ(ScreenToLane(120, row).y, below) << row;
        EXPECT_TRUE(std::isfinite(ScreenToLane(INT32_MIN, row).x)) << row;
    }
    EXPECT_TRUE(std::isfinite(ScreenToLane(INT32_MAX, INT32_MIN).y));
}

TEST(Lane, RollFollowsTheHookAndDropsIntoTheGutterForGood) {
    ThrowParams straight{53.0f, 0.0f, 0.0f, 500.0f, 0.0f};
    const LanePoint a = RollOnLane(straight, 1.0f);
    EXPECT_FLOAT_EQ(a.x, 53.0f);
    EXPECT_FLOAT_EQ(a.y, 500.0f);

    ThrowParams hook{30.0f, 0.0f, 10.0f, 400.0f, 40.0f};
    const LanePoint h = RollOnLane(hook, 1.0f);
    EXPECT_FLOAT_EQ(h.x, 30.0f + (10.0f + 20.0f) * 1.0f);

    struct Case {
        float vx0;
        float gutter;
    };
    for (const Case c : {Case{60.0f, 111.0f}, Case{-60.0f, -6.0f}}) {
        ThrowParams p{52.0f, 0.0f, c.vx0, 500.0f, 0.0f};
        EXPECT_LT(std::fabs(RollOnLane(p, 0.5f).x - 52.0f), 40.0f);
        EXPECT_EQ(RollOnLane(p, 1.0f).x, c.gutter); // crossed the edge
        EXPECT_EQ(p.x0, c.gutter);
        EXPECT_EQ(p.vx0, 0.0f);
        // Stays in the gutter, even at a time the old path would be back over the lane.
        EXPECT_EQ(RollOnLane(p, 0.1f).x, c.gutter);
        EXPECT_FLOAT_EQ(RollOnLane(p, 1.2f).y, 600.0f);
    }
}

} // namespace
