#pragma once

#include "puzzles/pentomino/PentominoBoard.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/points/PointsLedger.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What a step of the player did to one piece; undo puts the piece back where it lay before.
enum class PentominoStepKind : uint8_t {
    Move,
    Turn,
    Flip
};

struct PentominoStep {
    PentominoStepKind kind = PentominoStepKind::Move;
    int32_t piece = 0;
    PentominoPlacement before;
};

// One game of Pentomino: the figure to cover, where the twelve pieces lie, the undo list and the
// completion with its award. The screen only turns gestures into steps and shows the board; every
// rule lives here, so the game plays the same from a test, a script or the desktop.
//
// Placements are in squares of the figure grid; the trays lie on the same grid outside the
// figure, so a piece at home is just a placement off the figure.
class PentominoGame {
public:
    // Points the first completion of a figure pays.
    static constexpr uint32_t WIN_POINTS = 1000;

    using Placements = std::array<PentominoPlacement, PM_PIECE_COUNT>;

    // Starts a figure with every piece at its home and nothing to undo. figure is a record of
    // the program's figure table (its solved flag is set by the first completion); null ends the
    // game (no figure to build, every step refused).
    void Start(PentominoFigure* figure, const Placements& homes);
    // Every piece back home, nothing to undo, the figure open again.
    void Restart();
    // A game continued from a store: the pieces where they were, nothing to undo. A figure
    // already covered by them stays completed, without paying again.
    void Resume(PentominoFigure* figure, const Placements& homes, const Placements& placements);

    // The player's steps. Each is recorded for undo and returns false when it changed nothing or
    // the game takes no steps (no figure, or the figure is complete).
    bool Move(int32_t piece, int32_t x, int32_t y);
    bool Turn(int32_t piece);
    bool Flip(int32_t piece);
    // Takes the newest step back; false when there is none or the figure is complete.
    bool Undo();

    // After a step: when the pieces cover the figure for the first time since it started, the
    // game is completed and the ledger pays the completion (WIN_POINTS when the figure was never
    // solved before, which marks it solved; nothing for a figure solved earlier); this returns
    // what it paid. Otherwise nothing. A completion is claimed once: undo, restart or a later
    // call never pay it again.
    [[nodiscard]] std::optional<uint32_t> ClaimCompletion(PointsLedger& ledger);

    [[nodiscard]] bool HasFigure() const { return figure != nullptr; }
    [[nodiscard]] bool Completed() const { return completed; }
    [[nodiscard]] const PentominoBoard& Board() const { return board; }
    [[nodiscard]] const PentominoPlacement& Placement(int32_t piece) const {
        return board.Placement(piece);
    }
    [[nodiscard]] Placements AllPlacements() const;
    [[nodiscard]] const std::vector<PentominoStep>& UndoList() const { return undoList; }
    [[nodiscard]] const PentominoFigure* Figure() const { return figure; }

private:
    [[nodiscard]] bool TakesSteps(int32_t piece) const;
    bool Apply(PentominoStepKind kind, int32_t piece, const PentominoPlacement& after);

    PentominoFigure* figure = nullptr;
    Placements homes{};
    PentominoBoard board;
    std::vector<PentominoStep> undoList;
    bool completed = false;
};
