/*
 * Drives the game's screens directly through the context returned by GameContext::Get() over a
 * fixture pack, with no application or window. A tap is a StylusDown and StylusUp pair sent to
 * whichever screen is current at the touch. Screen changes are read back by name. Drawn texts are
 * read back by rendering the current screen once to an offscreen 240 x 320 surface while the
 * context records each text. Before each test the fixture sets up the context, loads the menu
 * pictures and prepares the screens, and it tears the context down afterwards, so state held there
 * does not carry from one test to the next.
 */
#include "bowling/app/GameContext.h"
#include "bowling/game/InitParamChoice.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/screens/EnterHighScoreForm.h"
#include "bowling/screens/HelpViewer.h"
#include "bowling/screens/HighScoreViewer.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/SingleGame.h"
#include "bowling/sim/Settings.h"
#include "bowling/widgets/Keyboard.h"
#include "bowling/widgets/ProgressMenuElement.h"
#include "platform/Sound.h"
#include "tests/bowling/app/BowlingPack.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace TestSupport;

// The screens over a fixture pack, without an application: the context is built and torn down
// around every test.
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        BowlingPack::Write(folder.Path());
        std::string failure, note;
        // The failure text from Initialise is streamed into the assertion, so a broken fixture
        // says why it failed.
        ASSERT_TRUE(context.Initialise(String::FromUtf8(folder.Path().string()), nullptr, sound,
                                       failure, note))
            << failure;
        ASSERT_TRUE(context.images->LoadMenuGroup());
        context.PrepareScreens();
    }
    // The context outlives each test because it comes from GameContext::Get(), so it is torn down
    // here; the returned value is not checked.
    void TearDown() override { (void)context.TearDown(false); }

    // Down and up at one point on the screen that was current at the touch.
    void Tap(int32_t x, int32_t y) {
        State* screen = context.screens.Current();
        screen->StylusDown(x, y);
        screen->StylusUp(x, y);
    }
    [[nodiscard]] std::string Current() const { return context.screens.Current()->ScreenName(); }
    // The texts the current screen draws.
    std::vector<std::u16string> Drawn() {
        // The record is cleared just before the one RenderFrame, so the result holds only this
        // frame's texts and none from earlier draws.
        Graphics::Surface16 surface;
        EXPECT_EQ(surface.Create(240, 320, false), Graphics::SurfaceResult::Ok);
        context.ClearDrawnTexts();
        context.screens.Current()->RenderFrame(surface);
        return context.DrawnTexts();
    }
    // The loop always adds 21 throws, the most a ten-frame game can take, and discards the results
    // of throws made after the game is over: twelve tens make 300 and twenty zeros make 0. EndGame
    // then moves to the name entry for a score that earns a place, or to the menu otherwise.
    void PlayGame(int32_t score300OrZero) {
        context.currentGame = context.singleGame.get();
        for (int32_t i = 0; i < 21; ++i)
            (void)context.singleGame->CurrentPlayer()->Score().AddThrow(score300OrZero ? 10 : 0);
        ASSERT_TRUE(context.singleGame->IsGameOver());
        context.singleGame->EndGame();
    }

    TempFolder folder;
    Platform::SilentSound sound;
    GameContext& context = GameContext::Get();
};

// Centres of the fixture's main-menu items and of the Back button at (155, 273).
constexpr int32_t NewGameY = 97, MultiplayerY = 129, HighScoreY = 161, OptionsY = 193, HelpY = 225;
// These are the Back button's origin (155, 273) plus (40, 20).
constexpr int32_t BackX = 195, BackY = 293;

// A release on another item (pressed on New game, released on Multiplayer) does nothing, and so
// does a press outside every item followed by a release on one. Only a press and a release on the
// same item acts.
TEST_F(Screens, MainMenuActsOnlyOnAReleaseOnThePressedItem) {
    context.screens.Current()->StylusDown(120, NewGameY);
    context.screens.Current()->StylusUp(120, MultiplayerY);
    EXPECT_EQ(Current(), "Menu");
    context.screens.Current()->StylusDown(5, 5);
    context.screens.Current()->StylusUp(120, HighScoreY);
    EXPECT_EQ(Current(), "Menu");
    // The item is lit only while it is held.
    context.screens.Current()->StylusDown(120, HighScoreY);
    // Child(2) is the third root item, High scores.
    const MenuElement* highScore = context.mainMenu->RootList().Child(2);
    ASSERT_NE(highScore, nullptr);
    EXPECT_TRUE(highScore->IsLit());
    context.screens.Current()->StylusUp(120, HighScoreY);
    EXPECT_EQ(Current(), "HighScoreViewer");
}

// Each entry that opens a screen is tapped, and Back returns to Menu. Options is checked
// separately because it opens a sub-list inside the menu, not a screen.
TEST_F(Screens, EveryMenuEntryOpensItsScreenAndBackReturns) {
    struct Case {
        int32_t y;
        const char* screen;
    };
    for (const Case& c : {Case{NewGameY, "BackGroundChoice"}, Case{MultiplayerY, "BTConnectorMenu"},
                          Case{HighScoreY, "HighScoreViewer"}, Case{HelpY, "HelpViewer"}}) {
        Tap(120, c.y);
        EXPECT_EQ(Current(), c.screen);
        Tap(BackX, BackY);
        EXPECT_EQ(Current(), "Menu") << c.screen;
    }
    Tap(120, OptionsY);
    EXPECT_EQ(context.mainMenu->CurrentList(), context.mainMenu->RootList().Child(3));
    EXPECT_EQ(context.mainMenu->CurrentList()->SelectedChild(), 1); // Back
    Tap(BackX, BackY);
    EXPECT_EQ(context.mainMenu->CurrentList(), &context.mainMenu->RootList());
}

// Offsets are from the Back picture's origin (155, 273). The hit test looks at the picture's
// pixels, so transparent and black pixels miss, as do points past its width; only (21, 20), on a
// drawn pixel, acts.
TEST_F(Screens, PictureButtonsMissTransparentAndBlackPixels) {
    Tap(120, HighScoreY);
    Tap(155 + 3, 273 + 3); // transparent corner
    EXPECT_EQ(Current(), "HighScoreViewer");
    Tap(155 + 20, 273 + 20); // the black pixel
    EXPECT_EQ(Current(), "HighScoreViewer");
    Tap(155 + 81, 273 + 20); // inside no picture
    EXPECT_EQ(Current(), "HighScoreViewer");
    Tap(155 + 21, 273 + 20);
    EXPECT_EQ(Current(), "Menu");
}

TEST_F(Screens, SoundSwitchAndVolumeSlider) {
    Settings& settings = *context.settings;
    ProgressMenuElement& item = *context.mainMenu->SoundItem();
    Tap(120, OptionsY);
    // Slider box (44, 150) 158 x 39 from the fixture's block 15.
    Tap(44 + 50, 150 + 20);
    EXPECT_EQ(settings.volume, 98); // (50 + 8) * 255 / 150
    // The switch toggles both the stored setting and the element's own switchOn flag.
    Tap(30, 100);                   // the switch
    EXPECT_FALSE(settings.soundOn);
    EXPECT_FALSE(item.switchOn);
    Tap(44 + 100, 150 + 20);
    EXPECT_EQ(settings.volume, 98) << "the slider is dead while the sound is off";
    Tap(30, 100);
    EXPECT_TRUE(settings.soundOn);
    // Here (149 + 8) * 255 / 150 is 266, and the expected 255 shows that the value is capped at
    // the maximum.
    Tap(44 + 149, 150 + 20);
    EXPECT_EQ(settings.volume, 255);
    // Here (1 + 8) * 255 / 150 is 15.3, and the division drops the remainder.
    Tap(44 + 1, 150 + 20);
    EXPECT_EQ(settings.volume, 15);
}

// The fixture help has three paragraphs, one per page, and the page number starts at 1. The next
// arrow is disabled on the last page and the previous arrow on the first.
TEST_F(Screens, HelpPagesThroughEveryParagraph) {
    Tap(120, HelpY);
    HelpViewer& help = *context.helpViewer;
    EXPECT_EQ(help.page, 1);
    EXPECT_EQ(help.PageLabel(), u"1 / 3");
    EXPECT_TRUE(help.nextEnabled);
    EXPECT_FALSE(help.prevEnabled);
    std::vector<std::u16string> drawn = Drawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), u"Page one\r\nsecond line"), drawn.end());
    // Arrows at (150, 240) and (60, 240), 20 x 22.
    Tap(160, 250);
    Tap(160, 250);
    EXPECT_EQ(help.page, 3);
    EXPECT_EQ(help.PageLabel(), u"3 / 3");
    EXPECT_FALSE(help.nextEnabled);
    EXPECT_TRUE(help.prevEnabled);
    // A tap on the disabled next arrow on page 3 leaves the page as it is.
    Tap(160, 250);
    EXPECT_EQ(help.page, 3);
    drawn = Drawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), u"Page three"), drawn.end());
    // Pressing one arrow and releasing on the other turns no page.
    help.StylusDown(70, 250);
    help.StylusUp(160, 250);
    EXPECT_EQ(help.page, 3);
    // The previous arrow steps back one page, and both arrows are enabled again.
    Tap(70, 250);
    EXPECT_EQ(help.page, 2);
    EXPECT_TRUE(help.nextEnabled);
    EXPECT_TRUE(help.prevEnabled);
}

// Cells are 16 wide and 14 high, and row 0 holds the digits with '0' in column 9. Right of x 160,
// row 0 is Backspace (8). Enter (13) covers row 1 right of 160 and row 2 from column 9 on. Row 3
// is space (32) from column 8 on. A point below the last row falls to the last row's last key.
TEST(KeyboardLayout, CellsAndTheKeysRightOfColumnNine) {
    Keyboard keyboard;
    struct Case {
        int32_t dx, dy;
        char16_t key;
    };
    const Case cases[] = {
        {0, 0, u'1'},  {9 * 16 + 15, 0, u'0'}, {165, 0, 8},      {200, 5, 8},
        {0, 14, u'q'}, {170, 20, 13},          {9 * 16, 28, 13}, {8 * 16, 28, u'l'},
        {0, 42, u'-'}, {7 * 16, 42, u'm'},     {8 * 16, 42, 32}, {175, 55, 32},
        {30, 100, 32}, // below the fourth row: the last key of the last row
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyboard.KeyAt(c.dx, c.dy), c.key) << c.dx << "," << c.dy;
    (void)keyboard.KeyAt(165, 0);
    EXPECT_EQ(keyboard.highlightX, 160);
    EXPECT_EQ(keyboard.highlightSource.width, 20);
}

// A key cell's centre on the screen (keyboard at (25, 210)).
constexpr int32_t KeyX(int32_t column) {
    // For example, KeyX(10) = 25 + 160 + 8 = 193 and KeyY(1) = 210 + 14 + 7 = 231, the centre of
    // Enter.
    return 25 + 16 * column + 8;
}
constexpr int32_t KeyY(int32_t row) {
    return 210 + 14 * row + 7;
}

// Characters past the ninth are dropped: "q- " takes three, so only "abcdef" of the ten letters
// fit. Pressing w and releasing on e types nothing, as with the menu items. Enter stores the name
// with the score in table 0 and shows the table.
TEST_F(Screens, NameEntryByKeyboardKeepsNineCharactersAndStoresIt) {
    PlayGame(300);
    ASSERT_EQ(Current(), "EnterHighScoreForm");
    EnterHighScoreForm& form = *context.enterHighScore;
    // Backspace on an empty name leaves it empty.
    Tap(KeyX(10), KeyY(0)); // Backspace on an empty name
    EXPECT_EQ(form.Name(), u"");
    Tap(KeyX(0), KeyY(1)); // q
    Tap(KeyX(0), KeyY(3)); // -
    Tap(KeyX(8), KeyY(3)); // space
    form.StylusDown(KeyX(1), KeyY(1));
    form.StylusUp(KeyX(2), KeyY(1)); // pressed w, released on e: nothing
    EXPECT_EQ(form.Name(), u"q- ");
    for (char16_t c : std::u16string(u"abcdefghij"))
        form.TypeKey(c);
    EXPECT_EQ(form.Name(), u"q- abcdef");
    Tap(KeyX(10), KeyY(1)); // Enter
    EXPECT_EQ(Current(), "HighScoreViewer");
    EXPECT_EQ(context.settings->Entry(0, 0).score, 300);
    EXPECT_EQ(context.settings->Entry(0, 0).Name(), u"q- abcdef");
    const std::vector<std::u16string> drawn = Drawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), u"q- abcdef"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), u"300"), drawn.end());
}

// With pin size 7 the score goes to table 1, which the viewer then shows. Back from the name entry
// stores nothing, and Enter with no name typed stores "Player".
TEST_F(Screens, EmptyNameStoresTheDefaultAndBackStoresNothing) {
    context.settings->pinSize = 7;
    PlayGame(300);
    Tap(BackX, BackY);
    EXPECT_EQ(Current(), "Menu");
    EXPECT_EQ(context.settings->Entry(1, 0).score, 0);

    // The score is reset so that the second PlayGame starts a fresh game instead of adding to the
    // finished one.
    context.singleGame->CurrentPlayer()->Score().Reset();
    PlayGame(300);
    context.enterHighScore->TypeKey(13);
    EXPECT_EQ(Current(), "HighScoreViewer");
    EXPECT_EQ(context.highScoreViewer->ShownTable(), 1);
    EXPECT_EQ(context.settings->Entry(1, 0).Name(), u"Player");
    EXPECT_EQ(context.settings->Entry(0, 0).score, 0);
}

// The table is filled with scores from 50 up, so a game of 0 earns no place and EndGame goes
// straight to the menu.
TEST_F(Screens, AGameBelowTheTableGoesBackToTheMenu) {
    Settings& settings = *context.settings;
    for (int32_t i = 0; i < Settings::TableSize; ++i)
        ASSERT_TRUE(settings.InsertHighScore(50 + i, 8, u"x"));
    PlayGame(0);
    EXPECT_EQ(Current(), "Menu");
}

// The two scores land in different tables, for pin sizes 8 and 7. Clear only asks a question, and
// other buttons are ignored while it is shown. Keep leaves the scores, while Clear empties only
// the shown table, and the other table keeps its 90.
TEST_F(Screens, ClearingEmptiesTheShownTableOnlyAfterConfirmation) {
    Settings& settings = *context.settings;
    ASSERT_TRUE(settings.InsertHighScore(120, 8, u"big"));
    ASSERT_TRUE(settings.InsertHighScore(90, 7, u"small"));
    Tap(120, HighScoreY);
    HighScoreViewer& viewer = *context.highScoreViewer;
    EXPECT_EQ(viewer.ShownTable(), 0);
    const int32_t clearX = 40, clearY = 293; // the clear button at (0, 273)
    Tap(clearX, clearY);
    ASSERT_TRUE(viewer.Confirming());
    Tap(BackX, BackY); // no button works while the question is shown
    EXPECT_EQ(Current(), "HighScoreViewer");
    Tap(60, 180); // keep (40, 170, 80, 20)
    EXPECT_FALSE(viewer.Confirming());
    EXPECT_EQ(settings.Entry(0, 0).score, 120);
    Tap(clearX, clearY);
    Tap(60, 150); // clear (40, 140, 80, 20)
    EXPECT_FALSE(viewer.Confirming());
    EXPECT_EQ(settings.Entry(0, 0).score, 0);
    EXPECT_EQ(settings.Entry(1, 0).score, 90);
    const std::vector<std::u16string> drawn = Drawn();
    // The emptied table draws five "- empty -" rows.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), u"- empty -"), 5);
    // The second tab (124, 240, 96, 18) shows the other table.
    Tap(150, 249);
    EXPECT_EQ(viewer.ShownTable(), 1);
    const std::vector<std::u16string> second = Drawn();
    EXPECT_NE(std::find(second.begin(), second.end(), u"small"), second.end());
    // The score is drawn padded to three characters.
    EXPECT_NE(std::find(second.begin(), second.end(), u" 90"), second.end());
}

// Opening New game makes the single game current. The Small pins button sets pin size 7, and the
// lane picture at (130, 160) plus (40, 30) picks lane index 3 and lights it. Start loads that
// lane's picture and opens the game on its input sub-screen.
TEST_F(Screens, OptionsScreenStoresPinSizeAndLaneAndStartOpensTheLane) {
    Tap(120, NewGameY);
    ASSERT_EQ(Current(), "BackGroundChoice");
    EXPECT_EQ(context.currentGame, context.singleGame.get());
    Tap(150, 249);           // Small pins
    Tap(130 + 40, 160 + 30); // the fourth lane
    EXPECT_EQ(context.settings->pinSize, 7);
    EXPECT_EQ(context.settings->lane, 3);
    const MenuElement* lane = context.singleGame->Options().LaneList().Child(3);
    ASSERT_NE(lane, nullptr);
    EXPECT_TRUE(lane->IsLit());
    Tap(40, 287); // Start at (0, 267)
    EXPECT_EQ(context.singleGame->Lane(), 3);
    EXPECT_NE(context.images->Image(34), nullptr); // the lane's picture was loaded
    EXPECT_EQ(Current(), "SingleGame");
    EXPECT_EQ(context.singleGame->SubScreen(), &context.singleGame->Input());
}

// BackOut returns true whenever it undid something, and false only where nothing is left to leave,
// here the main menu's root list. Each call undoes one level: a question first, then the screen it
// belongs to.
TEST_F(Screens, EscapeBacksOutOneLevelOnEveryScreen) {
    auto escape = [this] { return context.screens.Current()->BackOut(); };
    // Every entry of the main menu comes back to it, as Back does.
    for (const int32_t y : {NewGameY, MultiplayerY, HighScoreY, HelpY}) {
        Tap(120, y);
        ASSERT_NE(Current(), "Menu");
        EXPECT_TRUE(escape());
        EXPECT_EQ(Current(), "Menu") << y;
    }
    // The options list goes back to the root list, which has nothing left to leave.
    Tap(120, OptionsY);
    EXPECT_TRUE(escape());
    EXPECT_EQ(context.mainMenu->CurrentList(), &context.mainMenu->RootList());
    EXPECT_FALSE(escape());
    EXPECT_EQ(Current(), "Menu");

    // A question is declined first, then its screen is left.
    ASSERT_TRUE(context.settings->InsertHighScore(120, 8, u"big"));
    Tap(120, HighScoreY);
    Tap(40, 293); // Clear
    ASSERT_TRUE(context.highScoreViewer->Confirming());
    EXPECT_TRUE(escape());
    EXPECT_FALSE(context.highScoreViewer->Confirming());
    EXPECT_EQ(Current(), "HighScoreViewer");
    EXPECT_TRUE(escape());
    EXPECT_EQ(Current(), "Menu");
    EXPECT_EQ(context.settings->Entry(0, 0).score, 120);

    // A game asks first; Escape again (or Stay) keeps it, Leave ends it.
    Tap(120, NewGameY);
    Tap(40, 287); // Start
    SingleGame& game = *context.singleGame;
    ASSERT_EQ(Current(), "SingleGame");
    EXPECT_TRUE(escape());
    EXPECT_TRUE(game.AsksToLeave());
    const std::vector<std::u16string> asked = Drawn();
    EXPECT_NE(std::find(asked.begin(), asked.end(), u"Leave this game?"), asked.end());
    std::vector<ControlView> answers;
    game.Controls(answers);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].caption, u"Leave");
    EXPECT_EQ(answers[1].caption, u"Stay");
    // A stroke from the bottom upward would otherwise be a throw; under the question it is
    // ignored, and the input sub-screen stays.
    game.StylusDown(120, 300); // the lane takes no stroke under the question
    game.StylusUp(120, 150);
    EXPECT_EQ(game.SubScreen(), &game.Input());
    EXPECT_TRUE(escape());
    EXPECT_FALSE(game.AsksToLeave());
    EXPECT_EQ(Current(), "SingleGame");
    EXPECT_TRUE(escape());
    // The answers are tapped at the centres of the rectangles the game reports, not at fixed
    // coordinates.
    Tap(answers[1].x + answers[1].width / 2, answers[1].y + answers[1].height / 2);
    EXPECT_EQ(Current(), "SingleGame");
    EXPECT_TRUE(escape());
    Tap(answers[0].x + answers[0].width / 2, answers[0].y + answers[0].height / 2);
    EXPECT_EQ(Current(), "Menu");
}

// Escape stores the score under the default name and drops the 'z' already typed.
TEST_F(Screens, EscapeInTheNameEntryStoresTheDefaultName) {
    PlayGame(300);
    context.enterHighScore->TypeKey(u'z');
    EXPECT_TRUE(context.screens.Current()->BackOut());
    EXPECT_EQ(Current(), "HighScoreViewer");
    EXPECT_EQ(context.settings->Entry(0, 0).score, 300);
    EXPECT_EQ(context.settings->Entry(0, 0).Name(), u"Player");
}

// A name made only of spaces counts as empty and is stored as "Player". A name with any other
// character keeps its leading and inner spaces.
TEST_F(Screens, ANameOfSpacesIsStoredAsTheDefaultName) {
    PlayGame(300);
    for (int32_t i = 0; i < 3; ++i)
        context.enterHighScore->TypeKey(u' ');
    context.enterHighScore->TypeKey(13);
    EXPECT_EQ(context.settings->Entry(0, 0).Name(), u"Player");
    // Spaces inside a name are the player's own.
    context.singleGame->CurrentPlayer()->Score().Reset();
    PlayGame(300);
    for (char16_t c : std::u16string(u" a b"))
        context.enterHighScore->TypeKey(c);
    context.enterHighScore->TypeKey(13);
    EXPECT_EQ(context.settings->Entry(0, 0).Name(), u" a b");
}

// A finished 300 game is left three ways. LeaveCurrent after the last ball but before EndGame
// stores the score once, under "Player". Leaving the name entry stores it under the half-typed
// name, which then comes first among equal scores. Leaving after Back stores nothing.
TEST_F(Screens, LeavingAFinishedGameAnyWayButBackKeepsItsScore) {
    SingleGame& game = *context.singleGame;
    context.currentGame = &game;
    auto finish = [&] {
        // StartGame begins each round afresh, so twelve strikes make 300 every time.
        game.StartGame();
        for (int32_t i = 0; i < 12; ++i)
            (void)game.CurrentPlayer()->Score().AddThrow(10);
        ASSERT_TRUE(game.IsGameOver());
    };
    // The last ball is down, the final touch not yet made: the program ends.
    finish();
    context.screens.LeaveCurrent();
    EXPECT_EQ(context.settings->Entry(0, 0).score, 300);
    EXPECT_EQ(context.settings->Entry(0, 0).Name(), u"Player");
    EXPECT_EQ(context.settings->Entry(0, 1).score, 0); // kept once

    // The name entry is open with a name half typed: it is kept under that name.
    finish();
    game.EndGame();
    ASSERT_EQ(Current(), "EnterHighScoreForm");
    context.enterHighScore->TypeKey(u'a');
    context.screens.LeaveCurrent();
    EXPECT_EQ(context.settings->Entry(0, 0).Name(), u"a");
    EXPECT_EQ(context.settings->Entry(0, 2).score, 0);

    // Back gives the score up, and the program's end does not bring it back.
    context.screens.SwitchTo(context.mainMenu.get());
    finish();
    game.EndGame();
    Tap(BackX, BackY);
    ASSERT_EQ(Current(), "Menu");
    context.screens.LeaveCurrent();
    EXPECT_EQ(context.settings->Entry(0, 2).score, 0);
}

// SetCaption cuts text to MaxTextLength. The title's cut falls between the two halves of a
// surrogate pair, so the whole pair is dropped and no lone half is left.
TEST(MenuElementText, CaptionsAndTitlesAreCutToTheirField) {
    MenuElement element;
    element.SetCaption(std::u16string(50, u'a'));
    EXPECT_EQ(element.Caption().size(), MenuElement::MaxTextLength);
    std::u16string pair(38, u'b');
    pair += u"\xD83C\xDFB3"; // a character outside the basic plane, across the cut
    element.SetTitle(pair);
    EXPECT_EQ(element.Title(), std::u16string(38, u'b'));
}

} // namespace
