#include "puzzles/cubeui/GameCuState.h"

#include "engine/core/Stopwatch.h"
#include "engine/graphics/Surface16.h"
#include "engine/io/FileSystem.h"
#include "platform/Message.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/cube/CubeSettings.h"
#include "puzzles/cubeui/CubeView.h"
#include "puzzles/resources/ImageRegistry.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/ImageList.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/WindowManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char16_t* SCREEN = u"GameCuMenu";
constexpr const char16_t* NEW_GAME_LAYER = u"CuNewGame";
constexpr const char16_t* CHOOSER_LAYER = u"CuChooser";
constexpr const char16_t* HELP_LAYER = u"CubeHelp";
constexpr const char16_t* WIN_LAYER = u"mbLayerCu";

// The thumbnail of a figure in the "figures" strip, and where the screen shows it.
constexpr int32_t THUMB_W = 104;
constexpr int32_t THUMB_H = 108;
constexpr int32_t THUMB_X = 5;
constexpr int32_t THUMB_Y = 50;

// The chooser shows three rows of three figures and pages by that many.
constexpr int32_t CHOOSER_COLUMNS = 3;
constexpr int32_t CHOOSER_PAGE = 9;

// The picture's origin lies this far left of and above the cube window.
constexpr int32_t ORIGIN_OFFSET = 10;

} // namespace

GameCuState::GameCuState(ServicesSource source)
    : State(u"GameCuState"), source(std::move(source)) {}

GameCuState::~GameCuState() = default;

UI::Window* GameCuState::Find(const char16_t* name) const {
    return screen != nullptr ? screen->FindChildByName(name) : nullptr;
}

UI::Window* GameCuState::FindIn(const char16_t* layer, const char16_t* name) const {
    UI::Window* holder = Find(layer);
    return holder != nullptr ? holder->FindChildByName(name) : nullptr;
}

void GameCuState::Bind(UI::Window* window, bool (GameCuState::*handler)(const UI::EventArgs&)) {
    if (window != nullptr)
        window->MouseUpEvent.Subscribe(UI::Bind(handler, this));
}

void GameCuState::SetShown(const char16_t* name, bool shown) const {
    UI::Window* window = Find(name);
    if (window == nullptr)
        return;
    window->SetVisible(shown);
    if (shown)
        window->BringToFront();
}

bool GameCuState::Shown(const char16_t* name) const {
    const UI::Window* window = Find(name);
    return window != nullptr && window->IsVisible();
}

void GameCuState::SetLabel(const char16_t* name, const String& text) const {
    if (auto* label = dynamic_cast<UI::Label*>(Find(name)))
        label->SetText(text);
}

void GameCuState::Load() {
    services = source ? source() : CubeScreenServices{};
    UI::Window* root = services.layoutRoot;
    screen = root != nullptr ? root->FindChildByName(SCREEN) : nullptr;
    if (services.files != nullptr) {
        LoadCubeFrameSets(*services.files, frameSets);
        if (!LoadCubeFigures(*services.files, figures))
            figures.Clear();
    }
    if (services.clock != nullptr)
        clock.emplace(*services.clock);
    cubeWindow = Find(u"cubewnd");
    view = nullptr;
    if (cubeWindow != nullptr) {
        view = dynamic_cast<CubeView*>(cubeWindow->FindChildByName(u"cubeview"));
        if (view == nullptr)
            view = new CubeView(cubeWindow); // owned by cubeWindow
        // A drag that ends off the cube window still ends there: a turn begun near the picture's
        // edge is not lost.
        cubeWindow->SetCaptured(true);
        cubeWindow->MouseDownEvent.Subscribe(UI::Bind(&GameCuState::OnCubeDown, this));
        cubeWindow->MouseUpEvent.Subscribe(UI::Bind(&GameCuState::OnCubeUp, this));
    }
    Bind(Find(u"newgame"), &GameCuState::OnNewGameButton);
    Bind(FindIn(NEW_GAME_LAYER, u"newCuClassic"), &GameCuState::OnNewClassic);
    Bind(FindIn(NEW_GAME_LAYER, u"newCuPuzzle"), &GameCuState::OnNewPuzzle);
    Bind(FindIn(NEW_GAME_LAYER, u"buttonBackToGame"), &GameCuState::OnNewGameBack);
    Bind(FindIn(CHOOSER_LAYER, u"newCuPuzzleStart"), &GameCuState::OnPuzzleStart);
    Bind(FindIn(CHOOSER_LAYER, u"newCuPuzzleNext"), &GameCuState::OnChooserNext);
    Bind(FindIn(CHOOSER_LAYER, u"newCuPuzzlePrew"), &GameCuState::OnChooserPrevious);
    Bind(FindIn(CHOOSER_LAYER, u"buttonBackToGame"), &GameCuState::OnChooserBack);
    Bind(FindIn(HELP_LAYER, u"buttonBackToGame"), &GameCuState::OnHelpBack);
    if (auto* scroller = dynamic_cast<UI::Scroller*>(FindIn(HELP_LAYER, u"cuhelpscroller")))
        scroller->PositionChangedEvent.Subscribe(UI::Bind(&GameCuState::OnHelpScroll, this));
    Bind(Find(u"CuHelp"), &GameCuState::OnHelp);
    Bind(Find(u"menuexit"), &GameCuState::OnExitButton);
    Bind(FindIn(WIN_LAYER, u"mbButtonOkCu"), &GameCuState::OnWinOk);
    for (const CubeRotationButton& button : CubeRotationButtons)
        Bind(Find(button.name), &GameCuState::OnMoveButton);
    for (const CubeSequenceButton& button : CubeSequenceButtons)
        Bind(Find(button.name), &GameCuState::OnMoveButton);
    Bind(Find(u"cuback"), &GameCuState::OnUndo);
    Bind(Find(u"cureset"), &GameCuState::OnReset);
    Bind(Find(u"qsave"), &GameCuState::OnQuickSave);
    Bind(Find(u"qload"), &GameCuState::OnQuickLoad);
    loaded = true;
}

void GameCuState::Unload() {
    for (auto& set : frameSets)
        set.reset();
    figures.Clear();
    if (view != nullptr)
        view->Show(nullptr, false, 1);
    loaded = false;
}

void GameCuState::Enter() {
    if (screen == nullptr || services.manager == nullptr)
        return;
    services.manager->SetRoot(screen);
    screen->SetVisible(true);
    for (const char16_t* layer : {NEW_GAME_LAYER, CHOOSER_LAYER, HELP_LAYER, WIN_LAYER})
        SetShown(layer, false);
    won = false;
    step = 1;
    animating = false;
    const CubeSettings* stored = services.settings;
    if (stored != nullptr &&
        (stored->mode == CUBE_MODE_CLASSIC || stored->mode == CUBE_MODE_PUZZLE) &&
        model.Restore(*stored)) {
        SetLabel(u"TypeCu", String(model.ModeText()));
        if (clock)
            clock->StartFrom(static_cast<uint32_t>(stored->elapsed > 0 ? stored->elapsed : 0));
        cubeVisible = true;
        if (cubeWindow != nullptr)
            cubeWindow->SetVisible(true);
    } else {
        OnNewGame(UI::EventArgs());
    }
}

void GameCuState::StoreGame() {
    if (services.settings == nullptr)
        return;
    CubeSettings& stored = *services.settings;
    model.Store(stored);
    // A finished game is no game to continue: coming back to it would pay its win again.
    if (!model.Running())
        stored.mode = CUBE_MODE_NONE;
    stored.elapsed = clock ? static_cast<int32_t>(clock->ElapsedSeconds()) : 0;
}

void GameCuState::Leave() {
    StoreGame();
}

void GameCuState::SaveProgress() {
    StoreGame();
}

bool GameCuState::Playing() const {
    return model.Running() && cubeVisible;
}

bool GameCuState::LayerOpen() const {
    for (const char16_t* layer : {NEW_GAME_LAYER, CHOOSER_LAYER, HELP_LAYER, WIN_LAYER}) {
        if (Shown(layer))
            return true;
    }
    return false;
}

bool GameCuState::TakesMoves() const {
    return Playing() && !won && !LayerOpen();
}

void GameCuState::StartPlaying() {
    SetShown(NEW_GAME_LAYER, false);
    SetShown(CHOOSER_LAYER, false);
    SetShown(WIN_LAYER, false);
    SetLabel(u"TypeCu", String(model.ModeText()));
    cubeVisible = true;
    won = false;
    step = 1;
    animating = false;
    // A new game's save slot holds its first cube, at no time played.
    savedSeconds = 0;
    if (cubeWindow != nullptr)
        cubeWindow->SetVisible(true);
    if (clock)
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
    if (model.Running() && services.settings != nullptr && services.availablePoints != nullptr &&
        services.totalPoints != nullptr) {
        const CubeWin win = model.CheckWin(services.settings->solvedFigures,
                                           *services.availablePoints, *services.totalPoints);
        if (win.won) {
            won = true;
            if (clock)
                clock->Stop();
            SetLabel(u"TypeCu", String());
            SetLabel(u"gotScores", String::FromUnsigned(win.points));
            // Like every win box: what the win paid and what there is to spend now.
            SetLabel(u"haveScores", String::FromUnsigned(*services.availablePoints));
            SetShown(WIN_LAYER, true);
        }
    }
    if (view != nullptr)
        view->Show(&model, won, step);
    UpdateTime();
}

void GameCuState::UpdateTime() {
    SetLabel(u"TimeCu", TimeText(clock ? clock->ElapsedMs() : 0));
}

void GameCuState::Render(Graphics::Surface16& target) {
    if (screen == nullptr || services.manager == nullptr || services.manager->Root() != screen ||
        model.Mode() == CUBE_MODE_NONE || !cubeVisible || cubeWindow == nullptr)
        return;
    // The layers drawn over the screen would be painted over by the cube.
    for (const char16_t* layer : {NEW_GAME_LAYER, CHOOSER_LAYER, HELP_LAYER, WIN_LAYER}) {
        if (Shown(layer))
            return;
    }
    DrawCubePicture(target, frameSets, model.Current(), model.FrontMove(), step,
                    cubeWindow->AbsoluteX() - ORIGIN_OFFSET,
                    cubeWindow->AbsoluteY() - ORIGIN_OFFSET);
    if (model.Mode() == CUBE_MODE_PUZZLE && !target.IsPaletted() && services.images != nullptr &&
        model.PuzzleId() >= 0) {
        Graphics::Surface16* strip = services.images->GetImage(u"figures");
        if (strip != nullptr) {
            const Graphics::Rect source{0, THUMB_H * model.PuzzleId(), THUMB_W, THUMB_H};
            (void)target.Blit(THUMB_X, THUMB_Y, strip, &source, Graphics::Blend::Alpha);
        }
    }
}

bool GameCuState::Back() {
    if (Shown(HELP_LAYER))
        return OnHelpBack(UI::EventArgs());
    if (Shown(CHOOSER_LAYER))
        return OnChooserBack(UI::EventArgs());
    if (Shown(NEW_GAME_LAYER))
        return OnNewGameBack(UI::EventArgs());
    if (Shown(WIN_LAYER))
        return OnWinOk(UI::EventArgs());
    return OnExit(UI::EventArgs());
}

bool GameCuState::KeyDown(int32_t key, bool shift) {
    if (Shown(CHOOSER_LAYER))
        return ChooserKey(key);
    // The help page covers the cube, which must not turn unseen behind it.
    if (!Playing() || won || Shown(HELP_LAYER))
        return false;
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
        const char16_t text[2] = {entry.face, shift ? u'3' : u'1'};
        Array<uint32_t> codes;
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
    SetShown(CHOOSER_LAYER, false);
    SetShown(NEW_GAME_LAYER, true);
    cubeVisible = false;
    if (cubeWindow != nullptr)
        cubeWindow->SetVisible(false);
    if (clock)
        clock->Pause();
    return true;
}

bool GameCuState::OnNewClassic(const UI::EventArgs&) {
    model.NewClassic(services.clock != nullptr ? services.clock->TickCount() : 0);
    StartPlaying();
    return true;
}

bool GameCuState::OnNewPuzzle(const UI::EventArgs&) {
    SetShown(NEW_GAME_LAYER, false);
    SetShown(CHOOSER_LAYER, true);
    return true;
}

bool GameCuState::OnPuzzleStart(const UI::EventArgs&) {
    const UI::ImageList* list = Chooser();
    const int32_t selected = list != nullptr ? list->Selection() : -1;
    for (const CubeFigure& figure : figures) {
        if (figure.imageId == selected && selected >= 0) {
            model.NewPuzzle(figure);
            if (services.manager != nullptr)
                services.manager->SetRoot(screen);
            StartPlaying();
            return true;
        }
    }
    return true;
}

UI::ImageList* GameCuState::Chooser() const {
    return dynamic_cast<UI::ImageList*>(FindIn(CHOOSER_LAYER, u"figures"));
}

bool GameCuState::ChooserKey(int32_t key) {
    UI::ImageList* list = Chooser();
    if (list == nullptr || list->Count() == 0)
        return false;
    int32_t step = 0;
    switch (static_cast<uint32_t>(key)) {
    case Platform::VK_LEFT:
        step = -1;
        break;
    case Platform::VK_RIGHT:
        step = 1;
        break;
    case Platform::VK_UP:
        step = -CHOOSER_COLUMNS;
        break;
    case Platform::VK_DOWN:
        step = CHOOSER_COLUMNS;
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
                             : std::clamp(selected + step, 0, list->Count() - 1);
    list->SetSelection(next);
    list->SetFirstVisible(next - next % CHOOSER_PAGE);
    return true;
}

bool GameCuState::OnChooserNext(const UI::EventArgs&) {
    // Pages on while figures lie beyond the nine shown: a last page may hold a single figure,
    // but none is empty.
    if (UI::ImageList* list = Chooser();
        list != nullptr && list->Count() - list->FirstVisible() > CHOOSER_PAGE)
        list->SetFirstVisible(list->FirstVisible() + CHOOSER_PAGE);
    return true;
}

bool GameCuState::OnChooserPrevious(const UI::EventArgs&) {
    if (UI::ImageList* list = Chooser())
        list->SetFirstVisible(list->FirstVisible() - CHOOSER_PAGE);
    return true;
}

bool GameCuState::OnChooserBack(const UI::EventArgs&) {
    SetShown(CHOOSER_LAYER, false);
    SetShown(NEW_GAME_LAYER, true);
    return true;
}

bool GameCuState::OnNewGameBack(const UI::EventArgs&) {
    SetShown(NEW_GAME_LAYER, false);
    if (model.Running()) {
        if (clock)
            clock->Resume();
        cubeVisible = true;
        if (cubeWindow != nullptr)
            cubeWindow->SetVisible(true);
        return true;
    }
    return OnExit(UI::EventArgs());
}

bool GameCuState::OnHelpBack(const UI::EventArgs&) {
    SetShown(HELP_LAYER, false);
    return true;
}

bool GameCuState::OnHelpScroll(const UI::EventArgs&) {
    auto* scroller = dynamic_cast<UI::Scroller*>(FindIn(HELP_LAYER, u"cuhelpscroller"));
    UI::Window* text = FindIn(HELP_LAYER, u"CubeHelpText");
    UI::Window* clip = FindIn(HELP_LAYER, u"cuhelpclipwindow");
    if (scroller == nullptr || text == nullptr || clip == nullptr ||
        text->Height() <= clip->Height())
        return true;
    // The text slides up by the part of it that does not fit, as far as the thumb has gone.
    const float hidden = static_cast<float>(text->Height() - clip->Height());
    text->SetPosition(0, -static_cast<int32_t>(std::trunc(hidden * scroller->GetFraction())));
    return true;
}

bool GameCuState::OnHelp(const UI::EventArgs&) {
    if (!LayerOpen())
        SetShown(HELP_LAYER, true);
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
    if (services.states != nullptr)
        services.states->ReturnToPrevious(true);
    return true;
}

bool GameCuState::OnWinOk(const UI::EventArgs&) {
    SetShown(WIN_LAYER, false);
    return OnNewGame(UI::EventArgs());
}

bool GameCuState::OnMoveButton(const UI::EventArgs& args) {
    if (!TakesMoves())
        return true;
    const auto* window = static_cast<const UI::WindowEventArgs&>(args).window;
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
        savedSeconds = clock ? clock->ElapsedSeconds() : 0;
    }
    return true;
}

bool GameCuState::OnQuickLoad(const UI::EventArgs&) {
    if (TakesMoves()) {
        model.QuickLoad();
        step = 1;
        animating = false;
        if (clock && savedSeconds)
            clock->StartFrom(*savedSeconds);
    }
    return true;
}

bool GameCuState::OnCubeDown(const UI::EventArgs& args) {
    const auto& mouse = static_cast<const UI::MouseEventArgs&>(args);
    drag.Press(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    return true;
}

bool GameCuState::OnCubeUp(const UI::EventArgs& args) {
    const auto& mouse = static_cast<const UI::MouseEventArgs&>(args);
    const uint32_t move = drag.Release(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    if (move != 0 && TakesMoves())
        model.QueueMove(move);
    return true;
}
