#include "puzzles/pentominoui/GamePmState.h"

#include "engine/core/Stopwatch.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/pentomino/PentominoBoard.h"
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

} // namespace

GamePmState::GamePmState(ServicesSource source)
    : State(u"GamePmState"), source(std::move(source)) {}

GamePmState::~GamePmState() {
    // The pieces outlive the screen in the layout; they must not call back into it.
    for (UI::PmFigureElement* piece : pieces)
        piece->SetListener(nullptr);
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
    pieces.clear();
    for (uint32_t k = 0; piecesLayer != nullptr && k < piecesLayer->ChildCount(); ++k) {
        auto* piece = dynamic_cast<UI::PmFigureElement*>(piecesLayer->ChildAt(k));
        if (piece != nullptr && piece->Name() == PIECE_NAME) {
            piece->SetListener(this);
            pieces.push_back(piece);
        }
    }
    grid = dynamic_cast<UI::ObjectGrid*>(Find(u"figureGrid"));
    if (grid != nullptr) {
        grid->SetObjectCount(
            services.figures != nullptr ? static_cast<int32_t>(services.figures->size()) : 0);
        for (uint32_t k = 0; k < grid->ChildCount(); ++k) {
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
    for (UI::PmFigureElement* piece : pieces)
        piece->SetListener(nullptr);
    pieces.clear();
    undoList.clear();
    loaded = false;
}

const PentominoFigure* GamePmState::CurrentFigure() const {
    return target != nullptr ? target->Figure() : nullptr;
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
    playing = true;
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
    Show(MENU, true);
    if (stopwatch)
        stopwatch->Pause();
    return true;
}

bool GamePmState::OnMenuBack(const UI::EventArgs&) {
    Show(MENU, false);
    if (stopwatch)
        stopwatch->Resume();
    return true;
}

bool GamePmState::OnNewGame(const UI::EventArgs&) {
    Show(MENU, false);
    Show(CHOOSER, true);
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

bool GamePmState::OnStart(const UI::EventArgs& args) {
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
    if (stopwatch)
        stopwatch->Start();
    return OnReset(args);
}

bool GamePmState::OnCancel(const UI::EventArgs&) {
    if (!playing) {
        Show(CHOOSER, false);
        LeaveToMenu();
        return true;
    }
    Show(CHOOSER, false);
    if (stopwatch)
        stopwatch->Resume();
    return true;
}

bool GamePmState::OnReset(const UI::EventArgs&) {
    if (piecesLayer != nullptr)
        piecesLayer->SetEnabled(true);
    won = false;
    for (UI::PmFigureElement* piece : pieces)
        piece->ResetPiece();
    undoList.clear();
    if (stopwatch) {
        stopwatch->Reset();
        stopwatch->Start();
    }
    return true;
}

bool GamePmState::OnUndo(const UI::EventArgs&) {
    if (undoList.empty())
        return true;
    const UndoRecord record = undoList.back();
    undoList.pop_back();
    if (record.kind == 0)
        record.piece->RestorePosition(record.a, record.b);
    else
        record.piece->RestoreOrientation(record.a);
    record.piece->Evaluate(nullptr);
    return true;
}

bool GamePmState::OnWinOk(const UI::EventArgs&) {
    Show(WIN_BOX, false);
    if (piecesLayer != nullptr)
        piecesLayer->SetEnabled(false);
    if (stopwatch)
        stopwatch->Reset();
    undoList.clear();
    for (UI::PmFigureElement* piece : pieces)
        piece->SetEnabled(false);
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

void GamePmState::PieceChanged(UI::PmFigureElement& piece, int32_t kind, int32_t a, int32_t b) {
    undoList.push_back(UndoRecord{&piece, kind, a, b});
}

bool GamePmState::IsComplete() const {
    const PentominoFigure* figure = CurrentFigure();
    if (figure == nullptr || pieces.size() != static_cast<size_t>(PM_PIECE_COUNT))
        return false;
    PentominoBoard board(figure->grid);
    for (const UI::PmFigureElement* piece : pieces) {
        const int32_t index = piece->PieceIndex();
        if (index < 0)
            return false;
        board.Place(index, piece->PlacementOn(target));
    }
    return board.IsComplete();
}

void GamePmState::PieceEvaluated(UI::PmFigureElement&) {
    // The test runs on where the pieces lie rather than on their squares' looks, which another
    // piece's move can leave out of date.
    if (won || !playing || target == nullptr || services.figures == nullptr || !IsComplete())
        return;
    won = true;
    // IsComplete found the figure, so its number lies inside the table.
    PentominoFigure* figure = &(*services.figures)[static_cast<size_t>(target->FigureNumber())];
    uint32_t gained = 0;
    if (figure->solved == 0) {
        gained = WIN_POINTS;
        figure->solved = 1;
        if (services.availablePoints != nullptr)
            *services.availablePoints += gained;
        if (services.totalPoints != nullptr)
            *services.totalPoints += gained;
    }
    SetLabel(u"gotScoresPm", String::FromUtf8(std::to_string(gained).c_str()));
    const uint32_t balance = services.availablePoints != nullptr ? *services.availablePoints : 0;
    SetLabel(u"haveScoresPm", String::FromUtf8(std::to_string(balance).c_str()));
    Show(WIN_BOX, true);
}

std::string GamePmState::Describe() const {
    const PentominoFigure* figure = CurrentFigure();
    std::string text;
    if (figure != nullptr) {
        PentominoBoard board(figure->grid);
        for (const UI::PmFigureElement* piece : pieces) {
            if (piece->PieceIndex() >= 0)
                board.Place(piece->PieceIndex(), piece->PlacementOn(target));
        }
        text = board.Describe();
    }
    const int32_t index = target != nullptr && figure != nullptr ? target->FigureNumber() : -1;
    text += "figure=" + std::to_string(index) + (won ? " won=yes" : " won=no") + "\n";
    return text;
}
