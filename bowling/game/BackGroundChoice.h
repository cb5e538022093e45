#pragma once

// BackGroundChoice is a game's options screen: pin size and lane before the first ball.

#include "bowling/widgets/MenuElement.h"
#include "bowling/widgets/Screen.h"

class BowlingServices;
class BwlGame;

// The options screen of a game: pin size and lane, Start and Exit. While a two-device game
// shows a message (states 1 and 2) the lists give way to it.
class BackGroundChoice : public State {
public:
    static constexpr int32_t ListsShown = 0;
    static constexpr int32_t ConnectionClosed = 1;
    static constexpr int32_t GameStarted = 2;
    // A two-device game that was under way ended because the link broke.
    static constexpr int32_t LinkLost = 3;

    BackGroundChoice(BwlGame& game, BowlingServices& services) : game(game), services(services) {}

    // Builds the lists from the text table (once, after it is loaded).
    void Build();
    // Before the screen is shown: Start shown or hidden, lists shown, the settings' lane and pin
    // size selected.
    void Prepare(bool showStart);
    // Selects the settings' lane and pin size in the lists (a peer's choice arrived).
    void SelectSettings();
    // Shows a message instead of the lists; Start is hidden and Exit shown.
    void SetMessageState(int32_t state);

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "BackGroundChoice"; }
    void Controls(std::vector<ControlView>& out) const override;
    // Escape: as Exit.
    bool BackOut() override;

    [[nodiscard]] int32_t MessageState() const { return messageState; }
    [[nodiscard]] const MenuElement& PinSizeList() const { return pinSizeList; }
    [[nodiscard]] const MenuElement& LaneList() const { return laneList; }
    [[nodiscard]] const MenuElement& ButtonList() const { return buttonList; }

private:
    BwlGame& game;
    BowlingServices& services;
    MenuElement buttonList;
    MenuElement pinSizeList;
    MenuElement laneList;
    int32_t messageState = ListsShown;
};
