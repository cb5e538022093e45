#pragma once

// CCalculateSystemStatus is the bowling simulation: ball and pins on the deck, computed per throw.

#include "bowling/sim/Lane.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TrigTables;

// One straight piece of a body's motion, in deck coordinates: the body is at
// (x + vx (t - t0), y + vy (t - t0)) from t0 until the t0 of the next segment.
struct MotionSegment {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float t0 = 0.0f;
    // Pins only: the falling sprite's direction, 1 straight back, 2 back-left, 3 back-right,
    // 4 left, 5 right. 0 on the ball's segments.
    int32_t fallDirection = 0;
};

// The motion of one body (the ball or a pin) during a throw.
class CBowlingElementStatus {
public:
    virtual ~CBowlingElementStatus() = default;

    [[nodiscard]] int32_t SegmentCount() const { return static_cast<int32_t>(segments.size()); }
    [[nodiscard]] const MotionSegment& Segment(int32_t i) const {
        return segments[static_cast<size_t>(i)];
    }
    [[nodiscard]] bool IsTarget() const { return target != 0; }
    [[nodiscard]] int32_t Cursor() const { return cursor; }

    // Set while the body is at rest and can be struck. It survives from the first to the second
    // ball of a frame, which is how the pins knocked down by the first ball stay down.
    uint8_t target = 0;
    std::vector<MotionSegment> segments;
    int32_t cursor = 0; // the segment being played back
};

// The collision model of a throw: body 0 is the ball, bodies 1-10 are pins 1-10 (1 the head
// pin, 7-10 the back row). The whole throw is computed at once, analytically, as straight motion
// segments; playback then only reads them. Everything is single precision with a fixed order of
// operations (square roots in double, rounded back), because two devices replay each other's
// throws and must agree on every bit.
class CCalculateSystemStatus {
public:
    static constexpr int32_t BodyCount = 11;
    static constexpr float BallRadius = 15.0f;

    explicit CCalculateSystemStatus(const TrigTables& trig);
    virtual ~CCalculateSystemStatus() = default;

    // The pin radius (the settings' pin size, 8 or 7) used from the next throw on.
    void SetPinRadius(int32_t radius) { pinRadius = radius; }
    [[nodiscard]] int32_t PinRadius() const { return pinRadius; }

    // Sets up a throw: standing[i] tells whether pin i + 1 is at rest on the deck (all ten on a
    // fresh rack, the target flags of the previous throw on a second ball). Computes where the
    // ball reaches the deck and returns g, the lane time of that moment (deck time 0). A ball that
    // leaves the lane on its way, or parameters that cannot describe a throw, arrive in a gutter.
    float PrepareThrow(float x0, float y0, float vx0, float vy, float ax, const bool standing[10]);
    float PrepareThrow(const ThrowParams& params, const bool standing[10]) {
        return PrepareThrow(params.x0, params.y0, params.vx0, params.vy, params.ax, standing);
    }
    // True when the ball reaches the deck between the gutters, i.e. when Simulate has work to do.
    [[nodiscard]] bool BallArrivesOnDeck() const {
        return arrivalX > 0.0f && arrivalX < Lane::Width;
    }
    [[nodiscard]] float ArrivalX() const { return arrivalX; }

    // The event-driven collision simulation. Does nothing (beyond resetting the cursors) for a
    // ball that arrives in a gutter. Afterwards every cursor is on its body's first segment.
    void Simulate();

    // Position of a body at deck time t on its cursor's segment; then moves the cursor on by at
    // most one segment when the next one has started by t.
    LanePoint PositionAt(int32_t body, float t);
    // The ball on the deck at lane time t (deck time t - g), in lane coordinates, with the
    // gutter rule applied as on the lane.
    LanePoint BallOnDeck(ThrowParams& params, float t, float g);
    // Puts every cursor back on the first segment (to play a throw again).
    void RewindCursors();

    // Pins 1-10 that have been set in motion, now or by an earlier ball of the frame.
    [[nodiscard]] int32_t KnockedDownCount() const;
    // Fills standing[i] with the target flag of pin i + 1 (for the second ball of a frame).
    void StandingPins(bool standing[10]) const;

    [[nodiscard]] const CBowlingElementStatus& Element(int32_t body) const {
        return elements[static_cast<size_t>(body)];
    }

    // Falling sprite direction for a pin moving with (vx, vy).
    [[nodiscard]] static int32_t FallDirection(float vx, float vy);
    // Resting spot of pin 1-10 in deck coordinates.
    [[nodiscard]] static LanePoint PinSpot(int32_t pin);

private:
    struct MotionEvent {
        int32_t body;
        float x, y, vx, vy, t;
    };
    struct Candidate {
        int32_t pin;
        float pinVx, pinVy;
        float time;
        float x, y, vx, vy; // the mover at the contact
    };

    // Tests the mover of event e against the resting pin; fills c on a hit.
    bool TestCollision(const MotionEvent& e, int32_t pin, Candidate& c) const;

    const TrigTables& trig;
    int32_t pinRadius = 8;
    float arrivalX = 0.0f;
    std::array<CBowlingElementStatus, BodyCount> elements;
};
