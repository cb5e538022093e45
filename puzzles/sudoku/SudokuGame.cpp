#include "puzzles/sudoku/SudokuGame.h"

#include "puzzles/sudoku/SudokuSolver.h"

namespace {

constexpr uint32_t AWARDS[4] = {50, 150, 300, 500};

} // namespace

SudokuGame::SudokuGame(const SudokuPuzzleStore& store, SudokuSettings& settings, const Clock& clock,
                       PointsLedger& points)
    : board(settings.storedBoard), stopwatch(clock), store(&store), settings(&settings),
      clock(&clock), points(&points) {}

void SudokuGame::NewGame(int32_t difficulty) {
    settings->difficulty = difficulty;
    // Without puzzles of that difficulty the board is set up again from the last pick.
    (void)store->PickPuzzle(difficulty, board.solution, board.mask);
    board.SetupBoard();
    stopwatch.Start();
    clockPaused = false;
    history.clear();
    checkpoints.clear();
    creating = false;
    prize = PrizeClaim{};
    UpdateIndicator();
}

void SudokuGame::PushUndo() {
    history.push_back(board.cells);
}

SudokuGame::Placement SudokuGame::PlaceFromDigitLayer(int32_t cell, int32_t digit) {
    Placement p;
    if (cell < 0 || cell >= 81 || Solved() ||
        board.cells[static_cast<size_t>(cell)].state == SudokuCell::STATE_LOCKED) {
        p.previousDigit = cell >= 0 && cell < 81 ? board.cells[static_cast<size_t>(cell)].digit : 0;
        return p;
    }
    PushUndo();
    undoEnabled = true;
    p.previousDigit = board.PlaceDigit(cell, digit, &p.solved);
    p.changed = p.previousDigit != digit;
    if (p.solved) {
        p.award = RecordSolved();
        p.balance = points->Available();
    }
    if (p.changed)
        MarkChanged();
    return p;
}

void SudokuGame::MarkChanged() {
    atCheckpoint = false;
    indicatorNumber = static_cast<int32_t>(checkpoints.size()) + 1;
    indicatorPlus = true;
}

void SudokuGame::UpdateIndicator() {
    auto n = static_cast<int32_t>(history.size());
    auto k = static_cast<int32_t>(checkpoints.size());
    undoEnabled = n > 0 && !Solved();
    indicatorNumber = k + 1;
    atCheckpoint = k > 0 && checkpoints.back() == n;
    indicatorPlus = !atCheckpoint;
}

String SudokuGame::IndicatorText() const {
    String text = String::FromInt(indicatorNumber);
    if (indicatorPlus)
        text += u'+';
    return text;
}

SudokuGame::UndoResult SudokuGame::Undo() {
    // A solved board is finished: taking its last digit back would only let it be won again.
    if (Solved())
        return UndoResult::Refused;
    // At a checkpoint the player must go back through the checkpoint button; only a user puzzle
    // may undo past it.
    if (atCheckpoint && settings->difficulty != SudokuSettings::USER_DIFFICULTY)
        return UndoResult::Refused;
    if (history.empty())
        return UndoResult::Nothing;
    board.cells = history.back();
    history.pop_back();
    if (!checkpoints.empty() && static_cast<int32_t>(history.size()) < checkpoints.back())
        checkpoints.pop_back();
    UpdateIndicator();
    return UndoResult::Restored;
}

bool SudokuGame::SaveCheckpoint() {
    if (checkpoints.size() >= MAX_CHECKPOINTS || history.empty() || atCheckpoint)
        return false;
    checkpoints.push_back(static_cast<int32_t>(history.size()));
    UpdateIndicator();
    return true;
}

SudokuGame::CheckpointResult SudokuGame::LoadCheckpoint() {
    if (history.empty() || Solved())
        return CheckpointResult::Nothing;
    if (atCheckpoint) {
        // Standing on the newest checkpoint: drop it and go on to the one before. The newest
        // snapshot goes too, except when it is the board of that earlier checkpoint: straight
        // after saving (or undoing onto) a checkpoint one placement past the previous one, the
        // history ends with exactly that board, and dropping it would show the board one step
        // before the checkpoint the indicator names.
        atCheckpoint = false;
        if (!checkpoints.empty())
            checkpoints.pop_back();
        if (!history.empty() &&
            (checkpoints.empty() || static_cast<int32_t>(history.size()) > checkpoints.back() + 1))
            history.pop_back();
    }
    if (!checkpoints.empty()) {
        int32_t last = checkpoints.back();
        int32_t drop = static_cast<int32_t>(history.size()) - last - 1;
        for (int32_t i = 0; i < drop && !history.empty(); ++i)
            history.pop_back();
        if (!history.empty())
            board.cells = history.back();
        atCheckpoint = true;
        indicatorNumber = static_cast<int32_t>(checkpoints.size()) + 1;
        indicatorPlus = false;
        return CheckpointResult::Checkpoint;
    }
    board.cells = settings->storedBoard;
    history.clear();
    UpdateIndicator();
    return CheckpointResult::StoredBoard;
}

uint32_t SudokuGame::RecordSolved() {
    const int32_t d = settings->difficulty;
    if (Solved()) {
        board.LockAll();
        return 0;
    }
    uint32_t award = 0;
    if (d >= 0 && d <= 3) {
        SudokuStats& s = settings->stats[static_cast<size_t>(d)];
        // The count comes from the settings file; held at its largest value it cannot wrap to 0
        // and divide the average by zero.
        if (s.solvedCount < UINT32_MAX)
            s.solvedCount += 1;
        uint32_t t = stopwatch.ElapsedSeconds();
        stopwatch.Stop();
        if (s.minimum == 0 || t < s.minimum)
            s.minimum = t;
        if (t > s.maximum)
            s.maximum = t;
        // Widened so that a long history of long games cannot wrap the running sum.
        uint64_t sum = static_cast<uint64_t>(t) + static_cast<uint64_t>(s.average) *
                                                      (static_cast<uint64_t>(s.solvedCount) - 1);
        s.average = static_cast<uint32_t>(sum / s.solvedCount);
        award = AWARDS[d];
    }
    // A puzzle of one's own earns nothing, but it is paid all the same: solved once, it stays so.
    award = points->Award(prize, award);
    undoEnabled = false;
    board.LockAll();
    return award;
}

int32_t SudokuGame::MarkState(int32_t cell, int32_t digit) const {
    if (cell < 0 || cell >= 81 || digit < 1 || digit > 9)
        return 0;
    const int8_t mark =
        board.cells[static_cast<size_t>(cell)].marks[static_cast<size_t>(digit - 1)];
    return mark > 0 ? 1 : mark < 0 ? 2 : 0;
}

int32_t SudokuGame::CycleMark(int32_t cell, int32_t digit) {
    const int32_t state = MarkState(cell, digit);
    if (cell < 0 || cell >= 81 || digit < 1 || digit > 9 ||
        board.cells[static_cast<size_t>(cell)].state == SudokuCell::STATE_LOCKED)
        return state;
    if (state == 0) {
        board.SetMark(cell, digit);
        return 1;
    }
    if (state == 1 && settings->showCrossedNums != 0) {
        board.CrossMark(cell, digit);
        return 2;
    }
    board.ClearMark(cell, digit);
    return 0;
}

bool SudokuGame::EraseWithUndo(int32_t cell) {
    if (cell < 0 || cell >= 81)
        return false;
    const SudokuCell& c = board.cells[static_cast<size_t>(cell)];
    if (c.state == SudokuCell::STATE_LOCKED)
        return false;
    bool any = c.digit != 0;
    for (int8_t m : c.marks)
        any = any || m != 0;
    if (!any)
        return false;
    // A key press is easy to make by mistake, so it can be undone.
    PushUndo();
    board.EraseCell(cell);
    if (creating)
        board.CheckBoard();
    UpdateIndicator();
    return true;
}

void SudokuGame::Erase(int32_t cell) {
    if (cell < 0 || cell >= 81 ||
        board.cells[static_cast<size_t>(cell)].state == SudokuCell::STATE_LOCKED)
        return;
    board.EraseCell(cell);
}

SudokuGame::CreatedCheck SudokuGame::CheckCreated() const {
    SudokuDigits entered{};
    for (size_t k = 0; k < 81; ++k)
        entered[k] = static_cast<uint8_t>(board.cells[k].digit);
    const int32_t solutions = SudokuSolver::CountSolutions(entered, 2, nullptr);
    return solutions == 1   ? CreatedCheck::OneSolution
           : solutions == 0 ? CreatedCheck::NoSolution
                            : CreatedCheck::ManySolutions;
}

SudokuHint SudokuGame::NextStep() const {
    SudokuDigits position{};
    SudokuDigits givens{};
    for (size_t k = 0; k < 81; ++k) {
        const SudokuCell& c = board.cells[k];
        position[k] = static_cast<uint8_t>(c.digit);
        if (c.state == SudokuCell::STATE_LOCKED)
            givens[k] = static_cast<uint8_t>(c.digit);
    }
    SudokuDigits solution{};
    if (SudokuSolver::CountSolutions(givens, 2, &solution) != 1)
        solution = SudokuDigits{};
    return FindSudokuHint(position, solution);
}

void SudokuGame::PauseClock() {
    if (clockPaused || !stopwatch.IsRunning())
        return;
    stopwatch.Pause();
    clockPaused = true;
}

void SudokuGame::ResumeClock() {
    if (!clockPaused)
        return;
    clockPaused = false;
    stopwatch.Resume();
}

void SudokuGame::StartCreate() {
    board.StartCreate();
    // An empty board has no conflict, so starting the entered puzzle is allowed until one appears.
    board.CheckBoard();
    settings->difficulty = SudokuSettings::USER_DIFFICULTY;
    // Checkpoints are depths into the history; with the history gone they would point into the
    // new one at random, so they go with it.
    history.clear();
    checkpoints.clear();
    ClearStopwatch();
    clockPaused = false;
    creating = true;
    prize = PrizeClaim{};
    UpdateIndicator();
}

void SudokuGame::PlayCreated() {
    board.LockEntries();
    history.clear();
    checkpoints.clear();
    stopwatch.Start();
    clockPaused = false;
    creating = false;
    prize = PrizeClaim{};
    UpdateIndicator();
}

void SudokuGame::ClearBoard() {
    board.ClearEntries();
    history.clear();
    checkpoints.clear();
    UpdateIndicator();
}

void SudokuGame::RestoreFromSettings() {
    board.cells = settings->storedBoard;
    // A board kept as won was paid when it was won.
    prize.paid = board.AllLocked();
    if (settings->difficulty == SudokuSettings::USER_DIFFICULTY)
        ClearStopwatch();
    UpdateIndicator();
}

void SudokuGame::SaveToSettings() {
    settings->storedBoard = board.cells;
    settings->elapsedSeconds = stopwatch.ElapsedSeconds();
}

void SudokuGame::Leave() {
    if (creating)
        NewGame(0);
    SaveToSettings();
    stopwatch.Stop();
}

void SudokuGame::StartClockOnEntry() {
    const uint32_t elapsed = settings->elapsedSeconds;
    stopwatch.Reset();
    clockPaused = false;
    const bool solved = board.AllLocked();
    if (elapsed != 0 || (!solved && !creating)) {
        stopwatch.StartFrom(elapsed);
        if (solved)
            stopwatch.Pause();
    }
}
