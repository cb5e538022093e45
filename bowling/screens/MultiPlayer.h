#pragma once

#include "bowling/game/LaneGame.h"
#include "bowling/net/NetGame.h"
#include "bowling/screens/MPGameOverMenu.h"
#include "bowling/sim/Player.h"

#include <optional>
#include <vector>

class NetGameHandler;
class ScreenServices;

// The two-device game over the link. Each device plays one of the players and replays the
// other's throws from the parameters the peer sends, so both compute the same pins. The host
// chooses pin size and lane and starts the game; turns pass after a complete frame, and a
// player in the tenth frame keeps the turn until done. When both have bowled their last ball
// both devices show the end of the game, where the host may start another over the same link.
// The protocol handler in the screen services carries the messages; this game is the NetGame it
// calls, and answers whether it carried each command out.
class MultiPlayer final : public LaneGame, public NetGame {
public:
    // End-of-game flags: the peer ended the game, or the link is gone.
    static constexpr int32_t PeerEnded = 0;
    static constexpr int32_t LinkClosed = 1;

    explicit MultiPlayer(ScreenServices& services);

    [[nodiscard]] CPlayer* CurrentPlayer() override { return Player(current); }
    [[nodiscard]] CPlayer* PlayerAt(int32_t index) override { return Player(index); }
    [[nodiscard]] int32_t PlayerCount() const override {
        return static_cast<int32_t>(players.size());
    }
    // Opens the options screen for the handler in the screen services: the host sets up a game for
    // two and passes its lane and pin size; the client waits for the host's Start.
    void Enter() override;
    void SetPinSize(int32_t pinSize) override;
    void SetLane(int32_t value) override;
    void StartGame() override;
    void ProceedToNextThrow() override;
    // Leaves the game: the peer is told that this player left, then the link closes.
    void QuitToMenu() override;
    [[nodiscard]] bool IsGameOver() const override;
    [[nodiscard]] bool IsNetworkGame() const override { return true; }
    [[nodiscard]] bool CanThrow() const override;
    // This device's throw: sent to the peer and played back; no further throw until the peer
    // reports that it has played it back too.
    void Throw(const ThrowParams& params) override;

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusUp(int32_t x, int32_t y) override;
    [[nodiscard]] const char* ScreenName() const override { return "MultiPlayer"; }

    // What the protocol handler calls.
    void ConnectionLost() override { EndGame(LinkClosed); }
    bool InitGame(int32_t playerCount, int32_t localIndex) override;
    bool PeerStartedGame() override;
    bool PeerChosePinSize(int32_t pinSize) override;
    bool PeerChoseLane(int32_t lane) override;
    void PeerEndedGame() override { EndGame(PeerEnded); }
    bool PeerThrew(const std::array<float, 5>& values) override;
    void PeerReady() override { throwInProgress = false; }
    void GoToNextTurn() override;
    void SeedRandom(uint16_t seed) override;
    [[nodiscard]] int32_t PinSetting() const override;
    void StorePinSetting(int32_t pinSize) override;
    [[nodiscard]] uint32_t TickCount() const override;

    // The end of the game: PeerEnded (the other player left) takes this one to the connection
    // screen with that message; LinkClosed closes the connection and shows on the options screen
    // that the link was lost (during a game) or that the other player has left (before one).
    void EndGame(int32_t flag);
    // The end screen's buttons: the host starts a new game on both devices; Leave tells the peer
    // and returns to the main menu.
    void PlayAgain();
    void Leave();

    // The link's news while another screen (the name entry) covers the game.
    void PollInBackground();
    // The peer has played back every ball of this game (it said so after each one).
    [[nodiscard]] bool PeerCaughtUp() const;
    // The mark beside this player's row on the sheet.
    void DrawOwnSheetMark(Graphics::Surface16& surface) const;

    [[nodiscard]] CPlayer* Player(int32_t i) {
        return i >= 0 && i < PlayerCount() ? &players[static_cast<size_t>(i)] : nullptr;
    }
    [[nodiscard]] int32_t CurrentIndex() const { return current; }
    [[nodiscard]] int32_t LocalIndex() const { return local; }
    [[nodiscard]] bool IsRunning() const { return running; }
    [[nodiscard]] bool ThrowInProgress() const { return throwInProgress; }
    [[nodiscard]] bool HasPendingPeerThrow() const { return pendingPeerThrow.has_value(); }
    [[nodiscard]] bool ShowsEnd() const { return subScreen == &gameOver; }
    [[nodiscard]] MPGameOverMenu& GameOverScreen() { return gameOver; }

protected:
    void PassTurn() override;
    bool FinalScoreMadeTable(int32_t score) override;

private:
    [[nodiscard]] NetGameHandler* Handler() const;
    // Both players are done: the end screen, after the name entry when this player's score
    // makes the table.
    void ShowEnd();
    void PollLink();

    ScreenServices& screenServices;
    bool running = false;
    bool throwInProgress = false;
    std::vector<CPlayer> players;
    int32_t current = 0;
    int32_t local = 0;
    uint32_t frameCounter = 0;
    // A throw of the peer that arrived while this device was still playing back the previous
    // one; it starts when this device reaches its next turn.
    std::optional<ThrowParams> pendingPeerThrow;
    // Balls scored on this device in this game, and the peer's ready messages before it began:
    // the peer has played back every ball once it has sent as many more.
    int32_t ballsScored = 0;
    int32_t readyBase = 0;
    // This player's final score makes the table and waits for a name.
    bool nameDue = false;
    MPGameOverMenu gameOver{*this};
};
