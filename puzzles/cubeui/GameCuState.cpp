/*
 * Runs the cube screen: it binds its windows from the layout, turns keys, buttons and drags on the
 * cube window into moves queued on a CubeModel, animates that queue one step per frame, watches
 * for a win, and paints the cube picture and the puzzle thumbnail. Load must succeed, which sets
 * screen, before Enter and SaveProgress do anything. Enter restores the stored game or opens the
 * new-game layer, and SaveProgress writes the game back into the settings. Every input path checks
 * TakesMoves, so nothing turns while a layer is open, the game is over or the cube is hidden.
 */
#include "puzzles/cubeui/GameCuState.h"

#include "engine/core/Stopwatch.h"
#include "engine/graphics/DamageList.h"
#include "engine/graphics/Surface16.h"
#include "engine/io/FileSystem.h"
#include "platform/Message.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/cube/CubeSettings.h"
#include "puzzles/cubeui/CubeView.h"
#include "puzzles/points/PointsLedger.h"
#include "puzzles/resources/ImageRegistry.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/ImageList.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/ScreenWindows.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/WindowManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The layout element the window table is bound under.
constexpr const char16_t* SCREEN = u"GameCuMenu";

// The thumbnail of a figure in the "figures" strip, and where the screen shows it.
constexpr int32_t THUMB_W = 104;
constexpr int32_t THUMB_H = 108;
constexpr int32_t THUMB_X = 5;
constexpr int32_t THUMB_Y = 50;

// The chooser shows three rows of three figures and pages by that many.
constexpr int32_t CHOOSER_COLUMNS = 3;
// One page is CHOOSER_COLUMNS by three rows.
constexpr int32_t CHOOSER_PAGE = 9;

// The picture's origin lies this far left of and above the cube window.
constexpr int32_t ORIGIN_OFFSET = 10;

} // namespace

// Only the source is kept here; the services themselves are fetched in Load.
GameCuState::GameCuState(ServicesSource source)
    : State(u"GameCuState"), source(std::move(source)) {}

GameCuState::~GameCuState() = default;

// The single description of the screen's windows: Bound fills a member pointer and BoundAt one
// slot of moveButtons. "buttonBackToGame" appears three times, and its holder decides which member
// each copy fills. The move buttons' order does not steer which moves they queue, because
// OnMoveButton looks them up by name.
std::span<const UI::WindowSlot<GameCuState>> GameCuState::WindowTable() {
    using UI::Bound;
    using UI::BoundAt;
    using UI::WindowScope;
    constexpr const char* BUTTON = "FixedButton";
    constexpr const char* LABEL = "Label";
    static const UI::WindowSlot<GameCuState> table[] = {
        // The cube and the bar.
        Bound<&GameCuState::cubeWindow>({.name = u"cubewnd"}),
        Bound<&GameCuState::typeLabel>({.name = u"TypeCu", .className = LABEL}),
        Bound<&GameCuState::timeLabel>({.name = u"TimeCu", .className = LABEL}),
        // The rotation and sequence buttons, in the model's order.
        BoundAt<&GameCuState::moveButtons, 0>({.name = u"rotate1l", .className = BUTTON}),
        BoundAt<&GameCuState::moveButtons, 1>({.name = u"rotate1r", .className = BUTTON}),
        BoundAt<&GameCuState::moveButtons, 2>({.name = u"rotate2l", .className = BUTTON}),
        BoundAt<&GameCuState::moveButtons, 3>({.name = u"rotate2r", .className = BUTTON}),
        BoundAt<&GameCuState::moveButtons, 4>({.name = u"rotate3l", .className = BUTTON}),
        BoundAt<&GameCuState::moveButtons, 5>({.name = u"rotate3r", .className = BUTTON}),
        BoundAt<&GameCuState::moveButtons, 6>({.name = u"f1", .className = BUTTON}),
        BoundAt<&GameCuState::moveButtons, 7>({.name = u"f2", .className = BUTTON}),
        BoundAt<&GameCuState::moveButtons, 8>({.name = u"f3", .className = BUTTON}),
        BoundAt<&GameCuState::moveButtons, 9>({.name = u"f4", .className = BUTTON}),
        Bound<&GameCuState::undoButton>({.name = u"cuback", .className = BUTTON}),
        Bound<&GameCuState::resetButton>({.name = u"cureset", .className = BUTTON}),
        Bound<&GameCuState::quickSaveButton>({.name = u"qsave", .className = BUTTON}),
        Bound<&GameCuState::quickLoadButton>({.name = u"qload", .className = BUTTON}),
        Bound<&GameCuState::newGameButton>({.name = u"newgame", .className = BUTTON}),
        Bound<&GameCuState::helpButton>({.name = u"CuHelp", .className = BUTTON}),
        Bound<&GameCuState::exitButton>({.name = u"menuexit", .className = BUTTON}),
        // The layers, each holding the input while it is shown.
        Bound<&GameCuState::newGameLayer>({.name = u"CuNewGame",
                                           .scope = WindowScope::Modal,
                                           .shownAtStart = false,
                                           .cancel = u"buttonBackToGame"}),
        Bound<&GameCuState::classicButton>(
            {.name = u"newCuClassic", .className = BUTTON, .holder = u"CuNewGame"}),
        Bound<&GameCuState::puzzleButton>(
            {.name = u"newCuPuzzle", .className = BUTTON, .holder = u"CuNewGame"}),
        Bound<&GameCuState::newGameBack>(
            {.name = u"buttonBackToGame", .className = BUTTON, .holder = u"CuNewGame"}),
        Bound<&GameCuState::chooser>({.name = u"CuChooser",
                                      .scope = WindowScope::Modal,
                                      .shownAtStart = false,
                                      .cancel = u"buttonBackToGame"}),
        Bound<&GameCuState::chooserList>(
            {.name = u"figures", .className = "ImageList", .holder = u"CuChooser"}),
        Bound<&GameCuState::chooserPrevious>(
            {.name = u"newCuPuzzlePrew", .className = BUTTON, .holder = u"CuChooser"}),
        Bound<&GameCuState::chooserNext>(
            {.name = u"newCuPuzzleNext", .className = BUTTON, .holder = u"CuChooser"}),
        Bound<&GameCuState::chooserStart>(
            {.name = u"newCuPuzzleStart", .className = BUTTON, .holder = u"CuChooser"}),
        Bound<&GameCuState::chooserBack>(
            {.name = u"buttonBackToGame", .className = BUTTON, .holder = u"CuChooser"}),
        Bound<&GameCuState::helpPage>({.name = u"CubeHelp",
                                       .scope = WindowScope::Modal,
                                       .shownAtStart = false,
                                       .cancel = u"buttonBackToGame"}),
        Bound<&GameCuState::helpClip>({.name = u"cuhelpclipwindow", .holder = u"CubeHelp"}),
        Bound<&GameCuState::helpText>(
            {.name = u"CubeHelpText", .holder = u"cuhelpclipwindow", .directChild = true}),
        Bound<&GameCuState::helpScroller>(
            {.name = u"cuhelpscroller", .className = "Scroller", .holder = u"CubeHelp"}),
        Bound<&GameCuState::helpBack>(
            {.name = u"buttonBackToGame", .className = BUTTON, .holder = u"CubeHelp"}),
        Bound<&GameCuState::winBox>({.name = u"mbLayerCu",
                                     .scope = WindowScope::Modal,
                                     .shownAtStart = false,
                                     .cancel = u"mbButtonOkCu"}),
        Bound<&GameCuState::wonPoints>(
            {.name = u"gotScores", .className = LABEL, .holder = u"mbLayerCu"}),
        Bound<&GameCuState::availablePoints>(
            {.name = u"haveScores", .className = LABEL, .holder = u"mbLayerCu"}),
        Bound<&GameCuState::winOk>(
            {.name = u"mbButtonOkCu", .className = BUTTON, .holder = u"mbLayerCu"}),
    };
    // The table is static, so the returned span stays valid after the call.
    return table;
}

std::vector<UI::WindowRequirement> GameCuState::Windows() {
    // The window requirements come from the same table BindScreen uses, so the two cannot list
    // different windows.
    return UI::RequirementsOf(WindowTable());
}

void GameCuState::ShowLayer(UI::Window* layer, bool shown) {
    // Layers are shown and hidden through the set BindScreen filled, so the modal order in the
    // window manager follows.
    layers.Show(services.manager, layer, shown);
}

// ------------------------------------------------------------------ life cycle

void GameCuState::Load() {
    // Without a source the services stay default, and the null checks below fail the load.
    services = source ? source() : CubeScreenServices{};
    if (services.clock == nullptr || services.settings == nullptr || services.points == nullptr ||
        services.manager == nullptr) {
        FailLoad("the program gave the screen no clock, settings or points");
        return;
    }
    std::string problem;
    // On failure BindScreen returns null and puts the reason in problem.
    screen = UI::BindScreen(services.layoutRoot, SCREEN, WindowTable(), *this, layers, problem);
    if (screen == nullptr) {
        FailLoad(problem);
        return;
    }
    // Without a file tree the frame sets stay null and the figure list stays empty, so the picture
    // draws no masks and the chooser offers no figures.
    if (services.files != nullptr) {
        LoadCubeFrameSets(*services.files, frameSets);
        // A figure list that fails to load is dropped whole rather than offered in part.
        if (!LoadCubeFigures(*services.files, figures))
            figures.Clear();
    }
    clock.emplace(*services.clock);
    // A cubeview already under the cube window is reused, so loading again does not stack a second
    // one.
    view = dynamic_cast<CubeView*>(cubeWindow->FindChildByName(u"cubeview"));
    if (view == nullptr)
        view = new CubeView(cubeWindow); // owned by cubeWindow
    // A drag that ends off the cube window still ends there: a turn begun near the picture's
    // edge is not lost.
    cubeWindow->SetCaptured(true);
    cubeWindow->MouseDownEvent.Subscribe(UI::Bind(&GameCuState::OnCubeDown, this));
    cubeWindow->MouseUpEvent.Subscribe(UI::Bind(&GameCuState::OnCubeUp, this));
    helpScroller->PositionChangedEvent.Subscribe(UI::Bind(&GameCuState::OnHelpScroll, this));

    using Handler = bool (GameCuState::*)(const UI::EventArgs&);
    const std::pair<UI::Window*, Handler> clicks[] = {
        {newGameButton, &GameCuState::OnNewGameButton},
        {classicButton, &GameCuState::OnNewClassic},
        {puzzleButton, &GameCuState::OnNewPuzzle},
        {newGameBack, &GameCuState::OnNewGameBack},
        {chooserStart, &GameCuState::OnPuzzleStart},
        {chooserNext, &GameCuState::OnChooserNext},
        {chooserPrevious, &GameCuState::OnChooserPrevious},
        {chooserBack, &GameCuState::OnChooserBack},
        {helpBack, &GameCuState::OnHelpBack},
        {helpButton, &GameCuState::OnHelp},
        {exitButton, &GameCuState::OnExitButton},
        {winOk, &GameCuState::OnWinOk},
        {undoButton, &GameCuState::OnUndo},
        {resetButton, &GameCuState::OnReset},
        {quickSaveButton, &GameCuState::OnQuickSave},
        {quickLoadButton, &GameCuState::OnQuickLoad},
    };
    for (const auto& [window, handler] : clicks)
        UI::BindClick(window, handler, this);
    // All ten move buttons share one handler, which tells them apart by window name.
    for (UI::Window* button : moveButtons)
        UI::BindClick(button, &GameCuState::OnMoveButton, this);
    MarkLoaded();
}

// The view is pointed away from the model, so its description reads "cube none" until the next
// Update.
void GameCuState::Unload() {
    for (auto& set : frameSets)
        set.reset();
    figures.Clear();
    if (view != nullptr)
        view->Show(nullptr, false, 1);
    loaded = false;
}

void GameCuState::ShowCube(bool shown) {
    // Playing and Picture read cubeVisible, so it must change together with the window's
    // visibility.
    cubeVisible = shown;
    cubeWindow->SetVisible(shown);
}

void GameCuState::Enter() {
    // Nothing was bound when Load failed.
    if (screen == nullptr)
        return;
    services.manager->SetRoot(screen);
    screen->SetVisible(true);
    won = false;
    step = 1;
    animating = false;
    const CubeSettings& stored = *services.settings;
    // Only a stored classic or puzzle game that Restore accepts is resumed; a negative stored time
    // starts the clock at zero.
    if ((stored.mode == CUBE_MODE_CLASSIC || stored.mode == CUBE_MODE_PUZZLE) &&
        model.Restore(stored)) {
        typeLabel->SetText(String(model.ModeText()));
        clock->StartFrom(static_cast<uint32_t>(stored.elapsed > 0 ? stored.elapsed : 0));
        ShowCube(true);
    } else {
        // Any other stored state opens the new-game layer, with the cube hidden and the clock
        // paused.
        OnNewGame(UI::EventArgs());
    }
}

void GameCuState::SaveProgress() {
    if (screen == nullptr)
        return;
    CubeSettings& stored = *services.settings;
    model.Store(stored);
    // A finished game is no game to continue: coming back to it would pay its win again.
    if (!model.Running())
        stored.mode = CUBE_MODE_NONE;
    // The clock's time is stored in whole seconds, overwriting whatever Store left there.
    stored.elapsed = static_cast<int32_t>(clock->ElapsedSeconds());
}

void GameCuState::Leave() {
    // Nothing stays open for the next visit.
    layers.HideAll(services.manager);
}

bool GameCuState::Playing() const {
    return model.Running() && cubeVisible;
}

bool GameCuState::LayerOpen() const {
    for (const UI::Window* layer : {newGameLayer, chooser, helpPage, winBox}) {
        if (layer != nullptr && layer->IsVisible())
            return true;
    }
    return false;
}

bool GameCuState::TakesMoves() const {
    // A finished game keeps Running false through CheckWin, and won also covers the frames before
    // that.
    return Playing() && !won && !LayerOpen();
}

void GameCuState::StartPlaying() {
    // The layers that lead to a new game are closed; help is not among them, because OnHelp never
    // opens it over another layer.
    ShowLayer(newGameLayer, false);
    ShowLayer(chooser, false);
    ShowLayer(winBox, false);
    typeLabel->SetText(String(model.ModeText()));
    won = false;
    step = 1;
    animating = false;
    // A new game's save slot holds its first cube, at no time played.
    savedSeconds = 0;
    ShowCube(true);
    // The clock starts over from zero for the new game.
    clock->Start();
}

void GameCuState::Update() {
    // The front move shows steps 1-8 in eight frames and is applied in the frame after.
    if (model.FrontMove() != 0) {
        if (!animating) {
            animating = true;
            step = 1;
        } else if (++step > CUBE_TURN_STEPS) {
            model.FinishQueuedMove();
            step = 1;
            animating = model.FrontMove() != 0;
        }
    } else {
        animating = false;
        step = 1;
    }
    if (screen != nullptr && model.Running()) {
        // CheckWin ends the game on the first solved state, so the win box opens once per game and
        // the points are paid once.
        const CubeWin win = model.CheckWin(services.settings->solvedFigures, *services.points);
        if (win.won) {
            won = true;
            clock->Stop();
            // The game type label is cleared once the game is won.
            typeLabel->SetText(String());
            // Like every win box: what the win paid and what there is to spend now.
            wonPoints->SetText(String::FromUnsigned(win.points));
            availablePoints->SetText(String::FromUnsigned(services.points->Available()));
            ShowLayer(winBox, true);
        }
    }
    if (view != nullptr)
        view->Show(&model, won, step);
    UpdateTime();
}

void GameCuState::UpdateTime() {
    if (timeLabel != nullptr)
        timeLabel->SetText(TimeText(clock ? clock->ElapsedMs() : 0));
}

GameCuState::PictureShown GameCuState::Picture() const {
    PictureShown picture;
    // The layers drawn over the screen would be painted over by the cube.
    if (screen == nullptr || services.manager->Root() != screen || model.Mode() == CUBE_MODE_NONE ||
        !cubeVisible || LayerOpen())
        return picture;
    picture.drawn = true;
    picture.stickers = model.Current();
    picture.move = model.FrontMove();
    picture.step = step;
    // The same origin that Render passes to DrawCubePicture.
    picture.x = cubeWindow->AbsoluteX() - ORIGIN_OFFSET;
    picture.y = cubeWindow->AbsoluteY() - ORIGIN_OFFSET;
    if (model.Mode() == CUBE_MODE_PUZZLE)
        picture.thumbnail = model.PuzzleId();
    return picture;
}

Graphics::Rect GameCuState::PictureArea(const PictureShown& picture) const {
    // An undrawn picture covers nothing, so hiding the cube damages only its old area.
    if (!picture.drawn)
        return {};
    Graphics::Rect area = CubePictureBounds(frameSets, picture.x, picture.y);
    if (picture.thumbnail >= 0)
        area = Graphics::UnionOf(area, {THUMB_X, THUMB_Y, THUMB_W, THUMB_H});
    return area;
}

void GameCuState::CollectDamage(Graphics::DamageList& damage) {
    const PictureShown now = Picture();
    // The snapshot includes the stickers, move and step, so each animation step and each applied
    // turn damages the picture; an unchanged frame adds nothing.
    if (now == pictureShown)
        return;
    // Both the old area, to erase it, and the new area, to draw it, are damaged.
    damage.Add(PictureArea(pictureShown));
    damage.Add(PictureArea(now));
    pictureShown = now;
}

int64_t GameCuState::MillisecondsToNextChange() const {
    // A turn in progress needs the next frame at once.
    if (model.FrontMove() != 0)
        return 0;
    // Otherwise the wait is until the clock's next visible change, or -1 (no timed change) when
    // there is no label or no clock.
    return timeLabel != nullptr && clock ? clock->MillisecondsToNextChange() : -1;
}

void GameCuState::Render(Graphics::Surface16& target) {
    if (!Picture().drawn)
        return;
    DrawCubePicture(target, frameSets, model.Current(), model.FrontMove(), step,
                    cubeWindow->AbsoluteX() - ORIGIN_OFFSET,
                    cubeWindow->AbsoluteY() - ORIGIN_OFFSET);
    // The thumbnail is not drawn on paletted targets.
    if (model.Mode() == CUBE_MODE_PUZZLE && !target.IsPaletted() && services.images != nullptr &&
        model.PuzzleId() >= 0) {
        Graphics::Surface16* strip = services.images->GetImage(u"figures");
        if (strip != nullptr) {
            // The strip stacks the thumbnails vertically by figure id: id 2 is read from y = 216,
            // 104 by 108 pixels.
            const Graphics::Rect thumb{0, THUMB_H * model.PuzzleId(), THUMB_W, THUMB_H};
            (void)target.Blit(THUMB_X, THUMB_Y, strip, &thumb, Graphics::Blend::Alpha);
        }
    }
}

bool GameCuState::Back() {
    if (screen == nullptr)
        return false;
    // The layers answer Escape themselves (the window manager asks them first); with none open
    // Escape leaves the screen.
    if (LayerOpen())
        return services.manager->CancelTopModal();
    return OnExit(UI::EventArgs());
}

bool GameCuState::KeyDown(int32_t key, bool shift) {
    // While the chooser is open the arrow keys move its selection, and no key turns the cube.
    if (chooser != nullptr && chooser->IsVisible())
        return ChooserKey(key);
    // A layer covers the cube, which must not turn unseen behind it.
    if (!TakesMoves())
        return false;
    // Backspace undoes the last group, as the undo button does.
    if (key == static_cast<int32_t>(Platform::VK_BACK)) {
        model.Undo();
        return true;
    }
    // A face letter is the move string of that face's clockwise turn; a whole-cube letter turns
    // all three layers the way its face (R, U or F) turns.
    static constexpr struct {
        char letter;
        char16_t face;
        bool wholeCube;
    } keys[] = {{'R', u'R', false}, {'L', u'L', false}, {'F', u'F', false},
                {'B', u'B', false}, {'U', u'U', false}, {'D', u'D', false},
                {'X', u'R', true},  {'Y', u'U', true},  {'Z', u'F', true}};
    for (const auto& entry : keys) {
        if (key != entry.letter)
            continue;
        // The move text is two characters, such as "R1" or, with shift, "R3".
        const char16_t text[2] = {entry.face, shift ? u'3' : u'1'};
        Array<uint32_t> codes;
        // A key whose text does not parse to exactly one code is not taken.
        if (!CubeModel::ParseMoves(std::u16string_view(text, 2), codes) || codes.Count() != 1)
            return false;
        uint32_t code = codes[0];
        if (entry.wholeCube)
            code = CubeMove::Make(CubeMove::Axis(code), 7, CubeMove::Direction(code));
        model.QueueMove(code);
        return true;
    }
    return false;
}

bool GameCuState::OnNewGame(const UI::EventArgs&) {
    ShowLayer(chooser, false);
    ShowLayer(newGameLayer, true);
    ShowCube(false);
    // The clock is paused rather than stopped, so backing out of the layer resumes the running
    // game's time.
    clock->Pause();
    return true;
}

bool GameCuState::OnNewClassic(const UI::EventArgs&) {
    // The seed is the system tick count, or 0 without a clock.
    model.NewClassic(services.clock != nullptr ? services.clock->TickCount() : 0);
    StartPlaying();
    return true;
}

bool GameCuState::OnNewPuzzle(const UI::EventArgs&) {
    ShowLayer(newGameLayer, false);
    ShowLayer(chooser, true);
    return true;
}

bool GameCuState::OnPuzzleStart(const UI::EventArgs&) {
    const int32_t selected = chooserList->Selection();
    for (const CubeFigure& figure : figures) {
        // A negative selection, or one that matches no figure's imageId, starts nothing and leaves
        // the chooser open.
        if (figure.imageId == selected && selected >= 0) {
            model.NewPuzzle(figure);
            StartPlaying();
            return true;
        }
    }
    return true;
}

bool GameCuState::ChooserKey(int32_t key) {
    UI::ImageList* list = chooserList;
    // An empty list takes no keys, so they fall through unhandled.
    if (list->Count() == 0)
        return false;
    int32_t move = 0;
    switch (static_cast<uint32_t>(key)) {
    case Platform::VK_LEFT:
        move = -1;
        break;
    case Platform::VK_RIGHT:
        move = 1;
        break;
    case Platform::VK_UP:
        move = -CHOOSER_COLUMNS;
        break;
    case Platform::VK_DOWN:
        move = CHOOSER_COLUMNS;
        break;
    default:
        return false;
    }
    // With no figure chosen on the page shown, a key marks its first one. The selection never
    // leaves the list, and the page it lands on is shown (pages start at multiples of nine, as
    // the page buttons keep them).
    const int32_t selected = list->Selection();
    const int32_t first = list->FirstVisible();
    const int32_t next = selected < first || selected >= first + CHOOSER_PAGE
                             ? first
                             : std::clamp(selected + move, 0, list->Count() - 1);
    list->SetSelection(next);
    list->SetFirstVisible(next - next % CHOOSER_PAGE);
    return true;
}

bool GameCuState::OnChooserNext(const UI::EventArgs&) {
    // Pages on while figures lie beyond the nine shown: a last page may hold a single figure,
    // but none is empty.
    if (chooserList->Count() - chooserList->FirstVisible() > CHOOSER_PAGE)
        chooserList->SetFirstVisible(chooserList->FirstVisible() + CHOOSER_PAGE);
    return true;
}

bool GameCuState::OnChooserPrevious(const UI::EventArgs&) {
    chooserList->SetFirstVisible(chooserList->FirstVisible() - CHOOSER_PAGE);
    return true;
}

bool GameCuState::OnChooserBack(const UI::EventArgs&) {
    ShowLayer(chooser, false);
    ShowLayer(newGameLayer, true);
    return true;
}

bool GameCuState::OnNewGameBack(const UI::EventArgs&) {
    ShowLayer(newGameLayer, false);
    // With a game running, backing out resumes its clock and shows the cube again; with none there
    // is nothing to return to, so the screen is left.
    if (model.Running()) {
        clock->Resume();
        ShowCube(true);
        return true;
    }
    return OnExit(UI::EventArgs());
}

bool GameCuState::OnHelpBack(const UI::EventArgs&) {
    ShowLayer(helpPage, false);
    return true;
}

bool GameCuState::OnHelpScroll(const UI::EventArgs&) {
    // Text that fits in the clip window never moves.
    if (helpText->Height() <= helpClip->Height())
        return true;
    // The text slides up by the part of it that does not fit, as far as the thumb has gone.
    const float hidden = static_cast<float>(helpText->Height() - helpClip->Height());
    // Example: text 500 high in a clip 200 high with the thumb halfway puts the text at y = -150;
    // the offset is truncated toward zero.
    helpText->SetPosition(0,
                          -static_cast<int32_t>(std::trunc(hidden * helpScroller->GetFraction())));
    return true;
}

bool GameCuState::OnHelp(const UI::EventArgs&) {
    // Help opens only over the bare screen, never on top of another layer.
    if (!LayerOpen())
        ShowLayer(helpPage, true);
    return true;
}

bool GameCuState::OnNewGameButton(const UI::EventArgs& args) {
    // The screen's own buttons wait while a layer lies open over them.
    return LayerOpen() ? true : OnNewGame(args);
}

bool GameCuState::OnExitButton(const UI::EventArgs& args) {
    return LayerOpen() ? true : OnExit(args);
}

bool GameCuState::OnExit(const UI::EventArgs&) {
    // Without a state manager the exit does nothing, but the click still counts as handled.
    if (services.states != nullptr)
        services.states->ReturnToPrevious(true);
    return true;
}

bool GameCuState::OnWinOk(const UI::EventArgs&) {
    ShowLayer(winBox, false);
    // Closing the win box leads straight to choosing the next game.
    return OnNewGame(UI::EventArgs());
}

bool GameCuState::OnMoveButton(const UI::EventArgs& args) {
    if (!TakesMoves())
        return true;
    const auto* window = static_cast<const UI::WindowEventArgs&>(args).window;
    // A name that is none of the move buttons queues nothing, and the click still counts as
    // handled.
    if (window != nullptr)
        (void)model.QueueButton(window->Name().View());
    return true;
}

bool GameCuState::OnUndo(const UI::EventArgs&) {
    if (TakesMoves())
        model.Undo();
    return true;
}

bool GameCuState::OnReset(const UI::EventArgs&) {
    if (TakesMoves()) {
        // The animation state is reset with the model's queue, so no step of a dropped turn is
        // shown.
        model.Reset();
        step = 1;
        animating = false;
        // The save slot now holds the first cube, but the clock plays on: a quick load of it
        // does not turn the clock back to a save made before the reset.
        savedSeconds.reset();
    }
    return true;
}

bool GameCuState::OnQuickSave(const UI::EventArgs&) {
    if (TakesMoves()) {
        model.QuickSave();
        // The clock's seconds are kept with the save so QuickLoad can turn the clock back to them.
        savedSeconds = clock->ElapsedSeconds();
    }
    return true;
}

bool GameCuState::OnQuickLoad(const UI::EventArgs&) {
    if (TakesMoves()) {
        model.QuickLoad();
        step = 1;
        animating = false;
        // No saved time (after Reset) leaves the clock running; a new game's slot holds 0, which
        // restarts it from zero.
        if (savedSeconds)
            clock->StartFrom(*savedSeconds);
    }
    return true;
}

bool GameCuState::OnCubeDown(const UI::EventArgs& args) {
    const auto& mouse = static_cast<const UI::MouseEventArgs&>(args);
    // The press is recorded even while moves are not taken; the check is made on release.
    drag.Press(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    return true;
}

bool GameCuState::OnCubeUp(const UI::EventArgs& args) {
    const auto& mouse = static_cast<const UI::MouseEventArgs&>(args);
    // Release returns 0 for a drag that makes no turn. Because the cube window captures the
    // pointer, the release arrives even off the window.
    const uint32_t move = drag.Release(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    if (move != 0 && TakesMoves())
        model.QueueMove(move);
    return true;
}
