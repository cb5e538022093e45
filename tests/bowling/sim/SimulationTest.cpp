#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/TrigTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr bool AllStanding[10] = {true, true, true, true, true, true, true, true, true, true};

class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(trig.Load(TrigTables::Generate())); }

    // Throws from y0 = 0 and simulates when the ball reaches the deck, as the throw screen does.
    float Throw(float x0, float vx0, float vy, float ax, const bool standing[10] = AllStanding,
                int32_t pinRadius = 8) {
        sim.SetPinRadius(pinRadius);
        const float g = sim.PrepareThrow(x0, 0.0f, vx0, vy, ax, standing);
        if (sim.BallArrivesOnDeck())
            sim.Simulate();
        return g;
    }
    static void OnlyPins(std::initializer_list<int> pins, bool standing[10]) {
        for (int i = 0; i < 10; ++i)
            standing[i] = false;
        for (int pin : pins)
            standing[pin - 1] = true;
    }
    const CBowlingElementStatus& Body(int32_t i) const { return sim.Element(i); }
    // Pins this throw set in motion (KnockedDownCount also counts those already down).
    int32_t Moved() const {
        int32_t moved = 0;
        for (int32_t pin = 1; pin <= 10; ++pin)
            moved += Body(pin).SegmentCount() > 1 ? 1 : 0;
        return moved;
    }

    TrigTables trig;
    CCalculateSystemStatus sim{trig};
};

TEST_F(SimulationTest, ArrivalAtTheDeckFollowsTheRoll) {
    const float g = sim.PrepareThrow(40.0f, 100.0f, 5.0f, 500.0f, 4.0f, AllStanding);
    EXPECT_FLOAT_EQ(g, 1.05f);
    const MotionSegment& ball = Body(0).Segment(0);
    EXPECT_FLOAT_EQ(ball.x, 40.0f + 1.05f * (5.0f + 2.0f * 1.05f));
    EXPECT_FLOAT_EQ(ball.vx, 5.0f + 4.0f * 1.05f);
    EXPECT_EQ(ball.y, 0.0f);
    EXPECT_EQ(ball.vy, 500.0f);
    EXPECT_EQ(ball.t0, 0.0f);
    for (int32_t pin = 1; pin <= 10; ++pin) {
        ASSERT_EQ(Body(pin).SegmentCount(), 1);
        EXPECT_EQ(Body(pin).Segment(0).x, CCalculateSystemStatus::PinSpot(pin).x);
        EXPECT_EQ(Body(pin).Segment(0).vy, 0.0f);
        EXPECT_TRUE(Body(pin).IsTarget());
    }
}

TEST_F(SimulationTest, HeadOnThrowSendsPinOneOnAndSlowsTheBall) {
    bool onlyHeadPin[10];
    OnlyPins({1}, onlyHeadPin);
    for (int32_t radius : {8, 7}) {
        for (float vy : {100.0f, 500.0f, 900.0f}) {
            Throw(53.0f, 0.0f, vy, 0.0f, onlyHeadPin, radius);
            ASSERT_EQ(Body(1).SegmentCount(), 2);
            const MotionSegment& pin = Body(1).Segment(1);
            EXPECT_EQ(pin.vx, 0.0f);
            EXPECT_FLOAT_EQ(pin.vy, vy * 40.0f / 23.0f);
            EXPECT_EQ(pin.fallDirection, 1);
            ASSERT_EQ(Body(0).SegmentCount(), 2);
            const MotionSegment& ball = Body(0).Segment(1);
            EXPECT_EQ(ball.x, 53.0f);
            EXPECT_EQ(ball.y, 37.0f - static_cast<float>(radius + 15));
            EXPECT_EQ(ball.vx, 0.0f);
            EXPECT_FLOAT_EQ(ball.vy, vy * 17.0f / 23.0f);
            EXPECT_FLOAT_EQ(ball.t0, ball.y / vy);
            EXPECT_EQ(pin.t0, ball.t0);
            EXPECT_EQ(sim.KnockedDownCount(), 10); // the other nine were down already
            EXPECT_EQ(Moved(), 1);
        }
    }
}

TEST_F(SimulationTest, OffCentreContactsDeflectBothBodies) {
    // The ball passes 8 left of the head pin; pin 1 leaves to the right, hits pin 3 off centre
    // and both move on. Expected values worked out by hand from the impact model in single
    // precision with the generated tables (the head-on case above cannot show a wrong sign).
    bool standing[10];
    OnlyPins({1, 3}, standing);
    Throw(45.0f, 0.0f, 500.0f, 0.0f, standing);
    struct Expected {
        int32_t body, segment;
        float x, y, vx, vy, t0;
        int32_t fall;
    };
    const Expected expected[] = {
        {0, 1, 45.0f, 15.4365959f, -42.5413857f, 385.350433f, 0.0299999993f, 0},
        {1, 1, 53.0f, 37.0f, 283.609253f, 764.330322f, 0.0299999993f, 3},
        {1, 2, 59.1763382f, 53.6452942f, -18.2708282f, 307.431763f, 0.0517776236f, 1},
        {3, 1, 68.0f, 67.0f, 414.687927f, 627.634338f, 0.0517776236f, 3},
    };
    for (const Expected& e : expected) {
        ASSERT_GT(Body(e.body).SegmentCount(), e.segment) << e.body;
        const MotionSegment& s = Body(e.body).Segment(e.segment);
        EXPECT_EQ(s.x, e.x) << e.body << "/" << e.segment;
        EXPECT_EQ(s.y, e.y) << e.body << "/" << e.segment;
        EXPECT_EQ(s.vx, e.vx) << e.body << "/" << e.segment;
        EXPECT_EQ(s.vy, e.vy) << e.body << "/" << e.segment;
        EXPECT_EQ(s.t0, e.t0) << e.body << "/" << e.segment;
        EXPECT_EQ(s.fallDirection, e.fall) << e.body << "/" << e.segment;
    }
    EXPECT_EQ(Body(0).SegmentCount(), 2);
    EXPECT_EQ(Body(1).SegmentCount(), 3);
    EXPECT_EQ(Body(3).SegmentCount(), 2);
}

TEST_F(SimulationTest, NearMissesInsideTheContactDistanceLeaveThePinStanding) {
    bool onlyHeadPin[10];
    OnlyPins({1}, onlyHeadPin);
    // Ball to pin contact distance is 23 with pin size 8: contact needs a miss below 20.7.
    struct Case {
        float offset;
        bool hit;
    };
    for (const Case c : {Case{20.5f, true}, Case{20.8f, false}, Case{22.0f, false},
                         Case{22.9f, false}, Case{-20.5f, true}, Case{-21.5f, false}}) {
        Throw(53.0f + c.offset, 0.0f, 500.0f, 0.0f, onlyHeadPin);
        EXPECT_EQ(Moved(), c.hit ? 1 : 0) << c.offset;
        EXPECT_EQ(sim.KnockedDownCount(), c.hit ? 10 : 9) << c.offset;
        EXPECT_EQ(Body(1).SegmentCount(), c.hit ? 2 : 1) << c.offset;
        EXPECT_EQ(Body(0).SegmentCount(), c.hit ? 2 : 1) << c.offset;
    }
    // With pin size 7 the distance is 22, so 20.5 misses.
    Throw(53.0f + 20.5f, 0.0f, 500.0f, 0.0f, onlyHeadPin, 7);
    EXPECT_EQ(Moved(), 0);
}

TEST_F(SimulationTest, GutterBallsMoveNoPin) {
    bool secondBall[10];
    OnlyPins({4, 7, 8, 10, 2, 6, 9}, secondBall); // three pins went down with ball one
    struct Case {
        float x0, vx0, ax;
        const bool* standing;
        int32_t down;
        float gutter;
    };
    const Case cases[] = {
        {104.0f, 10.0f, 0.0f, AllStanding, 0, 111.0f},   // rolls off to the right
        {2.0f, -10.0f, 0.0f, AllStanding, 0, -6.0f},     // and to the left
        {104.0f, 10.0f, 0.0f, secondBall, 3, 111.0f},    // second ball: the first ball's pins
        {100.0f, 50.0f, -80.0f, AllStanding, 0, 111.0f}, // hooks back, but touched the edge
        {-3.0f, 0.0f, 0.0f, AllStanding, 0, -6.0f},      // released outside the lane
    };
    for (const Case& c : cases) {
        Throw(c.x0, c.vx0, 500.0f, c.ax, c.standing);
        EXPECT_FALSE(sim.BallArrivesOnDeck());
        EXPECT_EQ(sim.ArrivalX(), c.gutter) << c.x0;
        EXPECT_EQ(sim.KnockedDownCount(), c.down) << c.x0;
        for (int32_t pin = 1; pin <= 10; ++pin)
            EXPECT_EQ(Body(pin).SegmentCount(), 1);
        // Calling Simulate anyway must not let a gutter ball strike the outer pins.
        sim.Simulate();
        EXPECT_EQ(sim.KnockedDownCount(), c.down);
    }
}

TEST_F(SimulationTest, APinAlreadyStruckIsNotStruckAgain) {
    // Pin 1 reaches pin 5 first; the ball, following on the same line, would strike pin 5 too,
    // but pin 5 already has its motion waiting, so that contact is dropped.
    bool standing[10];
    OnlyPins({1, 5}, standing);
    Throw(53.0f, 0.0f, 500.0f, 0.0f, standing);
    ASSERT_EQ(Body(5).SegmentCount(), 2);
    EXPECT_EQ(Body(5).Segment(1).t0, Body(1).Segment(2).t0); // set off by pin 1
    EXPECT_EQ(Body(0).SegmentCount(), 2);
    EXPECT_EQ(Moved(), 2);
}

TEST_F(SimulationTest, PinsDownAfterBallOneAreNotStruck) {
    bool standing[10];
    OnlyPins({2, 3, 4, 6, 7, 8, 9, 10}, standing); // 1 and 5 are down
    Throw(53.0f, 0.0f, 500.0f, 0.0f, standing);
    for (int32_t pin : {1, 5}) {
        EXPECT_EQ(Body(pin).SegmentCount(), 1) << pin;
        EXPECT_FALSE(Body(pin).IsTarget());
    }
    bool after[10];
    sim.StandingPins(after);
    EXPECT_FALSE(after[0]);
    EXPECT_FALSE(after[4]);
    EXPECT_GE(sim.KnockedDownCount(), 2);
}

TEST_F(SimulationTest, EveryThrowKeepsTheModelsInvariants) {
    // A grid of throws over the lane: a pin is struck at most once (after that it is no
    // target), segments run forward in time, and the count is the number of pins set moving.
    int strikes = 0;
    for (float x0 = 5.0f; x0 < 105.0f; x0 += 7.0f) {
        for (float vx0 : {-60.0f, -15.0f, 0.0f, 20.0f}) {
            for (float ax : {-50.0f, 0.0f, 35.0f}) {
                for (float vy : {150.0f, 500.0f, 880.0f}) {
                    Throw(x0, vx0, vy, ax);
                    int moved = 0;
                    for (int32_t pin = 1; pin <= 10; ++pin) {
                        const CBowlingElementStatus& b = Body(pin);
                        ASSERT_EQ(b.IsTarget(), b.SegmentCount() == 1);
                        moved += b.SegmentCount() > 1 ? 1 : 0;
                        ASSERT_EQ(b.Segment(0).t0, 0.0f);
                        if (b.SegmentCount() > 1) {
                            ASSERT_GT(b.Segment(1).t0, 0.0f);
                        }
                        for (int32_t i = 1; i < b.SegmentCount(); ++i)
                            ASSERT_GE(b.Segment(i).t0, b.Segment(i - 1).t0);
                        ASSERT_EQ(b.Cursor(), 0);
                    }
                    ASSERT_EQ(sim.KnockedDownCount(), moved);
                    for (int32_t i = 1; i < Body(0).SegmentCount(); ++i)
                        ASSERT_GE(Body(0).Segment(i).t0, Body(0).Segment(i - 1).t0);
                    strikes += moved == 10 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(strikes, 0);
}

TEST_F(SimulationTest, PositionAtMovesTheCursorOneSegmentPerCall) {
    bool onlyHeadPin[10];
    OnlyPins({1}, onlyHeadPin);
    Throw(53.0f, 0.0f, 500.0f, 0.0f, onlyHeadPin);
    const float hit = Body(1).Segment(1).t0; // 14 / 500
    LanePoint p = sim.PositionAt(1, 0.01f);
    EXPECT_EQ(p.x, 53.0f);
    EXPECT_EQ(p.y, 37.0f);
    EXPECT_EQ(Body(1).Cursor(), 0);
    // The new segment takes effect from the call after the one that reaches it.
    p = sim.PositionAt(1, hit + 0.01f);
    EXPECT_EQ(p.y, 37.0f);
    EXPECT_EQ(Body(1).Cursor(), 1);
    p = sim.PositionAt(1, hit + 0.01f);
    EXPECT_FLOAT_EQ(p.y, 37.0f + Body(1).Segment(1).vy * 0.01f);
    EXPECT_EQ(Body(1).Cursor(), 1); // no further segment
    // The ball on the deck, in lane coordinates.
    ThrowParams params{53.0f, 0.0f, 0.0f, 500.0f, 0.0f};
    const LanePoint ball = sim.BallOnDeck(params, 1.25f + 0.01f, 1.25f);
    EXPECT_FLOAT_EQ(ball.y, 625.0f + 5.0f);
    EXPECT_EQ(ball.x, 53.0f);
    sim.RewindCursors();
    EXPECT_EQ(Body(1).Cursor(), 0);
}

TEST(FallDirection, FollowsTheDirectionOfMotion) {
    struct Case {
        float vx, vy;
        int32_t direction;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1},      {0.0f, 300.0f, 1},     {10.0f, 300.0f, 1},  {-10.0f, 300.0f, 1},
        {-100.0f, 100.0f, 2}, {100.0f, -100.0f, 5},  {-100.0f, 10.0f, 4}, {100.0f, -10.0f, 5},
        {100.0f, 100.0f, 3},  {-100.0f, -100.0f, 4}, {100.0f, 10.0f, 5},  {-100.0f, -10.0f, 4},
        {100.0f, 0.0f, 5},    {-100.0f, 0.0f, 4},    {100.0f, 270.0f, 1}, {100.0f, 26.0f, 3},
        {-100.0f, 26.0f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCalculateSystemStatus::FallDirection(c.vx, c.vy), c.direction)
            << c.vx << " " << c.vy;
}

// FNV-1a over every byte that playback and the peer depend on.
class Hash {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    void Float(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Int(int32_t v) { Bytes(&v, sizeof v); }
    uint64_t value = 1469598103934665603ull;
};

TEST_F(SimulationTest, ReplayHashOfAFixedSetOfThrows) {
    // Two devices replay each other's throws, so the whole output must not change by a bit
    // between builds. Any change of operation order shows up here. The golden value was
    // recorded from this implementation; change it only with a deliberate change of the model.
    Hash hash;
    bool secondBall[10];
    OnlyPins({2, 4, 7, 10}, secondBall);
    for (int32_t radius : {8, 7}) {
        for (float x0 = 3.5f; x0 < 105.0f; x0 += 4.25f) {
            for (float vx0 : {-120.0f, -33.3f, 0.0f, 17.5f, 120.0f}) {
                for (float ax : {-80.0f, -12.5f, 0.0f, 41.0f}) {
                    for (float vy : {100.0f, 437.0f, 900.0f}) {
                        for (const bool* standing :
                             {+AllStanding, static_cast<const bool*>(secondBall)}) {
                            const float g = Throw(x0, vx0, vy, ax, standing, radius);
                            hash.Float(g);
                            hash.Int(sim.KnockedDownCount());
                            for (int32_t b = 0; b < CCalculateSystemStatus::BodyCount; ++b) {
                                hash.Int(Body(b).SegmentCount());
                                for (int32_t i = 0; i < Body(b).SegmentCount(); ++i) {
                                    const MotionSegment& s = Body(b).Segment(i);
                                    for (float f : {s.x, s.y, s.vx, s.vy, s.t0})
                                        hash.Float(f);
                                    hash.Int(s.fallDirection);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(hash.value, 0x1cd3af8ed7b52e27ull) << std::hex << hash.value;
}

} // namespace
