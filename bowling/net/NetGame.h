#pragma once

#include <array>
#include <cstdint>

// The two-device game as its protocol handler sees it. The handler calls these on the game's
// thread from PollGame, once per received packet, after it has checked the peer's values: a
// value outside its range never reaches the game. The calls that answer true or false say
// whether the game carried the command out: only then does the client echo it, so the peer
// never believes in something that did not happen here (a command can be out of place, such as
// a lane choice in the middle of a game, or a throw out of turn).
class NetGame {
public:
    virtual ~NetGame() = default;

    // The transport went idle during a game: the peer left or the link broke.
    virtual void ConnectionLost() = 0;
    // Creates the players: playerCount of them (2), this device playing localIndex.
    virtual bool InitGame(int32_t playerCount, int32_t localIndex) = 0;
    // The host started the game (the client applies it; the host never receives it).
    virtual bool PeerStartedGame() = 0;
    // The host chose the pin size (7 or 8) or the lane (0 to 3).
    virtual bool PeerChosePinSize(int32_t pinSize) = 0;
    virtual bool PeerChoseLane(int32_t lane) = 0;
    // The peer ended the game.
    virtual void PeerEndedGame() = 0;
    // Replays the peer's throw: x0, y0, vx0, vy, ax, bit for bit as the peer threw it.
    virtual bool PeerThrew(const std::array<float, 5>& values) = 0;
    // The peer has finished playing back the last throw and is ready for the next turn.
    virtual void PeerReady() = 0;
    // Goes on to this device's next turn (prepares the throw input).
    virtual void GoToNextTurn() = 0;

    // What a new game shares: both devices seed their random choices (the lamp's messages) with
    // the host's seed, and the client takes the host's pin setting.
    virtual void SeedRandom(uint16_t seed) = 0;
    [[nodiscard]] virtual int32_t PinSetting() const = 0;
    virtual void StorePinSetting(int32_t pinSize) = 0;
    // Milliseconds of the program's clock; the host's seed is taken from it.
    [[nodiscard]] virtual uint32_t TickCount() const = 0;
};
