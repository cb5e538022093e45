/*
 * Collects a name for a score that made the high-score table and writes it into the settings.
 * StartEntry marks the score as held, TypeKey edits the name from the on-screen keyboard or
 * desktop keys, and Enter or Escape commits through CommitName. Leaving the form any other way,
 * except Back, stores the held score from OnLeave. StoreScore clears the held flag before
 * inserting, which keeps a later switch away from storing again. After a commit, a game over the
 * link returns to that game; otherwise the table for the current pin size is shown.
 */
#include "bowling/screens/EnterHighScoreForm.h"

#include "bowling/game/BwlGame.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/HighScoreViewer.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/ScreenServices.h"
#include "bowling/sim/Player.h"
#include "bowling/sim/Settings.h"
#include "bowling/widgets/Keyboard.h"
#include "bowling/widgets/NoFixedRectButton.h"
#include "bowling/widgets/Painter.h"

namespace {

// Id of the only button, which StylusUp compares with the selected item.
constexpr int32_t BackId = 0;
constexpr int32_t NameFieldBlock = 36;
// Read only when the text table has more blocks than this index; otherwise FallbackName is used.
constexpr int32_t DefaultNameBlock = 44;

} // namespace

// Clears the list first, so that calling Prepare again does not add a second Back button.
void EnterHighScoreForm::Prepare() {
    list.ClearChildren();
    list.font = &services.font;
    list.litFont = &services.selectedFont;
    list.SetTitleFromBlock(*services.texts, 41);
    list.AddChild(
        MakeButton(services, BackId, ImageTable::ExitOff, ImageTable::ExitOn, 155, 273, 5));
    list.Select(0);
    promptBlock = 39;
}

void EnterHighScoreForm::StartEntry() {
    Keyboard& keyboard = *services.keyboard;
    keyboard.x = 25;
    keyboard.y = 210;
    // Keys typed on an earlier visit must not reach this name.
    while (keyboard.TakeKey() != 0) {
    }
    name.clear();
    holdsScore = true;
}

// find_first_not_of returns npos when the text is empty or all spaces. For example, "   " gets the
// default name, while " Al" is kept with its leading space.
std::u16string EnterHighScoreForm::NameToStore(std::u16string_view typed, const TextTable& texts) {
    if (typed.find_first_not_of(u' ') != std::u16string_view::npos)
        return std::u16string(typed);
    return texts.Count() > DefaultNameBlock ? std::u16string(texts.Text(DefaultNameBlock))
                                            : std::u16string(FallbackName);
}

// A score of 0 is used when there is no current game or player. A name longer than MaxNameLength
// returns false without calling InsertHighScore.
bool EnterHighScoreForm::StoreScore() {
    // Cleared before the insert, so the OnLeave that follows the screen switch finds nothing held,
    // even when the insert fails.
    holdsScore = false;
    Settings& settings = *services.settings;
    BwlGame* game = services.currentGame;
    CPlayer* player = game != nullptr ? game->CurrentPlayer() : nullptr;
    const int32_t score = player != nullptr ? player->Score().Total(10) : 0;
    const std::u16string stored = NameToStore(name, *services.texts);
    return stored.size() <= HighScoreEntry::MaxNameLength &&
           settings.InsertHighScore(score, settings.pinSize, stored);
}

void EnterHighScoreForm::OnLeave() {
    // The result is ignored: nothing can be shown while the screen is being left.
    if (holdsScore)
        (void)StoreScore();
}

bool EnterHighScoreForm::BackOut() {
    // An empty name makes NameToStore use the default name.
    name.clear();
    CommitName();
    return true;
}

void EnterHighScoreForm::TypeKey(char16_t key) {
    switch (key) {
    // 0 is what Keyboard::TakeKey returns when no key is waiting.
    case 0:
        return;
    case 8:
        if (!name.empty())
            name.pop_back();
        return;
    case 13:
        CommitName();
        return;
    default:
        if (name.size() < HighScoreEntry::MaxNameLength)
            name.push_back(key);
        return;
    }
}

void EnterHighScoreForm::CommitName() {
    const Settings& settings = *services.settings;
    BwlGame* game = services.currentGame;
    // Stored before any switch, so OnLeave does not store the score again.
    const bool stored = StoreScore();
    if (game != nullptr && game->IsNetworkGame()) {
        // After a game over the link the name goes in and the end of that game shows again:
        // the other player may want another.
        services.screens.SwitchTo(game);
        return;
    }
    // Only a score that went into the table ends the current game before the table is shown.
    if (stored && game != nullptr)
        game->QuitToMenu();
    services.highScoreViewer->ShowTable(settings.pinSize);
    services.screens.SwitchTo(services.highScoreViewer.get());
}

void EnterHighScoreForm::RenderFrame(Graphics::Surface16& surface) {
    const ImageTable& images = *services.images;
    images.DrawImage(surface, ImageTable::MenuScreen, 0, 0, nullptr);
    images.DrawImage(surface, ImageTable::MenuPanel, 8, 73, nullptr);
    const TextBlock& prompt = services.texts->Block(promptBlock);
    services.DrawString(surface, &services.smallFont, prompt.a, prompt.b, prompt.text);
    list.DrawTitle(Painter(surface, services));
    list.DrawChildren(Painter(surface, services));
    services.keyboard->RenderFrame(Painter(surface, services));
    const TextBlock& field = services.texts->Block(NameFieldBlock);
    (void)surface.DrawRect(field.a, field.b, field.c, field.d, 0xFFFFFFFF);
    services.DrawString(surface, &services.font, field.a + 2, field.b, name);
}

void EnterHighScoreForm::StylusDown(int32_t px, int32_t py) {
    // Both the list and the keyboard see every touch; StylusUp decides which one acts.
    list.TouchDown(px, py);
    services.keyboard->StylusDown(px, py);
}

void EnterHighScoreForm::StylusUp(int32_t px, int32_t py) {
    Keyboard& keyboard = *services.keyboard;
    // The keyboard handles the release first, so a typed Enter can leave the screen before the
    // Back button is checked.
    keyboard.StylusUp(px, py);
    const char16_t key = keyboard.TakeKey();
    if (key != 0) {
        TypeKey(key);
        // Enter may have switched to the high-score table; this touch is then used up.
        if (services.screens.Current() != this) {
            (void)list.TouchUp(px, py);
            return;
        }
    }
    // The Back release still reaches the list after a typed key, as long as the form is still
    // current.
    if (list.TouchUp(px, py) && list.SelectedItem()->id == BackId) {
        // Back is the one way out that gives the score up.
        holdsScore = false;
        services.screens.SwitchTo(services.mainMenu.get());
    }
}
