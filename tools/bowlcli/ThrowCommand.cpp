/*
 * Simulates one bowling throw from the command line: it checks four finite numbers for the ball's
 * start and motion, takes an optional pin size of 7 or 8 and a mask of standing pins, then runs
 * the pin simulation on generated trig tables. It prints the number of pins down and, for every
 * body, each motion segment with floats written to round-trip exactly.
 */
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/TrigTables.h"
#include "engine/core/NumberText.h"
#include "tools/common/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Tool::Args;

// Prints one float so that it reads back to the same bits.
void PrintFloat(float v) {
    // Nine significant digits are enough for any float to read back to the same value.
    std::printf("%.9g", static_cast<double>(v));
}

int RunThrow(Args args) {
    // Both options are listed as taking a value, so their values are skipped and not counted among
    // the four numbers.
    const std::vector<std::string> pos = Tool::Positional(args, {"--pin-size", "--standing"});
    if (pos.size() != 4)
        return Tool::Fail("throw needs X0 VX0 VY AX");
    float x0 = 0, vx0 = 0, vy = 0, ax = 0;
    if (!ParseFiniteFloat(pos[0], x0) || !ParseFiniteFloat(pos[1], vx0) ||
        !ParseFiniteFloat(pos[2], vy) || !ParseFiniteFloat(pos[3], ax))
        return Tool::Fail("X0 VX0 VY AX must be finite numbers");
    // Zero and negative speeds are refused.
    if (!(vy > 0.0f))
        return Tool::Fail("VY must be above 0 (the ball rolls towards the pins)");

    // Defaults to 8; ParseInt also accepts hexadecimal, so "0x7" is taken as 7.
    long long pinSize = 8;
    std::string text;
    if (Tool::Option(args, "--pin-size", text) &&
        (!Tool::ParseInt(text, pinSize) || (pinSize != 7 && pinSize != 8)))
        return Tool::Fail("--pin-size must be 7 or 8");
    // All ten pins stand unless --standing says otherwise.
    bool standing[10];
    for (bool& s : standing)
        s = true;
    if (Tool::Option(args, "--standing", text)) {
        if (text.size() != 10 || text.find_first_not_of("01") != std::string::npos)
            return Tool::Fail("--standing must be ten 0/1 characters for pins 1-10");
        for (size_t i = 0; i < 10; ++i)
            standing[i] = text[i] == '1';
    }

    TrigTables trig;
    if (!trig.Load(TrigTables::Generate()))
        return Tool::Fail("cannot build the trig tables");
    CCalculateSystemStatus sim(trig);
    sim.SetPinRadius(static_cast<int32_t>(pinSize));
    // The throw always starts at y = 0.
    sim.PrepareThrow(x0, 0.0f, vx0, vy, ax, standing);
    // Simulate runs only when the ball reaches the deck; otherwise the counts and segments printed
    // are those left by PrepareThrow.
    if (sim.BallArrivesOnDeck())
        sim.Simulate();

    std::printf("down %d\n", sim.KnockedDownCount());
    // One "body" header, then one line per segment: x, y, vx, vy, t0 and the fall direction.
    for (int32_t body = 0; body < CCalculateSystemStatus::BodyCount; ++body) {
        std::printf("body %d\n", body);
        const CBowlingElementStatus& e = sim.Element(body);
        for (int32_t i = 0; i < e.SegmentCount(); ++i) {
            const MotionSegment& s = e.Segment(i);
            PrintFloat(s.x);
            std::putchar(' ');
            PrintFloat(s.y);
            std::putchar(' ');
            PrintFloat(s.vx);
            std::putchar(' ');
            PrintFloat(s.vy);
            std::putchar(' ');
            PrintFloat(s.t0);
            std::printf(" %d\n", s.fallDirection);
        }
    }
    return 0;
}

const Tool::Command throwCommand{
    "throw", "X0 VX0 VY AX [--pin-size 8|7] [--standing MASK]",
    "simulate a throw from y0 = 0; prints the pins down and every body's motion segments",
    RunThrow};

} // namespace
