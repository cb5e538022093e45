#pragma once

#include "engine/core/Clock.h"
#include "puzzles/logicgrid/CandidateCube.h"
#include "puzzles/logicgrid/LogicGridSave.h"
#include "puzzles/logicgrid/Rule.h"
#include "puzzles/points/PointsLedger.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// A logic grid game: the hidden solution, the clues that pin it down, and the candidate cube
// the player works on. The size N (3..6) is fixed for the life of the object; the screen keeps
// the program-wide size in step with Size().
class LogicGridPuzzle {
public:
    using ClueList = std::vector<std::unique_ptr<Rule>>;

    enum class Status {
        Playing,
        Won,
        // A value of the solution has been eliminated somewhere.
        Lost,
    };

    // Points a solved puzzle earns.
    static constexpr uint32_t WIN_POINTS = 1000;

    static constexpr int32_t MinSize = 3;
    static constexpr int32_t MaxSize = 6;
    // The largest clue lists the two clue panels can show.
    static constexpr int32_t MaxHorizontalClues = 20;
    static constexpr int32_t MaxVerticalClues = 10;

    // A new random puzzle of size n: reseeds the shared generator with the clock's tick count,
    // generates, then starts the candidates with the openings applied.
    [[nodiscard]] static std::unique_ptr<LogicGridPuzzle> Create(int32_t n, const Clock& clock);
    // A new random puzzle of size n drawn from the shared generator as it stands (no reseeding):
    // a given seed always yields the same puzzle.
    explicit LogicGridPuzzle(int32_t n);
    // A puzzle from given parts (tests and tools): the candidates start afresh with the
    // openings applied. The clues must name rows, values and columns below n.
    LogicGridPuzzle(int32_t n, const LogicGridSolution& solution, ClueList clues);

    // The saved game, reseeding the shared generator with the clock's tick count; the
    // candidates are taken as saved. Null when there is no saved game (size 2 or less) or when
    // the save is not a well-formed puzzle (size above 6, a row of the solution that is not a
    // permutation, a candidate entry other than 0 or its own value, a clue out of range).
    [[nodiscard]] static std::unique_ptr<LogicGridPuzzle> FromSave(const LogicGridSave& save,
                                                                   const Clock& clock);
    // What entering the game does: the saved game when there is a usable one, otherwise a new
    // puzzle of size 6.
    [[nodiscard]] static std::unique_ptr<LogicGridPuzzle> Restore(const LogicGridSave& save,
                                                                  const Clock& clock);

    LogicGridPuzzle(const LogicGridPuzzle&) = delete;
    LogicGridPuzzle& operator=(const LogicGridPuzzle&) = delete;

    // A new random puzzle of the same size, without reseeding; candidates restarted, its win
    // open to be claimed.
    void Regenerate();
    // Applies every opening clue, in list order, to the candidates.
    void ApplyOpenings();
    // The same puzzle from its beginning. A win already claimed stays claimed: solving the same
    // puzzle again pays nothing.
    void Restart();
    // Writes size, solution, candidates and clue records.
    void Save(LogicGridSave& out) const;
    // What the next visit continues: this game, or once its win has been claimed, a fresh puzzle
    // of the same size drawn from the shared generator, so a solved puzzle is never kept to be
    // solved again.
    void SaveForNextVisit(LogicGridSave& out) const;

    // Lost when a value of the solution has been eliminated, else won when every cell is
    // determined, else still playing.
    [[nodiscard]] Status Check() const;
    // Exactly once per puzzle, the first time it is found won: the ledger pays WIN_POINTS and
    // this returns what it paid; otherwise nothing. A game restored already won counts as
    // claimed, since whoever solved it was paid then.
    [[nodiscard]] std::optional<uint32_t> ClaimWin(PointsLedger& ledger);
    [[nodiscard]] bool WinClaimed() const { return winClaimed; }

    // The clues (indices into GetClues, in list order) that the candidates contradict: no
    // placement still on the grid makes them true. Empty while the player has removed only
    // false values, since the solution itself satisfies every clue.
    [[nodiscard]] std::vector<int32_t> ContradictedClues() const;
    // How many cells no longer hold their solution value as a possibility: what the "check"
    // tells the player, without saying which cells.
    [[nodiscard]] int32_t WrongCellCount() const;

    // Whether deduction alone, from fresh candidates, determines every cell: passes over the
    // clues in order until a whole pass changes nothing. When result is given it receives the
    // final candidates.
    [[nodiscard]] static bool IsSolvable(int32_t n, std::span<const Rule* const> clues,
                                         CandidateCube* result = nullptr);
    [[nodiscard]] bool IsSolvable() const;

    [[nodiscard]] int32_t Size() const { return n; }
    [[nodiscard]] const LogicGridSolution& GetSolution() const { return solution; }
    [[nodiscard]] const ClueList& GetClues() const { return clues; }
    [[nodiscard]] const CandidateCube& GetCandidates() const { return candidates; }
    // The player's eliminations go through this (CandidateCube::Eliminate).
    [[nodiscard]] CandidateCube& GetCandidates() { return candidates; }

    // What the last generation cost, for measuring the generator; it has no effect on play.
    struct GenerationStats {
        // Solutions drawn: 1 plus the lists thrown away for not fitting the clue panels.
        int32_t attempts = 0;
        // Clues appended while adding, over all attempts.
        int32_t cluesAdded = 0;
        // Random clues discarded as repeats of a clue already in the list.
        int32_t repeatsSkipped = 0;
    };
    [[nodiscard]] const GenerationStats& GetGenerationStats() const { return stats; }

private:
    struct Restored {};
    LogicGridPuzzle(Restored, int32_t n);

    void Generate();
    void ShuffleRow(int32_t row);
    void AddCluesUntilSolvable();
    void PruneClues();

    int32_t n;
    LogicGridSolution solution;
    ClueList clues;
    CandidateCube candidates;
    GenerationStats stats;
    bool winClaimed = false;
};
