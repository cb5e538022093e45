/*
 * Writes a finished game as bytes, reads it back with range checks, and replays it through the
 * collision model to confirm the stored totals. EncodeReplay and DecodeReplay share one field
 * order: magic, format version, kind, lane, pin size, player count and end time, then each
 * player's name and total, then each throw's player and release parameters. ReplayRun::Run feeds
 * the throws in list order into one CCalculateSystemStatus and passes the pins down to that
 * player's CGameScore. For each ball it records the pins standing before and after.
 */
#include "bowling/sim/Replay.h"

#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/ThrowLimits.h"
#include "engine/core/Bytes.h"

#include <algorithm>

namespace {

// Every replay starts with these four bytes; DecodeReplay rejects a file that starts with anything
// else.
constexpr std::array<uint8_t, 4> Magic = {'T', 'R', 'P', 'L'};

} // namespace

std::vector<uint8_t> EncodeReplay(const Replay& replay) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(Magic.data(), Magic.size());
    out.U16(Replay::FormatVersion);
    out.U8(static_cast<uint8_t>(replay.kind));
    out.U8(static_cast<uint8_t>(replay.lane));
    out.U8(static_cast<uint8_t>(replay.pinSize));
    out.U8(static_cast<uint8_t>(replay.players.size()));
    out.I64(replay.endedAt);
    for (const Replay::Player& player : replay.players) {
        // Longer names are cut to MaxNameLength units, the limit that DecodeReplay enforces.
        const size_t length = std::min(player.name.size(), Replay::MaxNameLength);
        out.U8(static_cast<uint8_t>(length));
        for (size_t i = 0; i < length; ++i)
            out.U16(static_cast<uint16_t>(player.name[i]));
        out.I32(player.total);
    }
    // The throw count is written in 16 bits, and DecodeReplay refuses any count above MaxThrows.
    out.U16(static_cast<uint16_t>(replay.throws.size()));
    for (const Replay::Throw& t : replay.throws) {
        out.U8(static_cast<uint8_t>(t.player));
        out.F32(t.release.x0);
        out.F32(t.release.y0);
        out.F32(t.release.vx0);
        out.F32(t.release.vy);
        out.F32(t.release.ax);
    }
    return bytes;
}

bool DecodeReplay(std::span<const uint8_t> bytes, Replay& out, std::string& error) {
    ByteReader in(bytes);
    std::array<uint8_t, 4> magic{};
    if (!in.Bytes(magic.data(), magic.size()) || magic != Magic) {
        error = "not a replay file";
        return false;
    }
    const uint16_t version = in.U16();
    // If the file is cut inside the version, this check is skipped and the header's !in.Ok() check
    // below reports it.
    if (in.Ok() && version != Replay::FormatVersion) {
        error = "replay format " + std::to_string(version) + " is not one this version plays";
        return false;
    }
    // The fields are read into a local Replay, so out changes only when the whole file is
    // accepted.
    Replay replay;
    const uint8_t kind = in.U8();
    replay.lane = in.U8();
    replay.pinSize = in.U8();
    const uint8_t playerCount = in.U8();
    replay.endedAt = in.I64();
    if (!in.Ok()) {
        error = "the replay file ends inside its header";
        return false;
    }
    // The pin size must be 7 or 8, and there must be between one and MaxPlayers players.
    if (kind > static_cast<uint8_t>(Replay::Kind::Linked) || replay.lane >= Replay::LaneCount ||
        (replay.pinSize != 7 && replay.pinSize != 8) || playerCount < 1 ||
        playerCount > Replay::MaxPlayers) {
        error = "the replay's header holds a value out of range";
        return false;
    }
    replay.kind = static_cast<Replay::Kind>(kind);
    for (uint8_t p = 0; p < playerCount; ++p) {
        Replay::Player player;
        const uint8_t length = in.U8();
        if (length > Replay::MaxNameLength) {
            error = "a player's name in the replay is too long";
            return false;
        }
        for (uint8_t i = 0; i < length; ++i)
            player.name.push_back(static_cast<char16_t>(in.U16()));
        player.total = in.I32();
        replay.players.push_back(std::move(player));
    }
    const uint16_t throwCount = in.U16();
    // A count above MaxThrows is refused before any throw is read.
    if (in.Ok() && throwCount > Replay::MaxThrows) {
        error = "the replay holds more throws than a game can have";
        return false;
    }
    for (uint16_t i = 0; i < throwCount && in.Ok(); ++i) {
        Replay::Throw t;
        t.player = in.U8();
        t.release.x0 = in.F32();
        t.release.y0 = in.F32();
        t.release.vx0 = in.F32();
        t.release.vy = in.F32();
        t.release.ax = in.F32();
        // A failed read ends the loop; the cut-short error below reports it before any range check
        // runs on partial values.
        if (!in.Ok())
            break;
        // Each throw must name a player from the header and pass ThrowLimits::IsPlayableThrow.
        if (t.player >= playerCount || !ThrowLimits::IsPlayableThrow(t.release)) {
            error = "throw " + std::to_string(i + 1) + " of the replay is not one the game makes";
            return false;
        }
        replay.throws.push_back(t);
    }
    if (!in.Ok()) {
        error = "the replay file is cut short";
        return false;
    }
    // Trailing bytes reject the file even when everything before them was parsed.
    if (in.Remaining() != 0) {
        error = "the replay file has bytes after its last throw";
        return false;
    }
    out = std::move(replay);
    return true;
}

bool ReplayRun::Run(const Replay& replay, std::string& error) {
    balls.clear();
    // Creates one fresh score per player, in the header's player order.
    scores.assign(replay.players.size(), CGameScore());
    // A single simulation serves every throw, and its target flags carry the pins left by one
    // throw into the next.
    CCalculateSystemStatus sim(trig);
    sim.SetPinRadius(replay.pinSize);
    for (const Replay::Throw& t : replay.throws) {
        if (t.player < 0 || static_cast<size_t>(t.player) >= scores.size()) {
            error = "a throw names a player the replay does not have";
            return false;
        }
        CGameScore& score = scores[static_cast<size_t>(t.player)];
        if (score.IsGameOver()) {
            error = "a throw comes after its player's game was over";
            return false;
        }
        ReplayBall ball;
        ball.player = t.player;
        ball.frame = score.Current();
        ball.ball = score.IsSecondBall() ? 2 : 1;
        bool standing[10];
        // As on the lane: a frame's second ball finds what the first one left, any other ball a
        // full rack.
        if (score.IsSecondBall()) {
            // Reads the flags left by the previous throw in sim, so this relies on that throw
            // being this frame's first ball.
            sim.StandingPins(standing);
        } else {
            for (bool& pin : standing)
                pin = true;
        }
        std::copy(std::begin(standing), std::end(standing), ball.standingBefore.begin());
        ThrowParams release = t.release;
        (void)sim.PrepareThrow(release, standing);
        // A ball that arrives in a gutter moves no pins, so the flags stay as PrepareThrow set
        // them from standing.
        if (sim.BallArrivesOnDeck())
            sim.Simulate();
        bool after[10];
        sim.StandingPins(after);
        std::copy(std::begin(after), std::end(after), ball.standingAfter.begin());
        (void)score.AddThrow(sim.KnockedDownCount());
        balls.push_back(ball);
    }
    for (size_t p = 0; p < scores.size(); ++p) {
        // Any difference between the recomputed total and the stored one rejects the replay; they
        // match only when every throw plays back exactly as it was recorded.
        if (scores[p].ShownTotal() != replay.players[p].total) {
            error = "player " + std::to_string(p + 1) + "'s total played back is " +
                    std::to_string(scores[p].ShownTotal()) + ", the replay says " +
                    std::to_string(replay.players[p].total);
            return false;
        }
    }
    return true;
}
