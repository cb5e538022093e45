#include "bowling/sim/CalculateSystemStatus.h"

#include "bowling/sim/TrigTables.h"

#include <cmath>

namespace {

constexpr float PinX[10] = {53, 37, 68, 22, 53, 83, 7, 37, 68, 98};
constexpr float PinY[10] = {37, 67, 67, 98, 98, 98, 128, 128, 128, 128};

// Square roots are taken in double precision and rounded back, on every build alike.
float Root(float v) {
    return static_cast<float>(std::sqrt(static_cast<double>(v)));
}

// A sideways velocity below one unit per second is dropped altogether.
float DropSmall(float v) {
    return std::fabs(v) < 1.0f ? 0.0f : v;
}

bool Finite(float a, float b, float c, float d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

} // namespace

CCalculateSystemStatus::CCalculateSystemStatus(const TrigTables& trig) : trig(trig) {}

LanePoint CCalculateSystemStatus::PinSpot(int32_t pin) {
    return {PinX[pin - 1], PinY[pin - 1]};
}

float CCalculateSystemStatus::PrepareThrow(float x0, float y0, float vx0, float vy, float ax,
                                           const bool standing[10]) {
    for (CBowlingElementStatus& e : elements) {
        e.segments.clear();
        e.cursor = 0;
    }
    for (int32_t i = 0; i < 10; ++i) {
        CBowlingElementStatus& pin = elements[static_cast<size_t>(i + 1)];
        pin.target = standing[i] ? 1 : 0;
        pin.segments.push_back({PinX[i], PinY[i], 0.0f, 0.0f, 0.0f, 0});
    }

    float g = 0.0f;
    float xa = Lane::LeftGutter;
    float vxa = 0.0f;
    float speed = vy;
    if (vy > 0.0f && Finite(x0, y0, vx0, ax) && std::isfinite(vy) && y0 < Lane::DeckStart) {
        g = (Lane::DeckStart - y0) / vy;
        xa = x0 + g * (vx0 + 0.5f * ax * g);
        vxa = vx0 + ax * g;
        // The roll is a parabola in x. A ball that touches an edge on the way drops into that
        // gutter for good, even if the hook would have brought it back over the lane by the
        // deck: check the start, the turning point of the hook (when it lies on the lane) and the
        // arrival, in the order the ball passes them.
        float checks[3] = {x0, x0, xa};
        if (ax != 0.0f) {
            const float turn = -vx0 / ax;
            if (turn > 0.0f && turn < g)
                checks[1] = x0 + (vx0 + 0.5f * ax * turn) * turn;
        }
        for (float x : checks) {
            if (x >= Lane::Width || x <= 0.0f) {
                xa = x >= Lane::Width ? Lane::RightGutter : Lane::LeftGutter;
                vxa = 0.0f;
                break;
            }
        }
        if (!std::isfinite(g) || !std::isfinite(xa) || !std::isfinite(vxa)) {
            g = 0.0f;
            xa = Lane::LeftGutter;
            vxa = 0.0f;
        }
    } else {
        speed = 0.0f; // no usable throw: the ball lies in the left gutter at the deck front
    }
    arrivalX = xa;
    CBowlingElementStatus& ball = elements[0];
    ball.target = 1;
    ball.segments.push_back({xa, 0.0f, vxa, speed, 0.0f, 0});
    return g;
}

bool CCalculateSystemStatus::TestCollision(const MotionEvent& e, int32_t pin, Candidate& c) const {
    const bool isBall = e.body == 0;
    const float radius = static_cast<float>(pinRadius);
    const float contact = isBall ? radius + BallRadius : 2.0f * radius;
    const float xp = PinX[pin - 1];
    const float yp = PinY[pin - 1];
    const float x = e.x, y = e.y, vx = e.vx, vy = e.vy;

    const float s = Root(vx * vx + vy * vy);
    if (!(s > 0.0f))
        return false; // a body at rest strikes nothing

    // Miss distance of the pin's centre from the mover's line; grazing passes up to 10% inside
    // the contact distance leave the pin standing.
    const float d = std::fabs((x - xp) * vy - (y - yp) * vx) / s;
    if (!(d < 0.9f * contact))
        return false;

    // Which side of the line the pin lies on decides the sign of the impact angle.
    const float sideMover = (y * vx - x * vy) / s;
    const float sidePin = (yp * vx - xp * vy) / s;
    const uint16_t spread = trig.Acos(d / contact);
    const uint16_t theta = sideMover < sidePin ? static_cast<uint16_t>(0x4000 - spread)
                                               : static_cast<uint16_t>(0xC000 + spread);
    const uint16_t twice = static_cast<uint16_t>(2 * theta);
    const float c2 = trig.Cos(twice);
    const float s2 = trig.Sin(twice);

    float xc = 0.0f, yc = 0.0f;
    if (vx != 0.0f) {
        const float m = vy / vx;
        const float b = y - x * m;
        const float tau = trig.Sin(theta) / trig.Cos(theta);
        const double limit = isBall ? 0.00001 : 0.01;
        if (std::fabs(static_cast<double>(tau) * static_cast<double>(m) - 1.0) < limit) {
            xc = xp;
            yc = isBall ? yp - (radius + BallRadius) : m * xp + b;
        } else {
            const float kk = (tau + m) / (1.0f - tau * m);
            xc = (yp - kk * xp - b) / (m - kk);
            yc = m * xc + b;
        }
    } else {
        xc = x;
        yc = yp - contact * trig.Cos(theta);
    }
    if (!std::isfinite(xc) || !std::isfinite(yc))
        return false; // degenerate geometry: no contact rather than a NaN in the throw

    // Contacts behind the mover never happen.
    if ((yc - y) / vy < 0.0f)
        return false;
    if (isBall && vx != 0.0f && (xc - x) / vx < 0.0f)
        return false;

    float delta = 0.0f;
    if (vx != 0.0f) {
        const float dy = yc - y;
        const float dx = xc - x;
        delta = Root(dy * dy + dx * dx) / s;
    } else {
        delta = std::fabs(std::trunc(yc - y)) / s;
    }

    float mvx = 0.0f, mvy = 0.0f, pvx = 0.0f, pvy = 0.0f;
    if (isBall) {
        // Ball and pin weigh 20 : 3.
        const float keep = 10.0f - 1.5f * c2;
        mvx = keep * vx * (2.0f / 23.0f) + s2 * vy * (3.0f / 23.0f);
        mvy = keep * vy * (2.0f / 23.0f) - s2 * vx * (3.0f / 23.0f);
        pvx = ((1.0f + c2) * vx - s2 * vy) * (20.0f / 23.0f);
        pvy = ((1.0f + c2) * vy + s2 * vx) * (20.0f / 23.0f);
    } else if (vx != 0.0f) {
        const float keep = 2.85f - 1.5f * c2;
        mvx = keep * vx * (20.0f / 87.0f) + s2 * vy * (10.0f / 29.0f);
        mvy = keep * vy * (20.0f / 87.0f) - s2 * vx * (10.0f / 29.0f);
        pvx = ((1.0f + c2) * vx - s2 * vy) * (9.0f / 19.0f);
        pvy = ((1.0f + c2) * vy + s2 * vx) * (9.0f / 19.0f);
    } else {
        mvx = 0.0f;
        mvy = (2.0f - c2) * vy / 3.0f;
        pvx = -s2 * vy * (20.0f / 23.0f);
        pvy = (1.0f + c2) * vy * (20.0f / 23.0f);
    }

    c.pin = pin;
    c.pinVx = DropSmall(pvx);
    c.pinVy = pvy;
    c.time = e.t + delta;
    c.x = xc;
    c.y = yc;
    c.vx = DropSmall(mvx);
    c.vy = mvy;
    return std::isfinite(c.time) && Finite(c.pinVx, c.pinVy, c.vx, c.vy);
}

void CCalculateSystemStatus::Simulate() {
    if (BallArrivesOnDeck() && elements[0].segments.size() == 1) {
        // The ball's arrival segment becomes the first event; its motion is written back as the
        // event is processed.
        const MotionSegment first = elements[0].segments[0];
        elements[0].segments.clear();

        // At most 11 bodies each start moving once, plus one event per contact of a mover:
        // the list stays tiny, so a vector in insertion order (ties go to the older event) is
        // all the queue needed.
        std::vector<MotionEvent> events;
        events.reserve(24);
        events.push_back({0, first.x, first.y, first.vx, first.vy, 0.0f});
        Candidate candidates[10];
        while (!events.empty()) {
            size_t next = 0;
            for (size_t i = 1; i < events.size(); ++i) {
                if (events[i].t < events[next].t)
                    next = i;
            }
            const MotionEvent e = events[next];

            int32_t count = 0;
            for (int32_t pin = 1; pin <= 10; ++pin) {
                if (pin != e.body && elements[static_cast<size_t>(pin)].target != 0 &&
                    TestCollision(e, pin, candidates[count]))
                    ++count;
            }
            // Earliest contact first; a pin that has already been struck (its motion is waiting
            // in the list) is not struck again, and the next contact is tried instead.
            bool dropped[10] = {};
            const Candidate* chosen = nullptr;
            while (chosen == nullptr) {
                int32_t best = -1;
                for (int32_t i = 0; i < count; ++i) {
                    if (!dropped[i] && (best < 0 || candidates[i].time < candidates[best].time))
                        best = i;
                }
                if (best < 0)
                    break;
                bool waiting = false;
                for (const MotionEvent& other : events)
                    waiting = waiting || other.body == candidates[best].pin;
                if (waiting)
                    dropped[best] = true;
                else
                    chosen = &candidates[best];
            }
            if (chosen != nullptr) {
                const LanePoint spot = PinSpot(chosen->pin);
                events.push_back(
                    {chosen->pin, spot.x, spot.y, chosen->pinVx, chosen->pinVy, chosen->time});
                events.push_back(
                    {e.body, chosen->x, chosen->y, chosen->vx, chosen->vy, chosen->time});
            }
            CBowlingElementStatus& body = elements[static_cast<size_t>(e.body)];
            body.segments.push_back({e.x, e.y, e.vx, e.vy, e.t, 0});
            body.target = 0; // a body that has moved is never struck again
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(next));
        }
    }
    for (int32_t pin = 1; pin <= 10; ++pin) {
        for (MotionSegment& s : elements[static_cast<size_t>(pin)].segments)
            s.fallDirection = FallDirection(s.vx, s.vy);
    }
    RewindCursors();
}

int32_t CCalculateSystemStatus::FallDirection(float vx, float vy) {
    if (vx == 0.0f)
        return 1;
    const double q = static_cast<double>(vy) / static_cast<double>(vx);
    // The band limits themselves go to the steeper band; a purely sideways motion (q = 0)
    // falls to the side it moves to.
    if (q <= -2.7 || q >= 2.7)
        return 1;
    if (q <= -0.26)
        return vy > 0.0f ? 2 : 5;
    if (q < 0.0)
        return vy > 0.0f ? 4 : 5;
    if (q >= 0.26)
        return vy > 0.0f ? 3 : 4;
    if (q > 0.0)
        return vy > 0.0f ? 5 : 4;
    return vx > 0.0f ? 5 : 4;
}

LanePoint CCalculateSystemStatus::PositionAt(int32_t body, float t) {
    if (body < 0 || body >= BodyCount)
        return {};
    CBowlingElementStatus& e = elements[static_cast<size_t>(body)];
    if (e.segments.empty())
        return {};
    const MotionSegment& s = e.segments[static_cast<size_t>(e.cursor)];
    const LanePoint p{s.x + s.vx * (t - s.t0), s.y + s.vy * (t - s.t0)};
    const size_t following = static_cast<size_t>(e.cursor) + 1;
    if (following < e.segments.size() && e.segments[following].t0 <= t)
        ++e.cursor;
    return p;
}

LanePoint CCalculateSystemStatus::BallOnDeck(ThrowParams& params, float t, float g) {
    LanePoint p = PositionAt(0, t - g);
    p.y += Lane::DeckStart;
    ApplyGutter(params, p.x);
    return p;
}

void CCalculateSystemStatus::RewindCursors() {
    for (CBowlingElementStatus& e : elements)
        e.cursor = 0;
}

int32_t CCalculateSystemStatus::KnockedDownCount() const {
    int32_t down = 0;
    for (int32_t pin = 1; pin <= 10; ++pin)
        down += elements[static_cast<size_t>(pin)].target == 0 ? 1 : 0;
    return down;
}

void CCalculateSystemStatus::StandingPins(bool standing[10]) const {
    for (int32_t i = 0; i < 10; ++i)
        standing[i] = elements[static_cast<size_t>(i + 1)].target != 0;
}
