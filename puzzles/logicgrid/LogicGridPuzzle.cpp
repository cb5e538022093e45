#include "puzzles/logicgrid/LogicGridPuzzle.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cassert>

namespace {

// Passes over the clues until a whole pass changes nothing; returns whether every cell ended up
// determined. Stops early once everything is determined: the clues of a generated puzzle are
// true of its solution, so no later pass can remove anything from a fully determined grid.
bool Settle(CandidateCube& cube, std::span<const Rule* const> clues) {
    for (;;) {
        bool changed = false;
        for (const Rule* clue : clues)
            changed |= clue->Apply(cube);
        if (cube.AllDetermined())
            return true;
        if (!changed)
            return false;
    }
}

bool ValidSolution(const LogicGridSolution& solution, int32_t n) {
    for (int32_t r = 0; r < n; ++r) {
        uint32_t seen = 0;
        for (int32_t c = 0; c < n; ++c) {
            int32_t v = solution.At(r, c);
            if (v < 1 || v > n || (seen & (1u << v)) != 0)
                return false;
            seen |= 1u << v;
        }
    }
    return true;
}

bool ValidCandidates(const CandidateCube::Entries& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
        int32_t value = static_cast<int32_t>(i % CandidateCube::MaxSize) + 1;
        if (entries[i] != 0 && entries[i] != value)
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<LogicGridPuzzle> LogicGridPuzzle::Create(int32_t n, const Clock& clock) {
    Random::Seed(clock.TickCount());
    return std::make_unique<LogicGridPuzzle>(n);
}

LogicGridPuzzle::LogicGridPuzzle(int32_t n) : n(n), candidates(n) {
    assert(n >= MinSize && n <= MaxSize);
    Regenerate();
}

LogicGridPuzzle::LogicGridPuzzle(int32_t n, const LogicGridSolution& solution, ClueList clues)
    : n(n), solution(solution), clues(std::move(clues)), candidates(n) {
    assert(n >= MinSize && n <= MaxSize);
    Restart();
}

LogicGridPuzzle::LogicGridPuzzle(Restored, int32_t n) : n(n), candidates(n) {}

std::unique_ptr<LogicGridPuzzle> LogicGridPuzzle::FromSave(const LogicGridSave& save,
                                                           const Clock& clock) {
    Random::Seed(clock.TickCount());
    if (save.size < MinSize || save.size > MaxSize)
        return nullptr;
    if (!ValidSolution(save.solution, save.size) || !ValidCandidates(save.candidates))
        return nullptr;
    ClueList clues;
    clues.reserve(save.clues.size());
    for (const ClueRecord& record : save.clues) {
        std::unique_ptr<Rule> clue = Rule::FromRecord(record, save.size);
        if (!clue)
            return nullptr;
        clues.push_back(std::move(clue));
    }
    // Everything checked: only now does a puzzle come into being.
    std::unique_ptr<LogicGridPuzzle> puzzle(new LogicGridPuzzle(Restored{}, save.size));
    puzzle->solution = save.solution;
    puzzle->candidates.SetEntries(save.candidates);
    puzzle->clues = std::move(clues);
    puzzle->winClaimed = puzzle->Check() == Status::Won;
    return puzzle;
}

std::unique_ptr<LogicGridPuzzle> LogicGridPuzzle::Restore(const LogicGridSave& save,
                                                          const Clock& clock) {
    if (std::unique_ptr<LogicGridPuzzle> restored = FromSave(save, clock))
        return restored;
    return Create(MaxSize, clock);
}

void LogicGridPuzzle::Regenerate() {
    Generate();
    Restart();
    winClaimed = false;
}

void LogicGridPuzzle::ApplyOpenings() {
    for (const std::unique_ptr<Rule>& clue : clues) {
        if (clue->IsOpening())
            clue->Apply(candidates);
    }
}

void LogicGridPuzzle::Restart() {
    candidates.ResetCandidates();
    ApplyOpenings();
}

void LogicGridPuzzle::Save(LogicGridSave& out) const {
    out.size = n;
    out.solution = solution;
    out.candidates = candidates.GetEntries();
    out.clues.clear();
    out.clues.reserve(clues.size());
    for (const std::unique_ptr<Rule>& clue : clues)
        out.clues.push_back(clue->ToRecord());
}

void LogicGridPuzzle::SaveForNextVisit(LogicGridSave& out) const {
    if (!winClaimed) {
        Save(out);
        return;
    }
    const LogicGridPuzzle next(n);
    next.Save(out);
}

std::optional<uint32_t> LogicGridPuzzle::ClaimWin(PointsLedger& ledger) {
    if (winClaimed || Check() != Status::Won)
        return std::nullopt;
    PrizeClaim prize;
    winClaimed = true;
    return ledger.Award(prize, WIN_POINTS);
}

LogicGridPuzzle::Status LogicGridPuzzle::Check() const {
    if (!candidates.ConsistentWith(solution))
        return Status::Lost;
    return candidates.AllDetermined() ? Status::Won : Status::Playing;
}

bool LogicGridPuzzle::IsSolvable(int32_t n, std::span<const Rule* const> clues,
                                 CandidateCube* result) {
    CandidateCube cube(n);
    cube.ResetCandidates();
    for (;;) {
        bool changed = false;
        for (const Rule* clue : clues)
            changed |= clue->Apply(cube);
        if (!changed)
            break;
    }
    bool solved = cube.AllDetermined();
    if (result)
        *result = cube;
    return solved;
}

bool LogicGridPuzzle::IsSolvable() const {
    std::vector<const Rule*> view;
    view.reserve(clues.size());
    for (const std::unique_ptr<Rule>& clue : clues)
        view.push_back(clue.get());
    return IsSolvable(n, view);
}

void LogicGridPuzzle::Generate() {
    stats = GenerationStats{};
    for (;;) {
        ++stats.attempts;
        clues.clear();
        solution = LogicGridSolution{};
        for (int32_t r = 0; r < n; ++r)
            ShuffleRow(r);
        AddCluesUntilSolvable();
        PruneClues();
        int32_t horizontal = 0;
        int32_t vertical = 0;
        for (const std::unique_ptr<Rule>& clue : clues) {
            int32_t panel = clue->GetHintPanel();
            horizontal += panel == 1 ? 1 : 0;
            vertical += panel == 0 ? 1 : 0;
        }
        // A list the clue panels cannot show is thrown away with its solution.
        if (horizontal <= MaxHorizontalClues && vertical <= MaxVerticalClues)
            return;
    }
}

void LogicGridPuzzle::ShuffleRow(int32_t row) {
    for (int32_t c = 0; c < n; ++c)
        solution.Set(row, c, c + 1);
    for (int32_t i = 0; i < 30; ++i) {
        int32_t r1 = Random::Next();
        int32_t r2 = Random::Next();
        auto a = static_cast<int32_t>(r1 * n / 32768.0);
        auto b = static_cast<int32_t>(r2 * n / 32768.0);
        int32_t va = solution.At(row, a);
        solution.Set(row, a, solution.At(row, b));
        solution.Set(row, b, va);
    }
}

// Adds random clues, skipping repeats, until deduction settles the whole grid. Rather than
// solving the growing list from scratch after every clue, the deduction carries on from where
// the shorter list left it: every clue is true of the solution and only removes candidates, so
// the cube the longer list settles to is reached from there as well, and the answer is the same
// as a fresh solve's.
void LogicGridPuzzle::AddCluesUntilSolvable() {
    CandidateCube cube(n);
    cube.ResetCandidates();
    std::vector<const Rule*> view;
    for (;;) {
        std::unique_ptr<Rule> clue = Rule::CreateRandom(solution, n);
        String text = clue->GetText();
        bool repeated = std::any_of(clues.begin(), clues.end(), [&](const auto& existing) {
            return existing->GetText() == text;
        });
        if (repeated) {
            ++stats.repeatsSkipped;
            continue;
        }
        ++stats.cluesAdded;
        view.push_back(clue.get());
        clues.push_back(std::move(clue));
        if (Settle(cube, view))
            return;
    }
}

// Removes clues that the others make redundant, always the first removable one, until every
// remaining clue is needed. Two facts keep this to one walk down the list without changing the
// outcome: a clue needed in a list is still needed once another clue is gone (fewer clues never
// deduce more), so after a removal the clues before it need no second test; and the test for
// clue i may start from the cube the clues before it settle to, since the list without clue i
// contains them all.
void LogicGridPuzzle::PruneClues() {
    CandidateCube prefix(n);
    prefix.ResetCandidates();
    std::vector<const Rule*> view;
    size_t i = 0;
    while (i < clues.size()) {
        view.clear();
        for (size_t j = 0; j < clues.size(); ++j) {
            if (j != i)
                view.push_back(clues[j].get());
        }
        CandidateCube trial = prefix;
        if (Settle(trial, view)) {
            clues.erase(clues.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        view.clear();
        for (size_t j = 0; j <= i; ++j)
            view.push_back(clues[j].get());
        Settle(prefix, view);
        ++i;
    }
}

std::vector<int32_t> LogicGridPuzzle::ContradictedClues() const {
    std::vector<int32_t> broken;
    for (size_t i = 0; i < clues.size(); ++i) {
        if (!clues[i]->IsSatisfiable(candidates))
            broken.push_back(static_cast<int32_t>(i));
    }
    return broken;
}

int32_t LogicGridPuzzle::WrongCellCount() const {
    int32_t wrong = 0;
    for (int32_t c = 0; c < n; ++c) {
        for (int32_t r = 0; r < n; ++r) {
            if (!candidates.IsPossible(c, r, solution.At(r, c)))
                ++wrong;
        }
    }
    return wrong;
}
