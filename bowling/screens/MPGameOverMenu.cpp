/*
 * Ends a two-device game. It shows the player's own sheet, marked by MultiPlayer, the result line,
 * and for the joiner a line saying it waits for the host. Play again, child 0, is visible only to
 * the host once the other device has caught up. Its visibility is worked out again every frame,
 * and StylusUp checks the same condition before acting. Leave is handed to MultiPlayer.
 */
#include "bowling/screens/MPGameOverMenu.h"

#include "bowling/game/ScoreMenu.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextFormat.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/MultiPlayer.h"
#include "bowling/screens/ScreenServices.h"
#include "bowling/sim/Player.h"
#include "bowling/view/PackLayout.h"
#include "bowling/widgets/NoFixedRectButton.h"
#include "bowling/widgets/Painter.h"

namespace {

namespace Blocks = PackLayout::LinkedGameBlock;

// Ids start at 1; StylusUp tells the buttons apart by these ids.
enum ButtonId : int32_t {
    PlayAgainId = 1,
    LeaveId = 2,
};

} // namespace

void MPGameOverMenu::Prepare(bool isHost) {
    BowlingServices& services = game.Services();
    host = isHost;
    buttons.ClearChildren();
    buttons.font = &services.font;
    buttons.litFont = &services.selectedFont;
    buttons.AddChild(MakeButton(game.Services(), PlayAgainId, ImageTable::StartOff,
                                ImageTable::StartOn, 0, 267, Blocks::PlayAgain));
    buttons.AddChild(MakeButton(game.Services(), LeaveId, ImageTable::ExitOff, ImageTable::ExitOn,
                                155, 273, Blocks::Leave));
    UpdateButtons();
}

void MPGameOverMenu::UpdateButtons() {
    // Play again is the first child added by Prepare; the null check covers a frame before
    // Prepare.
    if (MenuElement* again = buttons.Child(0))
        again->visible = host && game.PeerCaughtUp();
}

std::u16string MPGameOverMenu::ResultText() const {
    const BowlingServices& services = game.Services();
    MultiPlayer& multi = game;
    const CPlayer* mine = multi.Player(multi.LocalIndex());
    // LocalIndex is 0 or 1, so 1 minus it is the other player.
    const CPlayer* theirs = multi.Player(1 - multi.LocalIndex());
    if (mine == nullptr || theirs == nullptr)
        return {};
    const int32_t own = mine->Score().Total(10);
    const int32_t other = theirs->Score().Total(10);
    // For example, 187 against 143 picks YouWin and fills it with {187, 143}; equal totals pick
    // Draw.
    const int32_t block = own > other   ? Blocks::YouWin
                          : own < other ? Blocks::YouLose
                                        : Blocks::Draw;
    // Returns empty text when either player is missing or the chosen block is absent.
    if (block >= services.texts->Count())
        return {};
    return FormatIntegers(services.texts->Text(block), {own, other}, 64);
}

void MPGameOverMenu::RenderFrame(Graphics::Surface16& surface) {
    BowlingServices& services = game.Services();
    // PeerCaughtUp can change while the screen is shown, so visibility is updated before each
    // draw.
    UpdateButtons();
    const ImageTable& images = *services.images;
    images.DrawImage(surface, ImageTable::MenuScreen, 0, 0, nullptr);
    images.DrawImage(surface, ImageTable::MenuPanel, 8, 73, nullptr);
    // Both sheets, with this player's marked.
    game.Scores().DrawSheet(surface);
    game.DrawOwnSheetMark(surface);
    const TextTable& texts = *services.texts;
    // All three outcomes are drawn at the YouWin block's position.
    if (Blocks::YouWin < texts.Count()) {
        const TextBlock& b = texts.Block(Blocks::YouWin);
        services.DrawString(surface, &services.font, b.a, b.b, ResultText());
    }
    if (!host && Blocks::WaitingForHost < texts.Count()) {
        const TextBlock& b = texts.Block(Blocks::WaitingForHost);
        services.DrawString(surface, &services.font, b.a, b.b, b.text);
    }
    buttons.DrawChildren(Painter(surface, game.Services()));
}

void MPGameOverMenu::StylusDown(int32_t px, int32_t py) {
    buttons.TouchDown(px, py);
}

void MPGameOverMenu::StylusUp(int32_t px, int32_t py) {
    if (!buttons.TouchUp(px, py))
        return;
    const MenuElement* button = buttons.SelectedItem();
    // Checked again, so that a hidden Play again button cannot start a game.
    if (button->id == PlayAgainId && host && game.PeerCaughtUp())
        game.PlayAgain();
    else if (button->id == LeaveId)
        game.Leave();
}

void MPGameOverMenu::Controls(std::vector<ControlView>& out) const {
    buttons.ChildViews(out);
}
