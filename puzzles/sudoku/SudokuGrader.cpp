/*
 * Grades a Sudoku by solving it the way a person would and reports the hardest technique it
 * needed; NextStep reuses the same machinery to find the next placement for a hint. A State holds
 * a 9-bit candidate mask per cell (bit d-1 for digit d) and the placed digits. Place removes the
 * digit from the cell's 20 peers through the shared Tables, which are built once on first use.
 * Each round tries the techniques in ORDER from the easiest, applies the first that changes
 * anything, then starts again from the easiest. Grade stops short of any technique above maxLevel,
 * and a puzzle it cannot finish is UNRATED.
 */
#include "puzzles/sudoku/SudokuGrader.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace SudokuGrader {

namespace {

// Nine low bits, one per digit 1-9: a fresh cell before any given is placed.
constexpr uint16_t ALL = 0x1FF;

// Cell and unit tables: units 0-8 are rows, 9-17 columns, 18-26 boxes.
struct Tables {
    uint8_t unitCells[27][9];
    // Every cell has exactly 20 peers: 8 in its row, 8 in its column and 4 more in its box. The
    // constructor stores them in ascending cell order.
    uint8_t peers[81][20];
    bool isPeer[81][81];

    Tables() : unitCells{}, peers{}, isPeer{} {
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                unitCells[i][j] = static_cast<uint8_t>(i * 9 + j);
                unitCells[9 + i][j] = static_cast<uint8_t>(j * 9 + i);
                // Box i spans rows i/3*3 to +2 and columns i%3*3 to +2, and j walks it row by row.
                // Example: box 4 with j = 0 gives (3+0)*9 + 3 + 0 = 30, which is row 3, column 3.
                unitCells[18 + i][j] =
                    static_cast<uint8_t>((i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3);
            }
        }
        for (int a = 0; a < 81; ++a) {
            int n = 0;
            for (int b = 0; b < 81; ++b) {
                // a/27 is the band of three rows and a%9/3 the stack of three columns, so two
                // cells share a box when both match.
                bool peer = a != b && (a / 9 == b / 9 || a % 9 == b % 9 ||
                                       (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3));
                isPeer[a][b] = peer;
                if (peer)
                    peers[a][n++] = static_cast<uint8_t>(b);
            }
        }
    }
};

const Tables& T() {
    // A function-local static, so the tables are built on the first call only, and that
    // initialisation is thread-safe under C++11.
    static const Tables tables;
    return tables;
}

uint16_t Bit(int d) {
    return static_cast<uint16_t>(1u << (d - 1));
}

int Pop(uint32_t v) {
    return std::popcount(v);
}

// The candidate grid. broken is set when a cell or a unit runs out of possibilities, which only
// happens on a puzzle without solution or inside a forcing-chain trial.
struct State {
    uint16_t cand[81];
    uint8_t val[81];
    int filled = 0;
    bool broken = false;

    // Refuses a cell that already has a digit, or a digit that is no longer a candidate, by
    // setting broken. This is how Init catches clashing givens. Placed cells keep cand at 0, so
    // the techniques below never count them.
    void Place(int cell, int d) {
        const Tables& t = T();
        uint16_t bit = Bit(d);
        if (val[cell] != 0 || (cand[cell] & bit) == 0) {
            broken = true;
            return;
        }
        val[cell] = static_cast<uint8_t>(d);
        cand[cell] = 0;
        ++filled;
        for (uint8_t p : t.peers[cell]) {
            if (val[p] == 0 && (cand[p] & bit)) {
                cand[p] = static_cast<uint16_t>(cand[p] & ~bit);
                if (cand[p] == 0)
                    broken = true;
            }
        }
    }

    // Returns true only when a candidate was actually removed. That return value is the progress
    // signal the techniques report, so a redundant elimination never counts as a step.
    bool Eliminate(int cell, uint16_t mask) {
        if (val[cell] != 0 || (cand[cell] & mask) == 0)
            return false;
        cand[cell] = static_cast<uint16_t>(cand[cell] & ~mask);
        if (cand[cell] == 0)
            broken = true;
        return true;
    }
};

// Example: two 5s in one row. The first Place clears 5 from the second cell, so the second Place
// breaks and Init returns false. A digit above 9 is refused before any placement.
bool Init(const SudokuDigits& puzzle, State& s) {
    for (int k = 0; k < 81; ++k) {
        s.cand[k] = ALL;
        s.val[k] = 0;
    }
    for (int k = 0; k < 81; ++k) {
        uint8_t d = puzzle[static_cast<size_t>(k)];
        if (d > 9)
            return false;
        if (d != 0)
            s.Place(k, d);
        if (s.broken)
            return false;
    }
    return true;
}

// Places every naked single found in one sweep, not only the first. Each check reads the current
// masks, so a placement earlier in the sweep is already taken into account.
bool NakedSingles(State& s) {
    bool progress = false;
    for (int k = 0; k < 81 && !s.broken; ++k) {
        if (s.val[k] == 0 && Pop(s.cand[k]) == 1) {
            s.Place(k, std::countr_zero(s.cand[k]) + 1);
            progress = true;
        }
    }
    return progress;
}

bool HiddenSingles(State& s) {
    const Tables& t = T();
    bool progress = false;
    for (int u = 0; u < 27 && !s.broken; ++u) {
        uint16_t once = 0;
        uint16_t twice = 0;
        for (uint8_t c : t.unitCells[u]) {
            // twice collects the digits already seen in an earlier cell of the unit. Example: a
            // digit possible in cells A and B sets once at A and twice at B, so once & ~twice
            // leaves only digits with a single cell.
            twice = static_cast<uint16_t>(twice | (once & s.cand[c]));
            once = static_cast<uint16_t>(once | s.cand[c]);
        }
        uint16_t hidden = static_cast<uint16_t>(once & ~twice);
        while (hidden && !s.broken) {
            int d = std::countr_zero(hidden) + 1;
            hidden = static_cast<uint16_t>(hidden & (hidden - 1));
            for (uint8_t c : t.unitCells[u]) {
                // Rechecks the candidate, because a placement made for an earlier digit of this
                // unit may have removed it. In that case nothing is placed.
                if (s.val[c] == 0 && (s.cand[c] & Bit(d))) {
                    s.Place(c, d);
                    progress = true;
                    break;
                }
            }
        }
    }
    return progress;
}

// Marks a contradiction when a unit has a digit that is neither placed nor possible anywhere.
void CheckUnits(State& s) {
    const Tables& t = T();
    for (int u = 0; u < 27 && !s.broken; ++u) {
        uint16_t seen = 0;
        for (uint8_t c : t.unitCells[u])
            seen = static_cast<uint16_t>(seen | s.cand[c] | (s.val[c] ? Bit(s.val[c]) : 0));
        if (seen != ALL)
            s.broken = true;
    }
}

// Returns after the first box or line that removed anything. One call is therefore one elimination
// group, which keeps grading and hints step by step.
bool LockedCandidates(State& s) {
    const Tables& t = T();
    for (int d = 1; d <= 9; ++d) {
        uint16_t bit = Bit(d);
        // Pointing: in a box, the digit is confined to one row or column.
        for (int b = 0; b < 9; ++b) {
            uint32_t rows = 0;
            uint32_t cols = 0;
            for (uint8_t c : t.unitCells[18 + b]) {
                if (s.cand[c] & bit) {
                    rows |= 1u << (c / 9);
                    cols |= 1u << (c % 9);
                }
            }
            bool changed = false;
            if (Pop(rows) == 1) {
                int r = std::countr_zero(rows);
                for (uint8_t c : t.unitCells[r]) {
                    // The box of cell c is (c/27)*3 + (c%9)/3. Example: c = 40 (row 4, column 4)
                    // is box 1*3 + 1 = 4.
                    if ((c / 27) * 3 + (c % 9) / 3 != b)
                        changed |= s.Eliminate(c, bit);
                }
            }
            if (Pop(cols) == 1) {
                int col = std::countr_zero(cols);
                for (uint8_t c : t.unitCells[9 + col]) {
                    if ((c / 27) * 3 + (c % 9) / 3 != b)
                        changed |= s.Eliminate(c, bit);
                }
            }
            if (changed)
                return true;
        }
        // Claiming: in a row or column, the digit is confined to one box.
        for (int u = 0; u < 18; ++u) {
            uint32_t boxes = 0;
            for (uint8_t c : t.unitCells[u]) {
                if (s.cand[c] & bit)
                    boxes |= 1u << ((c / 27) * 3 + (c % 9) / 3);
            }
            if (Pop(boxes) != 1)
                continue;
            int b = std::countr_zero(boxes);
            bool changed = false;
            for (uint8_t c : t.unitCells[18 + b]) {
                // Units 9-17 are columns, so a column unit u holds column u-9.
                bool inLine = u < 9 ? c / 9 == u : c % 9 == u - 9;
                if (!inLine)
                    changed |= s.Eliminate(c, bit);
            }
            if (changed)
                return true;
        }
    }
    return false;
}

// Calls visit(indices, n) for every n-element combination of items[0..count); stops when visit
// returns true.
template <typename Visit>
bool Combinations(int count, int n, Visit&& visit) {
    // Walks the index tuples in lexicographic order. With count 4 and n 2: (0,1), (0,2), (0,3),
    // (1,2), (1,3), (2,3). idx has four slots, so n may not exceed 4. n > count visits nothing.
    int idx[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i)
        idx[i] = i;
    if (n > count)
        return false;
    for (;;) {
        if (visit(idx))
            return true;
        int i = n - 1;
        // Finds the rightmost index that has not reached its highest allowed value, count-n+i,
        // advances it, and resets the ones after it to consecutive values.
        while (i >= 0 && idx[i] == count - n + i)
            --i;
        if (i < 0)
            return false;
        ++idx[i];
        for (int j = i + 1; j < n; ++j)
            idx[j] = idx[j - 1] + 1;
    }
}

// Candidate cells hold 2 to n digits. If n of them share exactly n digits, those digits leave the
// rest of the unit. The visitor returns changed, so a subset that removes nothing lets the search
// go on.
bool NakedSubset(State& s, int n) {
    const Tables& t = T();
    for (int u = 0; u < 27; ++u) {
        int cells[9];
        int count = 0;
        for (uint8_t c : t.unitCells[u]) {
            int p = Pop(s.cand[c]);
            if (s.val[c] == 0 && p >= 2 && p <= n)
                cells[count++] = c;
        }
        bool found = Combinations(count, n, [&](const int* idx) {
            uint16_t uni = 0;
            for (int i = 0; i < n; ++i)
                uni = static_cast<uint16_t>(uni | s.cand[cells[idx[i]]]);
            if (Pop(uni) != n)
                return false;
            bool changed = false;
            for (uint8_t c : t.unitCells[u]) {
                bool inSet = false;
                for (int i = 0; i < n; ++i)
                    inSet |= cells[idx[i]] == c;
                if (!inSet)
                    changed |= s.Eliminate(c, uni);
            }
            return changed;
        });
        if (found)
            return true;
    }
    return false;
}

// where[] is a 9-bit mask of the unit positions, not cell numbers. A digit with one position is a
// hidden single and is left out by p >= 2. n digits confined to n positions lose every other digit
// from those cells.
bool HiddenSubset(State& s, int n) {
    const Tables& t = T();
    for (int u = 0; u < 27; ++u) {
        int digits[9];
        uint16_t where[9];
        int count = 0;
        for (int d = 1; d <= 9; ++d) {
            uint16_t pos = 0;
            for (int i = 0; i < 9; ++i) {
                if (s.cand[t.unitCells[u][i]] & Bit(d))
                    pos = static_cast<uint16_t>(pos | (1u << i));
            }
            int p = Pop(pos);
            if (p >= 2 && p <= n) {
                digits[count] = d;
                where[count++] = pos;
            }
        }
        bool found = Combinations(count, n, [&](const int* idx) {
            uint16_t pos = 0;
            uint16_t keep = 0;
            for (int i = 0; i < n; ++i) {
                pos = static_cast<uint16_t>(pos | where[idx[i]]);
                keep = static_cast<uint16_t>(keep | Bit(digits[idx[i]]));
            }
            if (Pop(pos) != n)
                return false;
            bool changed = false;
            for (int i = 0; i < 9; ++i) {
                if (pos & (1u << i))
                    changed |= s.Eliminate(t.unitCells[u][i], static_cast<uint16_t>(ALL & ~keep));
            }
            return changed;
        });
        if (found)
            return true;
    }
    return false;
}

// X-wing (n = 2), swordfish (3), jellyfish (4): n base lines whose candidates for a digit lie in n
// cross lines clear the digit from the rest of those cross lines.
bool Fish(State& s, int n) {
    // orient 0 takes rows as base lines and columns as cover lines; orient 1 swaps them. In both,
    // j indexes the cover line.
    for (int d = 1; d <= 9; ++d) {
        uint16_t bit = Bit(d);
        for (int orient = 0; orient < 2; ++orient) {
            int lines[9];
            uint16_t where[9];
            int count = 0;
            for (int i = 0; i < 9; ++i) {
                uint16_t pos = 0;
                for (int j = 0; j < 9; ++j) {
                    int cell = orient == 0 ? i * 9 + j : j * 9 + i;
                    if (s.cand[cell] & bit)
                        pos = static_cast<uint16_t>(pos | (1u << j));
                }
                int p = Pop(pos);
                if (p >= 2 && p <= n) {
                    lines[count] = i;
                    where[count++] = pos;
                }
            }
            bool found = Combinations(count, n, [&](const int* idx) {
                uint16_t cover = 0;
                uint16_t base = 0;
                for (int i = 0; i < n; ++i) {
                    cover = static_cast<uint16_t>(cover | where[idx[i]]);
                    base = static_cast<uint16_t>(base | (1u << lines[idx[i]]));
                }
                if (Pop(cover) != n)
                    return false;
                bool changed = false;
                for (int j = 0; j < 9; ++j) {
                    if (!(cover & (1u << j)))
                        continue;
                    for (int i = 0; i < 9; ++i) {
                        // The base lines themselves keep the digit; only the other cells of each
                        // cover line lose it.
                        if (base & (1u << i))
                            continue;
                        int cell = orient == 0 ? i * 9 + j : j * 9 + i;
                        changed |= s.Eliminate(cell, bit);
                    }
                }
                return changed;
            });
            if (found)
                return true;
        }
    }
    return false;
}

// Removes z from every cell that sees all the given cells.
bool EliminateSeenByAll(State& s, uint16_t z, const int* cells, int n) {
    const Tables& t = T();
    bool changed = false;
    for (int k = 0; k < 81; ++k) {
        if (s.val[k] != 0 || !(s.cand[k] & z))
            continue;
        bool all = true;
        for (int i = 0; i < n && all; ++i)
            all = t.isPeer[k][cells[i]];
        if (all)
            changed |= s.Eliminate(k, z);
    }
    return changed;
}

// The pivot holds {x,y} and pincer a holds {x,z}, sharing one digit. Pincer b must be exactly
// {y,z}. Example: pivot {1,2}, a {2,3}: z = {3}, want = {1,3}. Both pincers see the pivot but not
// necessarily each other. Cells seeing both pincers lose z.
bool XYWing(State& s) {
    const Tables& t = T();
    for (int pivot = 0; pivot < 81; ++pivot) {
        uint16_t pc = s.cand[pivot];
        if (s.val[pivot] != 0 || Pop(pc) != 2)
            continue;
        for (uint8_t a : t.peers[pivot]) {
            uint16_t ac = s.cand[a];
            if (s.val[a] != 0 || Pop(ac) != 2 || Pop(ac & pc) != 1)
                continue;
            uint16_t z = static_cast<uint16_t>(ac & ~pc);
            uint16_t want = static_cast<uint16_t>((pc & ~ac) | z);
            for (uint8_t b : t.peers[pivot]) {
                if (b == a || s.val[b] != 0 || s.cand[b] != want)
                    continue;
                int pincers[2] = {a, b};
                if (EliminateSeenByAll(s, z, pincers, 2))
                    return true;
            }
        }
    }
    return false;
}

// The pivot holds three digits and two bivalue peers are subsets of it. Their union must equal the
// pivot, which excludes a == b candidate sets, so ac & bc is exactly one digit. Example: pivot
// {1,2,3}, a {1,3}, b {2,3}: 3 leaves cells that see all three. b <= a skips pairs already tried.
bool XYZWing(State& s) {
    const Tables& t = T();
    for (int pivot = 0; pivot < 81; ++pivot) {
        uint16_t pc = s.cand[pivot];
        if (s.val[pivot] != 0 || Pop(pc) != 3)
            continue;
        for (uint8_t a : t.peers[pivot]) {
            uint16_t ac = s.cand[a];
            if (s.val[a] != 0 || Pop(ac) != 2 || (ac & ~pc) != 0)
                continue;
            for (uint8_t b : t.peers[pivot]) {
                uint16_t bc = s.cand[b];
                if (b <= a || s.val[b] != 0 || Pop(bc) != 2 || (bc & ~pc) != 0 || (ac | bc) != pc)
                    continue;
                int cells[3] = {pivot, a, b};
                if (EliminateSeenByAll(s, static_cast<uint16_t>(ac & bc), cells, 3))
                    return true;
            }
        }
    }
    return false;
}

// Follows singles from a trial placement; true when they lead to a contradiction.
bool LeadsToContradiction(const State& s, int cell, int d) {
    State trial = s;
    trial.Place(cell, d);
    while (!trial.broken && trial.filled < 81) {
        bool progress = HiddenSingles(trial);
        if (!trial.broken)
            progress |= NakedSingles(trial);
        if (!trial.broken)
            CheckUnits(trial);
        if (!progress)
            break;
    }
    return trial.broken;
}

// Removes a single candidate per call, one whose trial placement breaks the grid, and leaves the
// next round to exploit it.
bool ForcingChain(State& s) {
    // Cells with few candidates first: their trials are the short chains a person would try.
    for (int width = 2; width <= 9; ++width) {
        for (int k = 0; k < 81; ++k) {
            if (s.val[k] != 0 || Pop(s.cand[k]) != width)
                continue;
            for (int d = 1; d <= 9; ++d) {
                if ((s.cand[k] & Bit(d)) && LeadsToContradiction(s, k, d)) {
                    s.Eliminate(k, Bit(d));
                    return true;
                }
            }
        }
    }
    return false;
}

// Maps each technique to its routine and reports whether the state changed. None changes nothing.
bool Apply(Technique t, State& s) {
    switch (t) {
    case Technique::HiddenSingle:
        return HiddenSingles(s);
    case Technique::NakedSingle:
        return NakedSingles(s);
    case Technique::LockedCandidates:
        return LockedCandidates(s);
    case Technique::NakedPair:
        return NakedSubset(s, 2);
    case Technique::HiddenPair:
        return HiddenSubset(s, 2);
    case Technique::XWing:
        return Fish(s, 2);
    case Technique::NakedTriple:
        return NakedSubset(s, 3);
    case Technique::HiddenTriple:
        return HiddenSubset(s, 3);
    case Technique::NakedQuad:
        return NakedSubset(s, 4);
    case Technique::HiddenQuad:
        return HiddenSubset(s, 4);
    case Technique::XYWing:
        return XYWing(s);
    case Technique::XYZWing:
        return XYZWing(s);
    case Technique::Swordfish:
        return Fish(s, 3);
    case Technique::Jellyfish:
        return Fish(s, 4);
    case Technique::ForcingChain:
        return ForcingChain(s);
    case Technique::None:
        break;
    }
    return false;
}

// The order in which Grade and NextStep try techniques. Along it LevelOf never decreases, which
// Grade's early break on maxLevel depends on.
constexpr Technique ORDER[] = {
    Technique::HiddenSingle, Technique::NakedSingle,  Technique::LockedCandidates,
    Technique::NakedPair,    Technique::HiddenPair,   Technique::XWing,
    Technique::NakedTriple,  Technique::HiddenTriple, Technique::NakedQuad,
    Technique::HiddenQuad,   Technique::XYWing,       Technique::XYZWing,
    Technique::Swordfish,    Technique::Jellyfish,    Technique::ForcingChain,
};

} // namespace

// None is level 0, so a puzzle solved by its givens alone grades as easy. Values outside the
// listed enumerators fall back to 3.
int32_t LevelOf(Technique t) {
    switch (t) {
    case Technique::None:
    case Technique::HiddenSingle:
    case Technique::NakedSingle:
        return 0;
    case Technique::LockedCandidates:
    case Technique::NakedPair:
    case Technique::HiddenPair:
        return 1;
    case Technique::XWing:
    case Technique::NakedTriple:
    case Technique::HiddenTriple:
    case Technique::NakedQuad:
    case Technique::HiddenQuad:
    case Technique::XYWing:
    case Technique::XYZWing:
        return 2;
    case Technique::Swordfish:
    case Technique::Jellyfish:
    case Technique::ForcingChain:
        return 3;
    }
    return 3;
}

// Display text for a technique; "?" for a value outside the enumerators.
const char* NameOf(Technique t) {
    switch (t) {
    case Technique::None:
        return "none";
    case Technique::HiddenSingle:
        return "hidden single";
    case Technique::NakedSingle:
        return "naked single";
    case Technique::LockedCandidates:
        return "locked candidates";
    case Technique::NakedPair:
        return "naked pair";
    case Technique::HiddenPair:
        return "hidden pair";
    case Technique::XWing:
        return "x-wing";
    case Technique::NakedTriple:
        return "naked triple";
    case Technique::HiddenTriple:
        return "hidden triple";
    case Technique::NakedQuad:
        return "naked quad";
    case Technique::HiddenQuad:
        return "hidden quad";
    case Technique::XYWing:
        return "xy-wing";
    case Technique::XYZWing:
        return "xyz-wing";
    case Technique::Swordfish:
        return "swordfish";
    case Technique::Jellyfish:
        return "jellyfish";
    case Technique::ForcingChain:
        return "forcing chain";
    }
    return "?";
}

// Returns the unit's nine cell numbers in ascending order. A unit outside 0-26 gives nine zeros.
std::array<int32_t, 9> UnitCells(int32_t unit) {
    std::array<int32_t, 9> cells{};
    if (unit < 0 || unit >= 27)
        return cells;
    for (size_t j = 0; j < 9; ++j)
        cells[j] = T().unitCells[unit][j];
    std::sort(cells.begin(), cells.end());
    return cells;
}

namespace {

// A single with its details, in the grader's order (hidden singles first: a person scanning a
// row for a digit finds them before counting a cell's candidates).
bool FindSingle(const State& s, Step& step) {
    const Tables& t = T();
    for (int u = 0; u < 27; ++u) {
        for (int d = 1; d <= 9; ++d) {
            int where = -1;
            int count = 0;
            bool placed = false;
            for (uint8_t c : t.unitCells[u]) {
                if (s.val[c] == d)
                    placed = true;
                else if (s.val[c] == 0 && (s.cand[c] & Bit(d))) {
                    where = c;
                    ++count;
                }
            }
            if (!placed && count == 1) {
                step.single = Technique::HiddenSingle;
                step.cell = where;
                step.digit = d;
                step.unit = u;
                return true;
            }
        }
    }
    for (int k = 0; k < 81; ++k) {
        if (s.val[k] == 0 && Pop(s.cand[k]) == 1) {
            step.single = Technique::NakedSingle;
            step.cell = k;
            step.digit = std::countr_zero(s.cand[k]) + 1;
            return true;
        }
    }
    return false;
}

} // namespace

// Default Step when the givens clash or hold a digit above 9; Complete when the board is full.
// Otherwise the function eliminates candidates until a single appears and returns it with the
// eliminations that led there.
Step NextStep(const SudokuDigits& position) {
    Step step;
    State s;
    if (!Init(position, s))
        return step;
    if (s.filled == 81) {
        step.outcome = Step::Outcome::Complete;
        return step;
    }
    uint16_t start[81];
    // A snapshot of the candidates before any elimination. It lets the placement report which
    // cells lost candidates on the way to the single.
    std::copy(std::begin(s.cand), std::end(s.cand), start);
    // Each round removes at least one candidate, so this ends; the bound only guards the loop.
    for (int round = 0; round < 81 * 9 && !s.broken; ++round) {
        // Checked before looking for a single, so a position where some digit has nowhere to go in
        // a unit yields an empty step rather than a hint.
        CheckUnits(s);
        if (s.broken)
            break;
        if (FindSingle(s, step)) {
            for (int k = 0; k < 81; ++k) {
                if (s.cand[k] != start[k] && k != step.cell) {
                    step.changed.push_back(k);
                    // Counts removed digits, not cells. Example: a cell that went from {1,4,7} to
                    // {1,7} adds one.
                    step.eliminationCount += Pop(static_cast<uint32_t>(start[k] & ~s.cand[k]));
                }
            }
            step.outcome = Step::Outcome::Placement;
            return step;
        }
        bool progress = false;
        for (Technique t : ORDER) {
            if (t == Technique::HiddenSingle || t == Technique::NakedSingle)
                continue;
            const int filled = s.filled;
            if (Apply(t, s)) {
                // Every technique past the singles only removes candidates; a placement here
                // would mean the order above is wrong, and the step could not be explained.
                if (s.filled != filled)
                    return Step{};
                // step.elimination keeps the hardest technique used before the single, compared by
                // enumerator value.
                if (t > step.elimination)
                    step.elimination = t;
                progress = true;
                break;
            }
        }
        if (!progress)
            break;
    }
    // Reached when the grid broke or no technique helped, so the partial changes and elimination
    // are discarded.
    step = Step{};
    return step;
}

Result Grade(const SudokuDigits& puzzle, int32_t maxLevel) {
    Result r;
    State s;
    // On unusable givens, the grid echoes the input and the result keeps its defaults, so solved
    // stays false.
    if (!Init(puzzle, s)) {
        for (int k = 0; k < 81; ++k)
            r.grid[static_cast<size_t>(k)] = puzzle[static_cast<size_t>(k)];
        return r;
    }
    Technique hardest = Technique::None;
    while (!s.broken && s.filled < 81) {
        bool progress = false;
        for (Technique t : ORDER) {
            // A break rather than a continue, valid because the levels along ORDER never drop.
            if (LevelOf(t) > maxLevel)
                break;
            if (Apply(t, s)) {
                if (t > hardest)
                    hardest = t;
                progress = true;
                break;
            }
        }
        // Catches a unit that lost every place for a digit, which Place alone notices only per
        // cell.
        if (!s.broken)
            CheckUnits(s);
        if (!progress)
            break;
    }
    // The grid holds whatever was placed, so an unfinished grading still shows how far the limited
    // techniques got.
    for (int k = 0; k < 81; ++k)
        r.grid[static_cast<size_t>(k)] = s.val[k];
    r.hardest = hardest;
    r.solved = !s.broken && s.filled == 81;
    // Only a finished, unbroken grid gets a level; the generator relies on this to tell whether a
    // level's own techniques suffice.
    r.level = r.solved ? LevelOf(hardest) : UNRATED;
    return r;
}

} // namespace SudokuGrader
