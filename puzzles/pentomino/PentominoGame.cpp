/*
 * Holds the rules of one game: Start binds a figure record and the home placements, and Restart
 * rebuilds the board from them. Each step goes through TakesSteps and Apply, which records the
 * piece's previous placement on the undo list before moving it. ClaimCompletion ends the game once
 * the board is complete. The completed flag then makes every step, Undo and any further claim
 * refuse until Restart or Start clears it.
 */
#include "puzzles/pentomino/PentominoGame.h"

void PentominoGame::Start(PentominoFigure* value, const Placements& homePlacements) {
    figure = value;
    homes = homePlacements;
    Restart();
}

void PentominoGame::Restart() {
    // A null figure gives a default board, so the pieces can still be set at home while every step
    // is refused.
    board = figure != nullptr ? PentominoBoard(figure->grid) : PentominoBoard();
    for (int32_t piece = 0; piece < PM_PIECE_COUNT; ++piece)
        board.Place(piece, homes[static_cast<size_t>(piece)]);
    undoList.clear();
    completed = false;
}

void PentominoGame::Resume(PentominoFigure* value, const Placements& homePlacements,
                           const Placements& placements) {
    // Start runs first so the board, homes and undo list are reset; the stored placements then
    // overwrite the home ones piece by piece.
    Start(value, homePlacements);
    for (int32_t piece = 0; piece < PM_PIECE_COUNT; ++piece)
        board.Place(piece, placements[static_cast<size_t>(piece)]);
    // A game stored at its win is shown won again; the figure's solved flag already holds the
    // award, so claiming it now pays nothing.
    completed = figure != nullptr && board.IsComplete();
}

PentominoGame::Placements PentominoGame::AllPlacements() const {
    Placements all{};
    for (int32_t piece = 0; piece < PM_PIECE_COUNT; ++piece)
        all[static_cast<size_t>(piece)] = board.Placement(piece);
    return all;
}

bool PentominoGame::TakesSteps(int32_t piece) const {
    // The range test must come before board.Placement(piece), which every step calls right after
    // this check passes.
    return figure != nullptr && !completed && piece >= 0 && piece < PM_PIECE_COUNT;
}

bool PentominoGame::Apply(PentominoStepKind kind, int32_t piece, const PentominoPlacement& after) {
    const PentominoPlacement before = board.Placement(piece);
    // A step that leaves the piece where it was adds nothing to undo: moving a piece onto its own
    // square returns false.
    if (after == before)
        return false;
    undoList.push_back(PentominoStep{kind, piece, before});
    board.Place(piece, after);
    return true;
}

bool PentominoGame::Move(int32_t piece, int32_t x, int32_t y) {
    if (!TakesSteps(piece))
        return false;
    PentominoPlacement after = board.Placement(piece);
    after.x = x;
    after.y = y;
    return Apply(PentominoStepKind::Move, piece, after);
}

bool PentominoGame::Turn(int32_t piece) {
    if (!TakesSteps(piece))
        return false;
    PentominoPlacement after = board.Placement(piece);
    after.orientation = PmTurnedOrientation(piece, after.orientation);
    return Apply(PentominoStepKind::Turn, piece, after);
}

bool PentominoGame::Flip(int32_t piece) {
    if (!TakesSteps(piece))
        return false;
    PentominoPlacement after = board.Placement(piece);
    after.orientation = PmFlippedOrientation(piece, after.orientation);
    return Apply(PentominoStepKind::Flip, piece, after);
}

bool PentominoGame::Undo() {
    if (figure == nullptr || completed || undoList.empty())
        return false;
    const PentominoStep step = undoList.back();
    undoList.pop_back();
    board.Place(step.piece, step.before);
    return true;
}

std::optional<uint32_t> PentominoGame::ClaimCompletion(PointsLedger& ledger) {
    if (figure == nullptr || completed || !board.IsComplete())
        return std::nullopt;
    completed = true;
    undoList.clear();
    // The figure's solved flag is its prize: set once, by the first completion ever.
    PrizeClaim prize{figure->solved != 0};
    figure->solved = 1;
    return ledger.Award(prize, WIN_POINTS);
}
