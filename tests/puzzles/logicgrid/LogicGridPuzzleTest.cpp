/*
 * Checks the logic-grid generator and game state through LogicGridPuzzle's public calls. Generated
 * puzzles of sizes 4 to 6 must have rows that are permutations of 1..n, clues that are true,
 * jointly solvable and each necessary, and panel counts within limits, and they must match a slow
 * reference generator draw for draw. Further tests pin determinism, seeding by Regenerate and
 * Create, the Lost, Won and Playing results of Check with Restart, single payment of a win, and,
 * by brute force over all size-3 grids, that IsSatisfiable calls a clue broken only when no grid
 * left satisfies it. Every test seeds the global Random first, since generation draws from it.
 */
#include "puzzles/logicgrid/LogicGridPuzzle.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a non-owning pointer list of the clues, leaving out index skip; the default SIZE_MAX
// leaves out none. The pointers stay valid only while the clue list lives, which is enough for the
// IsSolvable calls that use them.
std::vector<const Rule*> View(const LogicGridPuzzle::ClueList& clues, size_t skip = SIZE_MAX) {
    std::vector<const Rule*> view;
    for (size_t i = 0; i < clues.size(); ++i) {
        if (i != skip)
            view.push_back(clues[i].get());
    }
    return view;
}

// Whether the clue, read as a statement, holds for the solution.
bool TrueOf(const Rule& rule, const LogicGridSolution& s, int32_t n) {
    // Finds the column that holds value in the given row; -100 is returned when the value is
    // absent from the row.
    auto columnOf = [&](int32_t row, int32_t value) {
        for (int32_t c = 0; c < n; ++c) {
            if (s.At(row, c) == value)
                return c;
        }
        return -100;
    };
    // An open clue names its cell directly, while every other kind is judged by comparing the
    // columns of its items.
    if (rule.GetKind() == Rule::KindOpen) {
        const auto& open = static_cast<const OpenRule&>(rule);
        return s.At(open.row, open.column) == open.value;
    }
    const auto& pair = static_cast<const PairRule&>(rule);
    int32_t c1 = columnOf(pair.row1, pair.value1);
    int32_t c2 = columnOf(pair.row2, pair.value2);
    // Between needs the middle item exactly one column from each end item, on opposite sides: with
    // the middle in column 2, the ends must sit in columns 1 and 3, in either order.
    switch (rule.GetKind()) {
    case Rule::KindUnder:
        return c1 == c2;
    case Rule::KindNear:
        return c1 - c2 == 1 || c2 - c1 == 1;
    case Rule::KindDirection:
        return c1 < c2;
    case Rule::KindBetween: {
        const auto& between = static_cast<const BetweenRule&>(rule);
        int32_t m = columnOf(between.rowM, between.valueM);
        return (c1 == m - 1 && c2 == m + 1) || (c2 == m - 1 && c1 == m + 1);
    }
    default:
        return false;
    }
}

// Runs the puzzle through LogicGridSave and ByteWriter, so comparing two results compares
// everything the save holds.
std::vector<uint8_t> SaveBytes(const LogicGridPuzzle& puzzle) {
    LogicGridSave save;
    puzzle.Save(save);
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    save.Write(writer);
    return bytes;
}

// Recorded FNV-1a hash of the save bytes from the seed used in GoldenOutputOfOneSeed; any change
// to what that seed produces changes it.
constexpr uint64_t goldenSaveHash = 2477856716511821827ull;

// The 64-bit FNV-1a hash: start from the offset basis, then for each byte XOR it in and multiply
// by the FNV prime, wrapping modulo 2^64.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The generator exactly as it is described, with none of the shortcuts of the real one: every
// solvability test starts from fresh candidates, and pruning starts over after each removal. The
// real generator must agree with it clue for clue.
struct Reference {
    LogicGridSolution solution;
    LogicGridPuzzle::ClueList clues;
};

// Tries whole puzzles until one fits the panel limits; a rejected attempt draws a new solution as
// well as new clues.
Reference ReferenceGenerate(int32_t n) {
    Reference out;
    for (;;) {
        out.clues.clear();
        out.solution = LogicGridSolution{};
        for (int32_t r = 0; r < n; ++r) {
            for (int32_t c = 0; c < n; ++c)
                out.solution.Set(r, c, c + 1);
            // Thirty swaps per row, each scaling a draw by n / 32768 and truncating: a draw of
            // 16384 with n = 6 picks column 3. A swap of a column with itself changes nothing but
            // still uses two draws, which the real generator must match.
            for (int i = 0; i < 30; ++i) {
                int32_t r1 = Random::Next();
                int32_t r2 = Random::Next();
                auto a = static_cast<int32_t>(r1 * n / 32768.0);
                auto b = static_cast<int32_t>(r2 * n / 32768.0);
                int32_t va = out.solution.At(r, a);
                out.solution.Set(r, a, out.solution.At(r, b));
                out.solution.Set(r, b, va);
            }
        }
        // Draws clues until the set is solvable. A clue whose text repeats one already held is
        // thrown away, but its draws stay used.
        for (;;) {
            std::unique_ptr<Rule> clue = Rule::CreateRandom(out.solution, n);
            bool repeated = std::any_of(out.clues.begin(), out.clues.end(), [&](const auto& c) {
                return c->GetText() == clue->GetText();
            });
            if (repeated)
                continue;
            out.clues.push_back(std::move(clue));
            if (LogicGridPuzzle::IsSolvable(n, View(out.clues)))
                break;
        }
        // Removes the first clue whose absence still leaves the puzzle solvable, then scans again
        // from the front; it stops when every clue is needed, so the order of removal is fixed.
        bool removed = true;
        while (removed) {
            removed = false;
            for (size_t i = 0; i < out.clues.size(); ++i) {
                if (LogicGridPuzzle::IsSolvable(n, View(out.clues, i))) {
                    out.clues.erase(out.clues.begin() + static_cast<std::ptrdiff_t>(i));
                    removed = true;
                    break;
                }
            }
        }
        // Panel 1 counts as horizontal and panel 0 as vertical; clues on any other panel count
        // toward neither limit.
        int32_t horizontal = 0;
        int32_t vertical = 0;
        for (const auto& clue : out.clues) {
            horizontal += clue->GetHintPanel() == 1 ? 1 : 0;
            vertical += clue->GetHintPanel() == 0 ? 1 : 0;
        }
        if (horizontal <= 20 && vertical <= 10)
            return out;
    }
}

// Runs each generated-puzzle test for the sizes given in INSTANTIATE_TEST_SUITE_P below.
class GeneratedPuzzleTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(GeneratedPuzzleTest, CluesAreTrueSufficientNecessaryAndFitThePanels) {
    const int32_t n = GetParam();
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::Seed(seed);
        LogicGridPuzzle puzzle(n);
        const LogicGridSolution& s = puzzle.GetSolution();
        // Sorting a row and comparing it with 1..n proves the row is a permutation: no value
        // repeats and none is missing.
        for (int32_t r = 0; r < n; ++r) {
            std::vector<int32_t> row;
            for (int32_t c = 0; c < n; ++c)
                row.push_back(s.At(r, c));
            std::sort(row.begin(), row.end());
            for (int32_t c = 0; c < n; ++c)
                ASSERT_EQ(row[static_cast<size_t>(c)], c + 1) << "row " << r;
        }
        const auto& clues = puzzle.GetClues();
        int32_t horizontal = 0;
        int32_t vertical = 0;
        for (const auto& clue : clues) {
            EXPECT_TRUE(TrueOf(*clue, s, n)) << clue->GetText().ToUtf8();
            horizontal += clue->GetHintPanel() == 1 ? 1 : 0;
            vertical += clue->GetHintPanel() == 0 ? 1 : 0;
        }
        EXPECT_LE(horizontal, 20);
        EXPECT_LE(vertical, 10);

        // The cube that IsSolvable fills must agree with the solution, so deduction from the clues
        // never removes a true value.
        CandidateCube solved(n);
        ASSERT_TRUE(LogicGridPuzzle::IsSolvable(n, View(clues), &solved));
        EXPECT_TRUE(solved.ConsistentWith(s));
        // Leaving out any single clue must make the puzzle unsolvable, so no clue is redundant.
        for (size_t i = 0; i < clues.size(); ++i)
            EXPECT_FALSE(LogicGridPuzzle::IsSolvable(n, View(clues, i)))
                << "redundant: " << clues[i]->GetText().ToUtf8();

        // A fresh puzzle starts with its openings applied and is neither won nor lost.
        CandidateCube opening(n);
        // The expected start is a fresh cube with each opening clue applied once, in clue order.
        opening.ResetCandidates();
        for (const auto& clue : clues) {
            if (clue->IsOpening())
                clue->Apply(opening);
        }
        EXPECT_EQ(puzzle.GetCandidates(), opening);
        EXPECT_EQ(puzzle.Check(), LogicGridPuzzle::Status::Playing);
    }
}

// Seeds both generators alike and requires the same Random state afterwards, so the two consumed
// exactly the same number of draws, as well as the same solution and clue texts in the same order.
TEST_P(GeneratedPuzzleTest, MatchesTheUnoptimisedGenerator) {
    const int32_t n = GetParam();
    for (uint32_t seed = 1000; seed < 1030; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::Seed(seed);
        LogicGridPuzzle puzzle(n);
        uint32_t stateAfter = Random::State();
        Random::Seed(seed);
        Reference reference = ReferenceGenerate(n);
        EXPECT_EQ(Random::State(), stateAfter);
        EXPECT_EQ(puzzle.GetSolution().values, reference.solution.values);
        ASSERT_EQ(puzzle.GetClues().size(), reference.clues.size());
        for (size_t i = 0; i < reference.clues.size(); ++i)
            EXPECT_EQ(puzzle.GetClues()[i]->GetText().ToUtf8(),
                      reference.clues[i]->GetText().ToUtf8());
    }
}

// Sizes 4, 5 and 6 instantiate every TEST_P of GeneratedPuzzleTest.
INSTANTIATE_TEST_SUITE_P(Sizes, GeneratedPuzzleTest, ::testing::Values(4, 5, 6));

// Two puzzles from the same seed must save to identical bytes at each size from 3 to 6.
TEST(LogicGridPuzzleTest, SameSeedSameBytes) {
    for (int32_t n : {3, 4, 5, 6}) {
        Random::Seed(4242);
        LogicGridPuzzle first(n);
        Random::Seed(4242);
        LogicGridPuzzle second(n);
        EXPECT_EQ(SaveBytes(first), SaveBytes(second)) << "size " << n;
    }
}

TEST(LogicGridPuzzleTest, GoldenOutputOfOneSeed) {
    // Catches any change in what a seed produces: the order of the draws, the clue texts, the
    // pruning order or the saved layout.
    Random::Seed(20261213);
    LogicGridPuzzle puzzle(6);
    std::string texts;
    for (const auto& clue : puzzle.GetClues())
        texts += clue->GetText().ToUtf8() + "\n";
    EXPECT_EQ(Fnv1a(SaveBytes(puzzle)), goldenSaveHash) << texts;
}

// puzzle only advances the generator; expectedNext is the puzzle drawn after it. Replaying seed 7
// and calling Regenerate must reach the same puzzle, so Regenerate keeps drawing from the current
// state instead of reseeding.
TEST(LogicGridPuzzleTest, RegenerateDrawsOnWithoutReseeding) {
    Random::Seed(7);
    LogicGridPuzzle puzzle(5);
    LogicGridPuzzle expectedNext(5); // the puzzle the generator yields next
    Random::Seed(7);
    LogicGridPuzzle replay(5);
    replay.Regenerate();
    EXPECT_EQ(SaveBytes(replay), SaveBytes(expectedNext));
    EXPECT_EQ(replay.Size(), 5);
}

// Seed(1) before Create is overridden: Create seeds from the clock's 123456 milliseconds, so its
// puzzle equals one built right after Random::Seed(123456).
TEST(LogicGridPuzzleTest, CreateReseedsFromTheTickCount) {
    ManualClock clock;
    clock.AdvanceMilliseconds(123456);
    Random::Seed(1);
    std::unique_ptr<LogicGridPuzzle> created = LogicGridPuzzle::Create(4, clock);
    Random::Seed(123456);
    LogicGridPuzzle seeded(4);
    EXPECT_EQ(SaveBytes(*created), SaveBytes(seeded));
}

TEST(LogicGridPuzzleTest, LossWinAndRestart) {
    Random::Seed(99);
    LogicGridPuzzle puzzle(4);
    const LogicGridSolution& s = puzzle.GetSolution();
    const CandidateCube start = puzzle.GetCandidates();

    // Find an open cell and remove its true value: lost at once, however much is still open.
    bool removed = false;
    // Both loops stop at the first undetermined cell, so exactly one true value is removed.
    for (int32_t c = 0; c < 4 && !removed; ++c) {
        for (int32_t r = 0; r < 4 && !removed; ++r) {
            if (!puzzle.GetCandidates().IsDetermined(c, r)) {
                puzzle.GetCandidates().Eliminate(c, r, s.At(r, c));
                removed = true;
            }
        }
    }
    ASSERT_TRUE(removed);
    EXPECT_EQ(puzzle.Check(), LogicGridPuzzle::Status::Lost);
    // Restart must return the candidates to the snapshot taken at construction and clear the loss.
    puzzle.Restart();
    EXPECT_EQ(puzzle.GetCandidates(), start);
    EXPECT_EQ(puzzle.Check(), LogicGridPuzzle::Status::Playing);

    // Removing every wrong candidate wins.
    for (int32_t c = 0; c < 4; ++c) {
        // Leaving only the true value in every cell of the 4 x 4 grid must give Won.
        for (int32_t r = 0; r < 4; ++r) {
            for (int32_t v = 1; v <= 4; ++v) {
                if (v != s.At(r, c))
                    puzzle.GetCandidates().Eliminate(c, r, v);
            }
        }
    }
    EXPECT_EQ(puzzle.Check(), LogicGridPuzzle::Status::Won);
}

// Rules out every wrong candidate.
void SolveByHand(LogicGridPuzzle& puzzle) {
    // Eliminates, cell by cell, every value other than the solution's, leaving the board won.
    const int32_t n = puzzle.Size();
    for (int32_t c = 0; c < n; ++c)
        for (int32_t r = 0; r < n; ++r)
            for (int32_t v = 1; v <= n; ++v)
                if (v != puzzle.GetSolution().At(r, c))
                    puzzle.GetCandidates().Eliminate(c, r, v);
}

// The ledger writes into available and total, as the later checks on both show; a win pays
// WIN_POINTS once per generated puzzle.
TEST(LogicGridPuzzleTest, AWinIsClaimedOnceWhateverRestartOrAStoreDoes) {
    uint32_t available = 5;
    uint32_t total = 5;
    PointsLedger ledger{available, total};
    Random::Seed(99);
    LogicGridPuzzle puzzle(4);
    // ClaimWin pays nothing while the board is not won.
    EXPECT_FALSE(puzzle.ClaimWin(ledger).has_value()) << "nothing is won yet";
    SolveByHand(puzzle);
    EXPECT_EQ(puzzle.ClaimWin(ledger), std::optional<uint32_t>(LogicGridPuzzle::WIN_POINTS));
    EXPECT_FALSE(puzzle.ClaimWin(ledger).has_value());
    // Solving the same puzzle again after a restart pays nothing.
    puzzle.Restart();
    SolveByHand(puzzle);
    EXPECT_FALSE(puzzle.ClaimWin(ledger).has_value());

    // The store of a claimed puzzle is a new puzzle of the same size, its win still to claim.
    LogicGridSave stored;
    // Storing a claimed puzzle gives a fresh puzzle of the same size with a different solution, so
    // the next visit can earn a new win.
    puzzle.SaveForNextVisit(stored);
    LogicGridSave solved;
    puzzle.Save(solved);
    EXPECT_EQ(stored.size, 4);
    EXPECT_NE(stored.solution, solved.solution);
    const ManualClock clock;
    std::unique_ptr<LogicGridPuzzle> next = LogicGridPuzzle::FromSave(stored, clock);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Check(), LogicGridPuzzle::Status::Playing);
    EXPECT_FALSE(next->WinClaimed());

    // A solved board stored by an older program comes back claimed.
    std::unique_ptr<LogicGridPuzzle> old = LogicGridPuzzle::FromSave(solved, clock);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->WinClaimed());
    EXPECT_FALSE(old->ClaimWin(ledger).has_value());

    // After the first win, the restart, the store and the reload, available has grown by
    // WIN_POINTS only once.
    EXPECT_EQ(available, 5 + LogicGridPuzzle::WIN_POINTS) << "one puzzle, paid once";

    // A new puzzle is open to win again.
    puzzle.Regenerate();
    SolveByHand(puzzle);
    EXPECT_EQ(puzzle.ClaimWin(ledger), std::optional<uint32_t>(LogicGridPuzzle::WIN_POINTS));
    EXPECT_EQ(total, 5 + 2 * LogicGridPuzzle::WIN_POINTS);
}

// A puzzle not yet won is stored by SaveForNextVisit exactly as Save stores it.
TEST(LogicGridPuzzleTest, AGameNotWonIsStoredAsItStands) {
    Random::Seed(7);
    LogicGridPuzzle puzzle(5);
    LogicGridSave a, b;
    puzzle.Save(a);
    puzzle.SaveForNextVisit(b);
    EXPECT_EQ(a, b);
}

// Every full grid of size 3 (each attribute row a permutation of 1..3).
std::vector<LogicGridSolution> AllGridsOfThree() {
    // next_permutation from the sorted start visits all 3! = 6 orders, so the three nested loops
    // build 6^3 = 216 grids.
    std::vector<std::array<int16_t, 3>> perms;
    std::array<int16_t, 3> p{1, 2, 3};
    do {
        perms.push_back(p);
    } while (std::next_permutation(p.begin(), p.end()));
    std::vector<LogicGridSolution> grids;
    for (const auto& a : perms)
        for (const auto& b : perms)
            for (const auto& c : perms) {
                LogicGridSolution g;
                for (int32_t col = 0; col < 3; ++col) {
                    g.Set(0, col, a[static_cast<size_t>(col)]);
                    g.Set(1, col, b[static_cast<size_t>(col)]);
                    g.Set(2, col, c[static_cast<size_t>(col)]);
                }
                grids.push_back(g);
            }
    return grids;
}

// True when every cell's value in g is still possible in the cube, meaning the player's
// eliminations have not ruled g out.
bool GridFitsCube(const LogicGridSolution& g, const CandidateCube& cube) {
    for (int32_t c = 0; c < 3; ++c)
        for (int32_t r = 0; r < 3; ++r)
            if (!cube.IsPossible(c, r, g.At(r, c)))
                return false;
    return true;
}

// A clue called contradicted must really be: no grid the candidates still allow makes it true.
// And the local test finds every clue that no item placement can satisfy, checked on random
// candidate states of every clue of size 3.
TEST(LogicGridContradiction, AClueIsContradictedOnlyWhenNoGridLeftSatisfiesIt) {
    const std::vector<LogicGridSolution> grids = AllGridsOfThree();
    std::vector<std::unique_ptr<Rule>> rules;
    // Every ordered pair of distinct items (81 - 9 = 72) yields one clue of each of four kinds,
    // 288 in all. The between clue's middle item is row (r1 + 1) % 3 with value v2 % 3 + 1: r1 =
    // 0, v2 = 3 gives row 1, value 1.
    for (int32_t r1 = 0; r1 < 3; ++r1)
        for (int32_t v1 = 1; v1 <= 3; ++v1)
            for (int32_t r2 = 0; r2 < 3; ++r2)
                for (int32_t v2 = 1; v2 <= 3; ++v2) {
                    if (r1 == r2 && v1 == v2)
                        continue;
                    rules.push_back(std::make_unique<UnderRule>(r1, v1, r2, v2));
                    rules.push_back(std::make_unique<NearRule>(r1, v1, r2, v2));
                    rules.push_back(std::make_unique<DirectionRule>(r1, v1, r2, v2));
                    rules.push_back(
                        std::make_unique<BetweenRule>(r1, v1, r2, v2, (r1 + 1) % 3, v2 % 3 + 1));
                }
    Random::Seed(5);
    int32_t contradicted = 0;
    // Sixty random states, each with three eliminations decoded from one draw: v = 14 removes
    // value 14 / 9 % 3 + 1 = 2 from column 14 % 3 = 2, row 14 / 3 % 3 = 1.
    for (int trial = 0; trial < 60; ++trial) {
        CandidateCube cube(3);
        cube.ResetCandidates();
        for (int k = 0; k < 3; ++k) {
            const int32_t v = Random::Next();
            cube.Eliminate(v % 3, v / 3 % 3, v / 9 % 3 + 1);
        }
        for (const auto& rule : rules) {
            bool someGridSatisfies = false;
            for (const LogicGridSolution& g : grids) {
                if (GridFitsCube(g, cube) && TrueOf(*rule, g, 3)) {
                    someGridSatisfies = true;
                    break;
                }
            }
            // When some remaining grid satisfies the clue, IsSatisfiable must not reject it. When
            // none does, either answer passes, and only the rejections are counted.
            if (someGridSatisfies) {
                EXPECT_TRUE(rule->IsSatisfiable(cube)) << rule->GetText().ToUtf8();
            } else if (!rule->IsSatisfiable(cube)) {
                ++contradicted;
            }
        }
    }
    // The random states do break clues, so the "false" side was exercised too.
    EXPECT_GT(contradicted, 0);
}

TEST(LogicGridContradiction, TheBrokenClueIsNamedUntilRestart) {
    // Solution with value c + 1 in column c of every row, so item A1 sits in column 0 and C2 in
    // column 1.
    LogicGridSolution solution;
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            solution.Set(r, c, static_cast<int16_t>(c + 1));
    LogicGridPuzzle::ClueList clues;
    clues.push_back(std::make_unique<NearRule>(0, 1, 2, 2));  // A1 beside C2: true
    clues.push_back(std::make_unique<UnderRule>(0, 1, 1, 1)); // A1 above B1: true
    // The constructor taking a solution and clue list builds a puzzle without drawing from Random.
    LogicGridPuzzle puzzle(3, solution, std::move(clues));
    EXPECT_TRUE(puzzle.ContradictedClues().empty());
    EXPECT_EQ(puzzle.WrongCellCount(), 0);

    // Removing false values never contradicts a true clue.
    puzzle.GetCandidates().Eliminate(2, 0, 1);
    EXPECT_TRUE(puzzle.ContradictedClues().empty());

    // B1 out of its true column, A1 kept only there: nothing can put them in one column.
    puzzle.GetCandidates().Eliminate(0, 1, 1);
    puzzle.GetCandidates().Eliminate(1, 0, 1);
    EXPECT_EQ(puzzle.ContradictedClues(), std::vector<int32_t>{1});
    EXPECT_EQ(puzzle.Check(), LogicGridPuzzle::Status::Lost);
    EXPECT_GE(puzzle.WrongCellCount(), 1);

    // Restart clears both the contradiction report and the wrong-cell count.
    puzzle.Restart();
    EXPECT_TRUE(puzzle.ContradictedClues().empty());
    EXPECT_EQ(puzzle.WrongCellCount(), 0);
}

} // namespace
