#pragma once

// MPGameOverMenu is the end of a two-device game: the result, Play again and Leave.

#include "bowling/widgets/MenuElement.h"
#include "bowling/widgets/Screen.h"

#include <string>

class MultiPlayer;

// The end of a two-device game, the same on both devices: both players' sheets, who won, and
// two buttons. The host's "Play again" starts a new game on both (shown once the other device
// has played every ball back); the joiner waits for it. "Leave" takes this player to the menu
// and tells the other that they left.
class MPGameOverMenu final : public State {
public:
    explicit MPGameOverMenu(MultiPlayer& game) : game(game) {}

    // Buttons and texts from the text table, for the host or the joiner.
    void Prepare(bool host);
    // The winner's line: "You win 187 to 143", "You lose 143 to 187", "A draw at 150".
    [[nodiscard]] std::u16string ResultText() const;

    void RenderFrame(Graphics::Surface16& surface) override;
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    [[nodiscard]] const char* ScreenName() const override { return "MPGameOverMenu"; }
    void Controls(std::vector<ControlView>& out) const override;

private:
    // Play again is offered only while it can be carried out on both devices.
    void UpdateButtons();

    MultiPlayer& game;
    MenuElement buttons;
    bool host = false;
};
