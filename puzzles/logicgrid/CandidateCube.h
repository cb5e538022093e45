#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

// The solution of a logic grid: the value (1..N) of every attribute row in every column. The
// table is laid out for the largest size, 6 x 6, and only the first N rows and columns are used.
struct LogicGridSolution {
    static constexpr int32_t MaxSize = 6;

    [[nodiscard]] int32_t At(int32_t row, int32_t column) const {
        return values[static_cast<size_t>(row * MaxSize + column)];
    }
    void Set(int32_t row, int32_t column, int32_t value) {
        values[static_cast<size_t>(row * MaxSize + column)] = static_cast<int16_t>(value);
    }

    bool operator==(const LogicGridSolution& other) const = default;

    // Index row * 6 + column.
    std::array<int16_t, 36> values{};
};

// What the player (or the solver) still holds possible: for every column, attribute row and
// value, the value itself while it is possible there and 0 once it is eliminated. Every
// elimination propagates within its row, so a value that can only sit in one column, or a
// column that can only hold one value, is settled at once.
class CandidateCube {
public:
    static constexpr int32_t MaxSize = 6;
    static constexpr int32_t EntryCount = MaxSize * MaxSize * MaxSize;
    using Entries = std::array<int16_t, EntryCount>;

    // An empty cube (nothing possible) of size n, 1..6.
    explicit CandidateCube(int32_t n);

    // Every value possible in every cell below N; all other entries 0.
    void ResetCandidates();

    [[nodiscard]] bool IsPossible(int32_t column, int32_t row, int32_t value) const {
        return entries[Index(column, row, value)] != 0;
    }
    // Exactly one value is still possible in the cell.
    [[nodiscard]] bool IsDetermined(int32_t column, int32_t row) const;
    // The first value still possible in the cell, 0 when none is.
    [[nodiscard]] int32_t DeterminedValue(int32_t column, int32_t row) const;

    // Removes the value from the cell and propagates within the row. Returns whether the value
    // was still possible (false: nothing changed).
    bool Eliminate(int32_t column, int32_t row, int32_t value);
    // The cell holds only value; value leaves every other column of the row; then the row is
    // propagated.
    void SetValue(int32_t column, int32_t row, int32_t value);
    // Naked and hidden singles within one row, repeated until nothing more falls out.
    void PropagateRow(int32_t row);

    [[nodiscard]] bool AllDetermined() const;
    // Every value of the solution is still possible where it belongs.
    [[nodiscard]] bool ConsistentWith(const LogicGridSolution& solution) const;

    [[nodiscard]] int32_t Size() const { return n; }
    [[nodiscard]] const Entries& GetEntries() const { return entries; }
    // Replaces the entries wholesale (a restored game); the caller has validated them.
    void SetEntries(const Entries& values) { entries = values; }

    bool operator==(const CandidateCube& other) const = default;

private:
    static size_t Index(int32_t column, int32_t row, int32_t value) {
        assert(column >= 0 && column < MaxSize && row >= 0 && row < MaxSize && value >= 1 &&
               value <= MaxSize);
        return static_cast<size_t>(column * MaxSize * MaxSize + row * MaxSize + (value - 1));
    }

    int32_t n;
    // Index column * 36 + row * 6 + (value - 1).
    Entries entries{};
};
