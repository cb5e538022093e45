#pragma once

#include "bowling/sim/GameScore.h"
#include "bowling/sim/Lane.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TrigTables;

// A finished game as its list of throws. The collision simulation computes the same pins from the
// same five floats on every build, so the throws (with the lane, the pin size and who threw
// each ball) are the whole game: playing them back gives every frame and every sheet again.
//
// The file, little-endian:
//   0   4  "TRPL"
//   4   2  format version (1)
//   6   1  kind: 0 one player, 1 players taking turns at one computer, 2 a game over the link
//   7   1  lane (0-3)
//   8   1  pin size (7 or 8)
//   9   1  player count P (1-4)
//  10   8  when the game ended, seconds since 1970 (UTC)
//  18      P players: a name length N (0-9) in UTF-16 units, N units, the final total (int32)
//          the throw count T (uint16), then T throws of 21 bytes: the player (uint8) and the
//          release as five float32 values bit for bit: x0, y0, vx0, vy, ax
// Nothing may follow the last throw.
struct Replay {
    static constexpr uint16_t FormatVersion = 1;
    static constexpr int32_t MaxPlayers = 4;
    static constexpr size_t MaxNameLength = 9;
    static constexpr int32_t LaneCount = 4;
    // Twelve balls is a perfect game, so four players never need more than 4 x 21.
    static constexpr size_t MaxThrows = MaxPlayers * 21;

    enum class Kind : uint8_t {
        OnePlayer = 0,
        HotSeat = 1,
        Linked = 2
    };

    struct Player {
        std::u16string name;
        int32_t total = 0; // as the game showed it at its end
    };
    struct Throw {
        int32_t player = 0;
        ThrowParams release;
    };

    Kind kind = Kind::OnePlayer;
    int32_t lane = 0;
    int32_t pinSize = 8;
    int64_t endedAt = 0;
    std::vector<Player> players;
    std::vector<Throw> throws;
};

[[nodiscard]] std::vector<uint8_t> EncodeReplay(const Replay& replay);
// False, with a line saying what is wrong, for a file this version cannot play back: a short or
// overlong file, another format, a value out of range, a throw the game could not have made.
[[nodiscard]] bool DecodeReplay(std::span<const uint8_t> bytes, Replay& out, std::string& error);

// One ball of a replay played back.
struct ReplayBall {
    int32_t player = 0;
    int32_t frame = 1; // as the sheet counts them: frame 11 holds the tenth frame's bonus balls
    int32_t ball = 1;
    std::array<bool, 10> standingBefore{}; // the pins the ball found
    std::array<bool, 10> standingAfter{};  // the pins still up when it had passed
};

// Plays a replay's throws through the simulation and the scoring, as the game did: a frame's
// second ball finds what its first left standing, every other ball a full rack.
class ReplayRun {
public:
    explicit ReplayRun(const TrigTables& trig) : trig(trig) {}

    // False, with a line, when a throw comes after its player's game was over or the totals
    // computed differ from the ones stored (a file from a build whose simulation differs).
    bool Run(const Replay& replay, std::string& error);

    [[nodiscard]] const std::vector<ReplayBall>& Balls() const { return balls; }
    [[nodiscard]] const std::vector<CGameScore>& Scores() const { return scores; }

private:
    const TrigTables& trig;
    std::vector<ReplayBall> balls;
    std::vector<CGameScore> scores;
};
