#include "puzzles/pentominoui/GamePmState.h"

#include "engine/core/Stopwatch.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/pentominoui/PmFigure.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/ObjectGrid.h"
#include "puzzles/ui/ScreenWindows.h"
#include "puzzles/ui/WindowManager.h"

#include <cstdio>

namespace {

constexpr const char16_t* SCREEN = u"GamePmMenu";
constexpr const char16_t* PIECES_LAYER = u"pmFiguresLayer";
constexpr const char16_t* PIECE_NAME = u"figLine";
constexpr const char16_t* CHOOSER = u"ChooseFigure";
constexpr const char16_t* MENU = u"MenuPm";
constexpr const char16_t* HELP = u"GamePmHelp";
constexpr const char16_t* WIN_BOX = u"mbLayerPm";

// Division rounding toward minus infinity: trays lie left of and below the figure.
int32_t FloorDiv(int32_t v, int32_t s) {
    const int32_t q = v / s;
    return q * s > v ? q - 1 : q;
}

} // namespace

GamePmState::GamePmState(ServicesSource source)
    : State(u"GamePmState"), source(std::move(source)) {}

GamePmState::~GamePmState() {
    // The pieces outlive the screen in the layout; they must not call back into it.
    for (UI::PmFigureElement* piece : pieces) {
        if (piece != nullptr)
            piece->SetListener(nullptr);
    }
}

UI::Window* GamePmState::Find(const char16_t* name) const {
    return UI::FindIn(screen, name);
}

void GamePmState::Bind(const char16_t* name, bool (GamePmState::*handler)(const UI::EventArgs&)) {
    UI::BindClick(Find(name), handler, this);
}

void GamePmState::Show(const char16_t* name, bool shown) const {
    UI::ShowWindow(Find(name), shown);
}

void GamePmState::SetLabel(const char16_t* name, const String& text) const {
    static_cast<void>(UI::SetLabelText(Find(name), text));
}

void GamePmState::Load() {
    services = source ? source() : PentominoScreenServices{};
    UI::Window* root = services.layoutRoot;
    screen = root != nullptr ? root->FindChildByName(SCREEN) : nullptr;
    if (services.clock != nullptr)
        stopwatch.emplace(*services.clock);
    piecesLayer = Find(PIECES_LAYER);
    target = piecesLayer != nullptr
                 ? dynamic_cast<PmFigure*>(piecesLayer->FindChildByName(u"figToBuild"))
                 : nullptr;
    if (target != nullptr)
        target->SetTable(services.figures);
    // A pressed piece rises among the pieces only, never over the menu or the boxes.
    if (piecesLayer != nullptr)
        piecesLayer->SetOverlapped(false);
    pieces.fill(nullptr);
    for (uint32_t k = 0; piecesLayer != nullptr && k < piecesLayer->ChildCount(); ++k) {
        auto* piece = dynamic_cast<UI::PmFigureElement*>(piecesLayer->ChildAt(k));
        const int32_t index =
            piece != nullptr && piece->Name() == PIECE_NAME ? piece->PieceIndex() : -1;
        if (index < 0 || pieces[static_cast<size_t>(index)] != nullptr)
            continue;
        piece->SetListener(this);
        pieces[static_cast<size_t>(index)] = piece;
        const int32_t s = piece->SquareSize() > 0 ? piece->SquareSize() : 1;
        const int32_t originX = target != nullptr ? target->X() : 0;
        const int32_t originY = target != nullptr ? target->Y() : 0;
        homes[static_cast<size_t>(index)] = {FloorDiv(piece->HomeX() - originX, s),
                                             FloorDiv(piece->HomeY() - originY, s), 0};
    }
    grid = dynamic_cast<UI::ObjectGrid*>(Find(u"figureGrid"));
    if (grid != nullptr) {
        grid->SetObjectCount(
            services.figures != nullptr ? static_cast<int32_t>(services.figures->size()) : 0);
        for (uint32_t k = 0; k < grid->ChildCount(); ++k) {
            // A press raises the pressed window among its siblings; the grid pages by their
            // order, so its buttons and figures must keep it.
            grid->ChildAt(k)->SetOverlapped(false);
            if (auto* choice = dynamic_cast<PmFigure*>(grid->ChildAt(k)))
                choice->SetTable(services.figures);
        }
    }
    Bind(u"exit", &GamePmState::OnExit);
    Bind(u"btMenuPm", &GamePmState::OnMenu);
    Bind(u"buttonBackPm", &GamePmState::OnMenuBack);
    Bind(u"buttonNewGamePm", &GamePmState::OnNewGame);
    Bind(u"buttonHelpPm", &GamePmState::OnHelp);
    Bind(u"buttonBackToPm", &GamePmState::OnHelpBack);
    Bind(u"buttonStart", &GamePmState::OnStart);
    Bind(u"buttonCancel", &GamePmState::OnCancel);
    Bind(u"reset", &GamePmState::OnReset);
    Bind(u"undo", &GamePmState::OnUndo);
    Bind(u"mbButtonOkPm", &GamePmState::OnWinOk);
    loaded = true;
}

void GamePmState::Unload() {
    for (UI::PmFigureElement* piece : pieces) {
        if (piece != nullptr)
            piece->SetListener(nullptr);
    }
    pieces.fill(nullptr);
    game.Start(nullptr, homes);
    gameFigure = -1;
    loaded = false;
}

void GamePmState::Enter() {
    if (screen == nullptr || services.manager == nullptr)
        return;
    services.manager->SetRoot(screen);
    screen->SetVisible(true);
    const int32_t index = services.currentFigure != nullptr ? *services.currentFigure : -1;
    const bool known = services.figures != nullptr && index >= 0 &&
                       static_cast<size_t>(index) < services.figures->size();
    if (!known) {
        // A fresh player, or a figure that is no longer in the table: choose one first.
        if (services.currentFigure != nullptr)
            *services.currentFigure = -1;
        Show(CHOOSER, true);
        return;
    }
    if (target != nullptr)
        target->SetFigureNumber(index);
    if (gameFigure != index)
        ResumeFigure(index);
    playing = true;
    ShowPieces();
    if (stopwatch) {
        if (stopwatch->IsPaused())
            stopwatch->Resume();
        else if (!stopwatch->IsRunning())
            stopwatch->Start();
    }
}

void GamePmState::Render(Graphics::Surface16&) {
    SetLabel(u"TimePm", TimeText(stopwatch ? stopwatch->ElapsedMs() : 0));
}

void GamePmState::LeaveToMenu() {
    playing = false;
    if (services.states != nullptr)
        services.states->ReturnToPrevious(false);
}

bool GamePmState::OnExit(const UI::EventArgs&) {
    if (stopwatch)
        stopwatch->Pause();
    LeaveToMenu();
    return true;
}

bool GamePmState::OnMenu(const UI::EventArgs&) {
    // Menu again while a layer is open changes nothing (a second pause would lose the first).
    if (LayerOpen())
        return true;
    Show(MENU, true);
    ShowPieces();
    if (stopwatch)
        stopwatch->Pause();
    return true;
}

bool GamePmState::OnMenuBack(const UI::EventArgs&) {
    Show(MENU, false);
    ShowPieces();
    if (stopwatch)
        stopwatch->Resume();
    return true;
}

bool GamePmState::OnNewGame(const UI::EventArgs&) {
    Show(MENU, false);
    Show(CHOOSER, true);
    ShowPieces();
    return true;
}

bool GamePmState::OnHelp(const UI::EventArgs&) {
    Show(MENU, false);
    Show(HELP, true);
    return true;
}

bool GamePmState::OnHelpBack(const UI::EventArgs&) {
    Show(HELP, false);
    Show(MENU, true);
    return true;
}

bool GamePmState::OnStart(const UI::EventArgs&) {
    auto* chosen = grid != nullptr ? dynamic_cast<PmFigure*>(grid->Selected()) : nullptr;
    if (chosen == nullptr || chosen->Figure() == nullptr)
        return true;
    if (target != nullptr)
        target->SetFigureNumber(chosen->FigureNumber());
    if (services.currentFigure != nullptr)
        *services.currentFigure = chosen->FigureNumber();
    Show(CHOOSER, false);
    Show(WIN_BOX, false);
    playing = true;
    StartFigure(chosen->FigureNumber());
    ShowPieces();
    return true;
}

void GamePmState::StartFigure(int32_t index) {
    PentominoFigure* figure = services.figures != nullptr && index >= 0 &&
                                      static_cast<size_t>(index) < services.figures->size()
                                  ? &(*services.figures)[static_cast<size_t>(index)]
                                  : nullptr;
    game.Start(figure, homes);
    gameFigure = figure != nullptr ? index : -1;
    if (stopwatch) {
        stopwatch->Reset();
        stopwatch->Start();
    }
}

void GamePmState::ResumeFigure(int32_t index) {
    StartFigure(index);
    const PentominoProgress* stored = services.progress;
    PentominoFigure* figure =
        game.HasFigure() ? &(*services.figures)[static_cast<size_t>(index)] : nullptr;
    if (stored == nullptr || !stored->stored || figure == nullptr ||
        stored->identity != figure->identity)
        return;
    game.Resume(figure, homes, stored->placements);
    if (stopwatch)
        stopwatch->StartFrom(stored->elapsedMs / 1000);
}

void GamePmState::SaveProgress() {
    const PentominoFigure* figure = game.Figure();
    if (services.progress == nullptr || figure == nullptr)
        return;
    PentominoProgress& stored = *services.progress;
    stored.stored = true;
    stored.identity = figure->identity;
    stored.placements = game.AllPlacements();
    stored.elapsedMs = stopwatch ? stopwatch->ElapsedMs() : 0;
}

bool GamePmState::OnCancel(const UI::EventArgs&) {
    if (!playing) {
        Show(CHOOSER, false);
        LeaveToMenu();
        return true;
    }
    Show(CHOOSER, false);
    ShowPieces();
    if (stopwatch)
        stopwatch->Resume();
    return true;
}

bool GamePmState::OnReset(const UI::EventArgs&) {
    if (LayerOpen() || !game.HasFigure())
        return true;
    game.Restart();
    ShowPieces();
    if (stopwatch) {
        stopwatch->Reset();
        stopwatch->Start();
    }
    return true;
}

bool GamePmState::OnUndo(const UI::EventArgs&) {
    if (!LayerOpen() && game.Undo())
        AfterStep();
    return true;
}

bool GamePmState::OnWinOk(const UI::EventArgs&) {
    Show(WIN_BOX, false);
    if (stopwatch)
        stopwatch->Reset();
    ShowPieces();
    return true;
}

bool GamePmState::Back() {
    UI::EventArgs none;
    if (UI::Window* box = Find(WIN_BOX); box != nullptr && box->IsVisible())
        return OnWinOk(none);
    if (UI::Window* help = Find(HELP); help != nullptr && help->IsVisible())
        return OnHelpBack(none);
    if (UI::Window* menu = Find(MENU); menu != nullptr && menu->IsVisible())
        return OnMenuBack(none);
    if (UI::Window* chooser = Find(CHOOSER); chooser != nullptr && chooser->IsVisible())
        return OnCancel(none);
    return OnExit(none);
}

bool GamePmState::LayerOpen() const {
    for (const char16_t* layer : {CHOOSER, MENU, HELP, WIN_BOX}) {
        if (const UI::Window* window = Find(layer); window != nullptr && window->IsVisible())
            return true;
    }
    return false;
}

int32_t GamePmState::StepPiece(const UI::PmFigureElement& piece) const {
    const int32_t index = piece.PieceIndex();
    if (!playing || LayerOpen() || index < 0 || pieces[static_cast<size_t>(index)] != &piece)
        return -1;
    return index;
}

void GamePmState::ShowPieces() {
    if (target == nullptr)
        return;
    const bool takesSteps = playing && game.HasFigure() && !game.Completed() && !LayerOpen();
    if (piecesLayer != nullptr)
        piecesLayer->SetEnabled(takesSteps);
    for (UI::PmFigureElement* piece : pieces) {
        if (piece == nullptr)
            continue;
        const PentominoPlacement& at = game.Placement(piece->PieceIndex());
        const int32_t s = piece->SquareSize();
        piece->ShowPlacement(target->X() + at.x * s, target->Y() + at.y * s, game.Board());
        piece->SetEnabled(takesSteps);
    }
}

void GamePmState::AfterStep() {
    const std::optional<uint32_t> gained = game.ClaimCompletion();
    if (gained) {
        if (services.availablePoints != nullptr)
            *services.availablePoints += *gained;
        if (services.totalPoints != nullptr)
            *services.totalPoints += *gained;
        SetLabel(u"gotScoresPm", String::FromUnsigned(*gained));
        const uint32_t balance =
            services.availablePoints != nullptr ? *services.availablePoints : 0;
        SetLabel(u"haveScoresPm", String::FromUnsigned(balance));
        Show(WIN_BOX, true);
    }
    ShowPieces();
}

void GamePmState::PieceMoved(UI::PmFigureElement& piece, int32_t x, int32_t y) {
    const int32_t index = StepPiece(piece);
    const int32_t s = piece.SquareSize();
    if (index >= 0 && target != nullptr && s > 0)
        static_cast<void>(
            game.Move(index, FloorDiv(x - target->X(), s), FloorDiv(y - target->Y(), s)));
    // A refused or empty move puts the piece back where the game has it.
    AfterStep();
}

void GamePmState::PieceTurned(UI::PmFigureElement& piece) {
    if (const int32_t index = StepPiece(piece); index >= 0)
        static_cast<void>(game.Turn(index));
    AfterStep();
}

void GamePmState::PieceFlipped(UI::PmFigureElement& piece) {
    if (const int32_t index = StepPiece(piece); index >= 0)
        static_cast<void>(game.Flip(index));
    AfterStep();
}

std::string GamePmState::Describe() const {
    std::string text = game.HasFigure() ? game.Board().Describe() : std::string();
    text +=
        "figure=" + std::to_string(gameFigure) + (game.Completed() ? " won=yes" : " won=no") + "\n";
    return text;
}
