/*
 * The play screen where a pentomino figure is built from twelve piece windows. Load takes the
 * services from the source, binds the window table, collects one piece window per piece index,
 * records each piece's home in figure squares and wires every button to its handler. Enter
 * continues the game for the current figure, resumes it from stored progress or opens the chooser
 * when no known figure is set. Piece gestures pass through StepPiece, which refuses them unless
 * the game is being played with no layer open; the game then takes the step, and AfterStep claims
 * a completion and redraws through ShowPieces. The stopwatch is paused while the menu, help or a
 * new-game choice is open and resumed when they close.
 */
#include "puzzles/pentominoui/GamePmState.h"

#include "engine/core/Stopwatch.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/pentominoui/PmFigure.h"
#include "puzzles/points/PointsLedger.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/ObjectGrid.h"
#include "puzzles/ui/ScreenWindows.h"
#include "puzzles/ui/WindowManager.h"

#include <cstdio>

namespace {

// Name of the layout window that BindScreen looks up and binds the table under.
constexpr const char16_t* SCREEN = u"GamePmMenu";
// All twelve piece windows carry this one name; Load tells them apart by PieceIndex, not by name.
constexpr const char16_t* PIECE_NAME = u"figLine";

// Division rounding toward minus infinity: trays lie left of and below the figure.
int32_t FloorDiv(int32_t v, int32_t s) {
    // C++ division truncates toward zero, so a negative remainder needs one step down. Example: v
    // = -7, s = 5 gives q = -1, and -5 > -7, so the result is -2 (-10 ≤ -7); v = 7 gives 1
    // unchanged. s must be positive; both callers guard it.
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

std::span<const UI::WindowSlot<GamePmState>> GamePmState::WindowTable() {
    using UI::Bound;
    using UI::WindowScope;
    constexpr const char* BUTTON = "FixedButton";
    constexpr const char* LABEL = "Label";
    // Built once and kept for the program's life, so the returned span stays valid. holder names
    // the parent layer of a window; Modal layers start hidden and name their cancel button.
    static const UI::WindowSlot<GamePmState> table[] = {
        // The figure and the pieces over it.
        Bound<&GamePmState::piecesLayer>({.name = u"pmFiguresLayer"}),
        Bound<&GamePmState::target>({.name = u"figToBuild",
                                     .className = "PmFigure",
                                     .holder = u"pmFiguresLayer",
                                     .directChild = true}),
        Bound<&GamePmState::firstPiece>({.name = PIECE_NAME,
                                         .className = "PmFigureElement",
                                         .holder = u"pmFiguresLayer",
                                         .directChild = true}),
        // The bar.
        Bound<&GamePmState::timeLabel>({.name = u"TimePm", .className = LABEL}),
        Bound<&GamePmState::menuButton>({.name = u"btMenuPm", .className = BUTTON}),
        Bound<&GamePmState::undoButton>({.name = u"undo", .className = BUTTON}),
        Bound<&GamePmState::resetButton>({.name = u"reset", .className = BUTTON}),
        Bound<&GamePmState::exitButton>({.name = u"exit", .className = BUTTON}),
        // The layers, each holding the input while it is shown.
        Bound<&GamePmState::chooser>({.name = u"ChooseFigure",
                                      .scope = WindowScope::Modal,
                                      .shownAtStart = false,
                                      .cancel = u"buttonCancel"}),
        Bound<&GamePmState::grid>(
            {.name = u"figureGrid", .className = "ObjectGrid", .holder = u"ChooseFigure"}),
        Bound<&GamePmState::startButton>(
            {.name = u"buttonStart", .className = BUTTON, .holder = u"ChooseFigure"}),
        Bound<&GamePmState::cancelButton>(
            {.name = u"buttonCancel", .className = BUTTON, .holder = u"ChooseFigure"}),
        Bound<&GamePmState::menu>({.name = u"MenuPm",
                                   .scope = WindowScope::Modal,
                                   .shownAtStart = false,
                                   .cancel = u"buttonBackPm"}),
        Bound<&GamePmState::menuBack>(
            {.name = u"buttonBackPm", .className = BUTTON, .holder = u"MenuPm"}),
        Bound<&GamePmState::newGameButton>(
            {.name = u"buttonNewGamePm", .className = BUTTON, .holder = u"MenuPm"}),
        Bound<&GamePmState::helpButton>(
            {.name = u"buttonHelpPm", .className = BUTTON, .holder = u"MenuPm"}),
        Bound<&GamePmState::helpPage>({.name = u"GamePmHelp",
                                       .scope = WindowScope::Modal,
                                       .shownAtStart = false,
                                       .cancel = u"buttonBackToPm"}),
        Bound<&GamePmState::helpBack>(
            {.name = u"buttonBackToPm", .className = BUTTON, .holder = u"GamePmHelp"}),
        Bound<&GamePmState::winBox>({.name = u"mbLayerPm",
                                     .scope = WindowScope::Modal,
                                     .shownAtStart = false,
                                     .cancel = u"mbButtonOkPm"}),
        Bound<&GamePmState::wonPoints>(
            {.name = u"gotScoresPm", .className = LABEL, .holder = u"mbLayerPm"}),
        Bound<&GamePmState::availablePoints>(
            {.name = u"haveScoresPm", .className = LABEL, .holder = u"mbLayerPm"}),
        Bound<&GamePmState::winOk>(
            {.name = u"mbButtonOkPm", .className = BUTTON, .holder = u"mbLayerPm"}),
    };
    return table;
}

std::vector<UI::WindowRequirement> GamePmState::Windows() {
    // Derived from the same table that Load binds, so the requirements list exactly the windows
    // that binding expects.
    return UI::RequirementsOf(WindowTable());
}

void GamePmState::ShowLayer(UI::Window* layer, bool shown) {
    layers.Show(services.manager, layer, shown);
}

// ------------------------------------------------------------------ life cycle

void GamePmState::Load() {
    // An empty source gives default services, whose figures and currentFigure pointers are null,
    // so the check below fails the load. progress and states are not required here; the code tests
    // them before each use.
    services = source ? source() : PentominoScreenServices{};
    if (services.clock == nullptr || services.figures == nullptr ||
        services.currentFigure == nullptr || services.points == nullptr ||
        services.manager == nullptr) {
        FailLoad("the program gave the screen no clock, figures or points");
        return;
    }
    std::string problem;
    UI::Window* found =
        UI::BindScreen(services.layoutRoot, SCREEN, WindowTable(), *this, layers, problem);
    // On failure BindScreen returns null and leaves the reason in problem.
    if (found == nullptr) {
        FailLoad(problem);
        return;
    }
    // The twelve pieces share one name; each says which piece it is.
    pieces.fill(nullptr);
    // Children with another name or class, or a negative index, are skipped; when two share an
    // index the first one found is kept.
    for (uint32_t k = 0; k < piecesLayer->ChildCount(); ++k) {
        auto* piece = dynamic_cast<UI::PmFigureElement*>(piecesLayer->ChildAt(k));
        const int32_t index =
            piece != nullptr && piece->Name() == PIECE_NAME ? piece->PieceIndex() : -1;
        if (index >= 0 && pieces[static_cast<size_t>(index)] == nullptr)
            pieces[static_cast<size_t>(index)] = piece;
    }
    for (size_t index = 0; index < pieces.size(); ++index) {
        // A single missing index clears the whole array, so after a failed load every entry is
        // null and the destructor and Unload touch nothing.
        if (pieces[index] == nullptr) {
            pieces.fill(nullptr);
            FailLoad("GamePmMenu: pmFiguresLayer has no \"figLine\" (PmFigureElement) for piece " +
                     std::to_string(index));
            return;
        }
    }
    // screen is set only once everything is found; Enter and Back treat a null screen as a screen
    // that did not load.
    screen = found;
    // The stopwatch exists only after a successful load; every use below tests it first.
    stopwatch.emplace(*services.clock);
    target->SetTable(services.figures);
    // A pressed piece rises among the pieces only, never over the menu or the boxes.
    piecesLayer->SetOverlapped(false);
    for (UI::PmFigureElement* piece : pieces) {
        piece->SetListener(this);
        // A square size of 0 is taken as 1 to avoid dividing by zero. Example: HomeX 95, target X
        // 180, s 20 gives FloorDiv(-85, 20) = -5, a home five squares left of the figure; the
        // third component is always 0.
        const int32_t s = piece->SquareSize() > 0 ? piece->SquareSize() : 1;
        homes[static_cast<size_t>(piece->PieceIndex())] = {
            FloorDiv(piece->HomeX() - target->X(), s), FloorDiv(piece->HomeY() - target->Y(), s),
            0};
    }
    // One grid object per figure, and each PmFigure child draws from the same table as the target.
    grid->SetObjectCount(static_cast<int32_t>(services.figures->size()));
    for (uint32_t k = 0; k < grid->ChildCount(); ++k) {
        if (auto* choice = dynamic_cast<PmFigure*>(grid->ChildAt(k)))
            choice->SetTable(services.figures);
    }

    using Handler = bool (GamePmState::*)(const UI::EventArgs&);
    const std::pair<UI::Window*, Handler> clicks[] = {
        {exitButton, &GamePmState::OnExit},   {menuButton, &GamePmState::OnMenu},
        {menuBack, &GamePmState::OnMenuBack}, {newGameButton, &GamePmState::OnNewGame},
        {helpButton, &GamePmState::OnHelp},   {helpBack, &GamePmState::OnHelpBack},
        {startButton, &GamePmState::OnStart}, {cancelButton, &GamePmState::OnCancel},
        {resetButton, &GamePmState::OnReset}, {undoButton, &GamePmState::OnUndo},
        {winOk, &GamePmState::OnWinOk},
    };
    // Every button calls its handler on this screen; each handler returns true.
    for (const auto& [window, handler] : clicks)
        UI::BindClick(window, handler, this);
    // Reached only after every window, piece and handler is in place.
    MarkLoaded();
}

void GamePmState::Unload() {
    for (UI::PmFigureElement* piece : pieces) {
        if (piece != nullptr)
            piece->SetListener(nullptr);
    }
    // Pieces are detached before clearing so none can call the screen after it unloads.
    pieces.fill(nullptr);
    // A null figure empties the game, and gameFigure -1 makes the next Enter resume from stored
    // progress.
    game.Start(nullptr, homes);
    gameFigure = -1;
    loaded = false;
}

void GamePmState::Enter() {
    // The load failed; there is nothing to show.
    if (screen == nullptr)
        return;
    services.manager->SetRoot(screen);
    screen->SetVisible(true);
    // Load has already checked currentFigure and figures for null.
    const int32_t index = *services.currentFigure;
    const bool known = index >= 0 && static_cast<size_t>(index) < services.figures->size();
    if (!known) {
        // A fresh player, or a figure that is no longer in the table: choose one first.
        *services.currentFigure = -1;
        playing = false;
        ShowLayer(chooser, true);
        return;
    }
    target->SetFigureNumber(index);
    // Coming back to the figure already in play keeps the game as it lies; only a different figure
    // is rebuilt from the stored progress.
    if (gameFigure != index)
        ResumeFigure(index);
    playing = true;
    ShowPieces();
    // A clock paused on leaving resumes, a fresh one starts, and a running one is left alone.
    if (stopwatch) {
        if (stopwatch->IsPaused())
            stopwatch->Resume();
        else if (!stopwatch->IsRunning())
            stopwatch->Start();
    }
}

void GamePmState::Leave() {
    // Nothing stays open for the next visit.
    layers.HideAll(services.manager);
    // Gestures arriving after leaving are refused by StepPiece.
    playing = false;
}

void GamePmState::Render(Graphics::Surface16&) {
    // The clock text is refreshed on each render, showing 0 before the stopwatch exists.
    if (timeLabel != nullptr)
        timeLabel->SetText(TimeText(stopwatch ? stopwatch->ElapsedMs() : 0));
}

int64_t GamePmState::MillisecondsToNextChange() const {
    // -1 when there is no label or clock.
    return timeLabel != nullptr && stopwatch ? stopwatch->MillisecondsToNextChange() : -1;
}

void GamePmState::LeaveToMenu() {
    playing = false;
    // Without a state manager the screen stays where it is.
    if (services.states != nullptr)
        services.states->ReturnToPrevious(false);
}

bool GamePmState::OnExit(const UI::EventArgs&) {
    // Paused rather than reset, so Enter resumes the same elapsed time.
    if (stopwatch)
        stopwatch->Pause();
    LeaveToMenu();
    return true;
}

bool GamePmState::OnMenu(const UI::EventArgs&) {
    // Menu again while a layer is open changes nothing (a second pause would lose the first).
    if (LayerOpen())
        return true;
    ShowLayer(menu, true);
    // With the menu now open, ShowPieces disables the pieces.
    ShowPieces();
    if (stopwatch)
        stopwatch->Pause();
    return true;
}

bool GamePmState::OnMenuBack(const UI::EventArgs&) {
    ShowLayer(menu, false);
    ShowPieces();
    // Pairs with the pause in OnMenu.
    if (stopwatch)
        stopwatch->Resume();
    return true;
}

// The clock stays paused from OnMenu; OnCancel resumes it and OnStart resets it.
bool GamePmState::OnNewGame(const UI::EventArgs&) {
    ShowLayer(menu, false);
    ShowLayer(chooser, true);
    ShowPieces();
    return true;
}

bool GamePmState::OnHelp(const UI::EventArgs&) {
    ShowLayer(menu, false);
    // Help is reached from the menu, so the clock remains paused throughout.
    ShowLayer(helpPage, true);
    return true;
}

bool GamePmState::OnHelpBack(const UI::EventArgs&) {
    ShowLayer(helpPage, false);
    ShowLayer(menu, true);
    return true;
}

bool GamePmState::OnStart(const UI::EventArgs&) {
    auto* chosen = dynamic_cast<PmFigure*>(grid->Selected());
    // Nothing selected, or a selection without a figure: the chooser stays open.
    if (chosen == nullptr || chosen->Figure() == nullptr)
        return true;
    target->SetFigureNumber(chosen->FigureNumber());
    *services.currentFigure = chosen->FigureNumber();
    ShowLayer(chooser, false);
    ShowLayer(winBox, false);
    playing = true;
    // Always starts afresh, even when the chosen figure is the one in play.
    StartFigure(chosen->FigureNumber());
    ShowPieces();
    return true;
}

void GamePmState::StartFigure(int32_t index) {
    // An index outside the table gives a null figure: the game is emptied and gameFigure is -1.
    PentominoFigure* figure = index >= 0 && static_cast<size_t>(index) < services.figures->size()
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
    // Started afresh first, so a missing, unsaved or mismatched record leaves a fresh game.
    StartFigure(index);
    const PentominoProgress* stored = services.progress;
    PentominoFigure* figure =
        game.HasFigure() ? &(*services.figures)[static_cast<size_t>(index)] : nullptr;
    // Stored placements apply only when the stored identity matches the figure now in the table.
    if (stored == nullptr || !stored->stored || figure == nullptr ||
        stored->identity != figure->identity)
        return;
    game.Resume(figure, homes, stored->placements);
    if (stopwatch)
        stopwatch->StartFrom(stored->elapsedMs / 1000);
}

void GamePmState::SaveProgress() {
    const PentominoFigure* figure = game.Figure();
    // Nothing is written without storage for progress or a figure in the game; otherwise the
    // record is overwritten.
    if (services.progress == nullptr || figure == nullptr)
        return;
    PentominoProgress& stored = *services.progress;
    stored.stored = true;
    stored.identity = figure->identity;
    stored.placements = game.AllPlacements();
    stored.elapsedMs = stopwatch ? stopwatch->ElapsedMs() : 0;
}

bool GamePmState::OnCancel(const UI::EventArgs&) {
    ShowLayer(chooser, false);
    // The chooser was opened by Enter with no known figure, so there is no game to return to and
    // cancelling leaves the screen.
    if (!playing) {
        LeaveToMenu();
        return true;
    }
    ShowPieces();
    // The chooser came from the menu, so this pairs with the pause in OnMenu.
    if (stopwatch)
        stopwatch->Resume();
    return true;
}

bool GamePmState::OnReset(const UI::EventArgs&) {
    // Ignored while a layer covers the game or when no figure is in play.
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
    // The board is redrawn only when Undo reports a step taken back.
    if (!LayerOpen() && game.Undo())
        AfterStep();
    return true;
}

bool GamePmState::OnWinOk(const UI::EventArgs&) {
    ShowLayer(winBox, false);
    if (stopwatch)
        stopwatch->Reset();
    ShowPieces();
    return true;
}

bool GamePmState::Back() {
    if (screen == nullptr)
        return false;
    // The layers answer Escape themselves (the window manager asks them first); with none open
    // Escape leaves the screen.
    if (LayerOpen())
        return services.manager->CancelTopModal();
    // Same as the exit button, including the pause of the clock.
    return OnExit(UI::EventArgs());
}

bool GamePmState::LayerOpen() const {
    // Unbound layers count as closed.
    for (const UI::Window* layer : {chooser, menu, helpPage, winBox}) {
        if (layer != nullptr && layer->IsVisible())
            return true;
    }
    return false;
}

int32_t GamePmState::StepPiece(const UI::PmFigureElement& piece) const {
    const int32_t index = piece.PieceIndex();
    // Also requires the window to be the one bound for its index, so only the twelve registered
    // pieces can step the game.
    if (!playing || LayerOpen() || index < 0 || pieces[static_cast<size_t>(index)] != &piece)
        return -1;
    return index;
}

void GamePmState::ShowPieces() {
    if (target == nullptr)
        return;
    // The pieces take gestures only while a figure is being played, not yet completed, with
    // nothing open over it.
    const bool takesSteps = playing && game.HasFigure() && !game.Completed() && !LayerOpen();
    if (piecesLayer != nullptr)
        piecesLayer->SetEnabled(takesSteps);
    for (UI::PmFigureElement* piece : pieces) {
        if (piece == nullptr)
            continue;
        const PentominoPlacement& at = game.Placement(piece->PieceIndex());
        const int32_t s = piece->SquareSize();
        // Squares back to pixels, the inverse of the FloorDiv in PieceMoved: x = 3 with s = 20 and
        // target X 180 gives 240.
        piece->ShowPlacement(target->X() + at.x * s, target->Y() + at.y * s, game.Board());
        piece->SetEnabled(takesSteps);
    }
}

void GamePmState::AfterStep() {
    // A value comes back only when the game pays for a completion; the labels then show that
    // amount and the ledger's total available.
    if (const std::optional<uint32_t> won = game.ClaimCompletion(*services.points)) {
        // Like every win box: what the win paid and what there is to spend now.
        wonPoints->SetText(String::FromUnsigned(*won));
        availablePoints->SetText(String::FromUnsigned(services.points->Available()));
        ShowLayer(winBox, true);
    }
    ShowPieces();
}

void GamePmState::PieceMoved(UI::PmFigureElement& piece, int32_t x, int32_t y) {
    const int32_t index = StepPiece(piece);
    const int32_t s = piece.SquareSize();
    // The drop point becomes figure squares, rounded down so points left of or above the figure
    // give negative squares: x one pixel left of the target with s 20 gives -1.
    if (index >= 0 && s > 0)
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
    // The board part is empty when no figure is in play; the figure and won line always follow.
    std::string text = game.HasFigure() ? game.Board().Describe() : std::string();
    text +=
        "figure=" + std::to_string(gameFigure) + (game.Completed() ? " won=yes" : " won=no") + "\n";
    return text;
}
