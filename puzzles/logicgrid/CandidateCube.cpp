/*
 * Records, for each cell (column, row) of an n×n logic grid, which values 1..n are still possible,
 * and narrows them one row at a time. ResetCandidates opens every cell to every value. Eliminate
 * and SetValue remove candidates and then call PropagateRow, which repeats naked-single and
 * hidden-single deductions in that row until a pass removes nothing. IsDetermined, DeterminedValue
 * and AllDetermined read the result, and ConsistentWith checks that a known solution still fits.
 * Propagation never reaches rows other than the one that changed.
 */
#include "puzzles/logicgrid/CandidateCube.h"

#include <cassert>

CandidateCube::CandidateCube(int32_t n) : n(n) {
    assert(n >= 1 && n <= MaxSize);
}

// Everything is cleared first, so entries beyond n columns, rows or values stay 0.
void CandidateCube::ResetCandidates() {
    entries.fill(0);
    for (int32_t c = 0; c < n; ++c) {
        for (int32_t r = 0; r < n; ++r) {
            for (int32_t v = 1; v <= n; ++v)
                entries[Index(c, r, v)] = static_cast<int16_t>(v);
        }
    }
}

// A cell with no value left also returns false, so this cannot tell a contradiction from an open
// cell.
bool CandidateCube::IsDetermined(int32_t column, int32_t row) const {
    int32_t possible = 0;
    for (int32_t v = 1; v <= n; ++v)
        possible += entries[Index(column, row, v)] != 0 ? 1 : 0;
    return possible == 1;
}

// Returns the stored entry, which equals its value. For example, entries 0,0,3,4 give 3 even
// though the cell is not determined.
int32_t CandidateCube::DeterminedValue(int32_t column, int32_t row) const {
    for (int32_t v = 1; v <= n; ++v) {
        int16_t entry = entries[Index(column, row, v)];
        if (entry != 0)
            return entry;
    }
    return 0;
}

// Only an actual removal triggers propagation, so eliminating the same value again is a no-op.
bool CandidateCube::Eliminate(int32_t column, int32_t row, int32_t value) {
    int16_t& entry = entries[Index(column, row, value)];
    if (entry == 0)
        return false;
    entry = 0;
    PropagateRow(row);
    return true;
}

// The chosen value is written back even if it had been eliminated in this cell.
void CandidateCube::SetValue(int32_t column, int32_t row, int32_t value) {
    for (int32_t v = 1; v <= n; ++v)
        entries[Index(column, row, v)] = static_cast<int16_t>(v == value ? v : 0);
    for (int32_t c = 0; c < n; ++c) {
        if (c != column)
            entries[Index(c, row, value)] = 0;
    }
    PropagateRow(row);
}

void CandidateCube::PropagateRow(int32_t row) {
    // The counts are taken once per pass; the eliminations of a pass only ever shrink them, so a
    // stale count can at worst postpone a deduction to the next pass, never invent one.
    for (;;) {
        // These are per-pass tallies. When a count is 1, the matching "last" entry is the only
        // one.
        std::array<int32_t, MaxSize> valuesInColumn{};
        std::array<int32_t, MaxSize> lastValueInColumn{};
        std::array<int32_t, MaxSize> columnsOfValue{};
        std::array<int32_t, MaxSize> lastColumnOfValue{};
        for (int32_t c = 0; c < n; ++c) {
            for (int32_t v = 1; v <= n; ++v) {
                if (entries[Index(c, row, v)] != 0) {
                    ++valuesInColumn[static_cast<size_t>(c)];
                    lastValueInColumn[static_cast<size_t>(c)] = v;
                    ++columnsOfValue[static_cast<size_t>(v - 1)];
                    lastColumnOfValue[static_cast<size_t>(v - 1)] = c;
                }
            }
        }
        bool eliminated = false;
        // Naked single: a column that can only hold v takes v away from the others.
        for (int32_t c = 0; c < n; ++c) {
            if (valuesInColumn[static_cast<size_t>(c)] != 1)
                continue;
            int32_t v = lastValueInColumn[static_cast<size_t>(c)];
            // Skip when v fits only column c already. Example: n=3, column 0 allows only 2 and
            // column 2 also allows 2; the count is 2, so column 2 loses 2.
            if (columnsOfValue[static_cast<size_t>(v - 1)] <= 1)
                continue;
            for (int32_t other = 0; other < n; ++other) {
                int16_t& entry = entries[Index(other, row, v)];
                if (other != c && entry != 0) {
                    entry = 0;
                    eliminated = true;
                }
            }
        }
        // Hidden single: a value that fits only one column leaves that column nothing else.
        for (int32_t v = 1; v <= n; ++v) {
            if (columnsOfValue[static_cast<size_t>(v - 1)] != 1)
                continue;
            int32_t b = lastColumnOfValue[static_cast<size_t>(v - 1)];
            if (valuesInColumn[static_cast<size_t>(b)] <= 1)
                continue;
            for (int32_t other = 1; other <= n; ++other) {
                int16_t& entry = entries[Index(b, row, other)];
                if (other != v && entry != 0) {
                    entry = 0;
                    eliminated = true;
                }
            }
        }
        // Every pass that continues removes at least one of at most n*n entries, so the loop ends.
        if (!eliminated)
            return;
    }
}

bool CandidateCube::AllDetermined() const {
    for (int32_t c = 0; c < n; ++c) {
        for (int32_t r = 0; r < n; ++r) {
            if (!IsDetermined(c, r))
                return false;
        }
    }
    return true;
}

bool CandidateCube::ConsistentWith(const LogicGridSolution& solution) const {
    for (int32_t r = 0; r < n; ++r) {
        for (int32_t c = 0; c < n; ++c) {
            int32_t v = solution.At(r, c);
            // At takes (row, column) while the cube takes (column, row). A value outside 1..n
            // fails before it is used as an index.
            if (v < 1 || v > n || !IsPossible(c, r, v))
                return false;
        }
    }
    return true;
}
