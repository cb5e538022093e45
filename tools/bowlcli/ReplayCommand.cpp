/*
 * Plays back a saved bowling game: it reads the file, decodes it, builds the trig tables and hands
 * both to a ReplayRun. It prints a header, one line per ball with the pins standing before and
 * after, and then each player's score sheet. Whether the replayed totals match the stored ones is
 * checked only after everything is printed, so a mismatching file still shows its full output
 * before failing.
 */
#include "bowling/sim/Replay.h"
#include "bowling/sim/TrigTables.h"
#include "engine/core/String.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <string>

namespace {

using Tool::Args;

// Any value outside the three kinds prints "?".
const char* KindName(Replay::Kind kind) {
    switch (kind) {
    case Replay::Kind::OnePlayer:
        return "one-player";
    case Replay::Kind::HotSeat:
        return "hot-seat";
    case Replay::Kind::Linked:
        return "linked";
    }
    return "?";
}

// One character per pin, pin 1 first: '1' when standing, '0' when down.
std::string Mask(const std::array<bool, 10>& pins) {
    std::string mask;
    for (bool up : pins)
        mask += up ? '1' : '0';
    return mask;
}

int RunReplay(Args args) {
    if (args.size() != 1)
        return Tool::Fail("replay needs FILE");
    std::vector<uint8_t> bytes;
    if (!Tool::ReadHostFile(args[0], bytes))
        return Tool::Fail("cannot read " + args[0]);
    Replay replay;
    std::string error;
    if (!DecodeReplay(bytes, replay, error))
        return Tool::Fail(args[0] + ": " + error);
    // The tables are generated and loaded before the run, since ReplayRun is built on them.
    TrigTables trig;
    if (!trig.Load(TrigTables::Generate()))
        return Tool::Fail("cannot build the trig tables");
    ReplayRun run(trig);
    // The result is held back until after printing; error is filled by Run when the totals do not
    // match.
    const bool same = run.Run(replay, error);

    std::printf("replay %s lane %d pin-size %d players %zu\n", KindName(replay.kind), replay.lane,
                replay.pinSize, replay.players.size());
    for (const ReplayBall& ball : run.Balls()) {
        int32_t down = 0;
        // Counts pins that stood before the ball and not after, so pins already down before it are
        // not counted again.
        for (size_t pin = 0; pin < 10; ++pin)
            down += ball.standingBefore[pin] && !ball.standingAfter[pin] ? 1 : 0;
        std::printf("ball player %d frame %d ball %d pins %s left %s down %d\n", ball.player + 1,
                    ball.frame, ball.ball, Mask(ball.standingBefore).c_str(),
                    Mask(ball.standingAfter).c_str(), down);
    }
    for (size_t p = 0; p < run.Scores().size(); ++p) {
        const CGameScore& score = run.Scores()[p];
        // The stored player name is passed through String to print it as UTF-8.
        std::printf("sheet %zu %s\n", p + 1,
                    String(replay.players[p].name.c_str()).ToUtf8().c_str());
        for (int32_t k = 1; k <= 10; ++k)
            std::printf("frame %d %d %d\n", k, score.FrameMark(k - 1), score.ShownScore(k));
        std::printf("total %d\n", score.ShownTotal());
    }
    if (!same)
        return Tool::Fail(args[0] + ": " + error);
    return 0;
}

const Tool::Command replayCommand{
    "replay", "FILE",
    "play back a saved game: every ball's pins before and after, then each player's sheet; fails "
    "on a damaged file or when the totals played back differ from the ones stored",
    RunReplay};

} // namespace
