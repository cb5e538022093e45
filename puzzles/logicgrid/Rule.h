#pragma once

#include "engine/core/String.h"
#include "puzzles/logicgrid/CandidateCube.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

// The saved form of one clue: the kind, then six kind-specific fields (unused ones 0).
using ClueRecord = std::array<int32_t, 7>;

// One clue of a logic grid. A clue names items, an item being one value of one attribute row;
// two clues are the same clue exactly when their texts are equal.
class Rule {
public:
    enum Kind : int32_t {
        KindUnder = 0,
        KindNear = 1,
        KindDirection = 2,
        KindOpen = 3,
        KindBetween = 4,
    };

    virtual ~Rule() = default;

    [[nodiscard]] virtual String GetText() const = 0;
    [[nodiscard]] virtual int32_t GetKind() const = 0;
    // One deduction step on the cube; true when anything was eliminated (for an opening: when it
    // set its value).
    virtual bool Apply(CandidateCube& cube) const = 0;
    // Whether some placement of the clue's items, each in a column where the cube still holds
    // it possible, makes the clue true. False means the candidates contradict the clue: no
    // solution left on the grid can satisfy it.
    [[nodiscard]] virtual bool IsSatisfiable(const CandidateCube& cube) const = 0;
    // An opening is applied to the grid at the start instead of being shown as a clue.
    [[nodiscard]] virtual bool IsOpening() const { return false; }
    // Where the clue is shown: 0 the vertical panel, 1 the horizontal panel, 2 nowhere.
    [[nodiscard]] virtual int32_t GetHintPanel() const { return 2; }

    [[nodiscard]] virtual ClueRecord ToRecord() const = 0;

    // Rebuilds a clue from its saved record for a puzzle of size n; null when the kind is
    // unknown or a row, value or column lies outside the puzzle.
    [[nodiscard]] static std::unique_ptr<Rule> FromRecord(const ClueRecord& record, int32_t n);
    // Reads a clue back from its text ("A1 is near to B2"); null when the text is not exactly a
    // clue of a puzzle of size n.
    [[nodiscard]] static std::unique_ptr<Rule> Parse(std::u16string_view text, int32_t n);
    // A random clue that is true of the solution, drawn from the shared generator.
    [[nodiscard]] static std::unique_ptr<Rule> CreateRandom(const LogicGridSolution& solution,
                                                            int32_t n);

    // The text of an item: the letter of the row followed by the value (row 2, value 5: C5).
    [[nodiscard]] static String ItemText(int32_t row, int32_t value);
};

// Clues about two items; the screen draws item 1 and item 2 from these fields.
class PairRule : public Rule {
public:
    PairRule(int32_t row1, int32_t value1, int32_t row2, int32_t value2)
        : row1(row1), value1(value1), row2(row2), value2(value2) {}

    int32_t row1;
    int32_t value1;
    int32_t row2;
    int32_t value2;
};

// Item 1 and item 2 are in the same column.
class UnderRule final : public PairRule {
public:
    using PairRule::PairRule;
    [[nodiscard]] String GetText() const override;
    [[nodiscard]] int32_t GetKind() const override { return KindUnder; }
    bool Apply(CandidateCube& cube) const override;
    [[nodiscard]] bool IsSatisfiable(const CandidateCube& cube) const override;
    [[nodiscard]] int32_t GetHintPanel() const override { return 0; }
    [[nodiscard]] ClueRecord ToRecord() const override;
};

// Item 1 and item 2 are in neighbouring columns.
class NearRule final : public PairRule {
public:
    using PairRule::PairRule;
    [[nodiscard]] String GetText() const override;
    [[nodiscard]] int32_t GetKind() const override { return KindNear; }
    bool Apply(CandidateCube& cube) const override;
    [[nodiscard]] bool IsSatisfiable(const CandidateCube& cube) const override;
    [[nodiscard]] int32_t GetHintPanel() const override { return 1; }
    [[nodiscard]] ClueRecord ToRecord() const override;
};

// Item 1 is somewhere left of item 2.
class DirectionRule final : public PairRule {
public:
    using PairRule::PairRule;
    [[nodiscard]] String GetText() const override;
    [[nodiscard]] int32_t GetKind() const override { return KindDirection; }
    bool Apply(CandidateCube& cube) const override;
    [[nodiscard]] bool IsSatisfiable(const CandidateCube& cube) const override;
    [[nodiscard]] int32_t GetHintPanel() const override { return 1; }
    [[nodiscard]] ClueRecord ToRecord() const override;
};

// The middle item sits directly between item 1 and item 2, either way round.
class BetweenRule final : public PairRule {
public:
    BetweenRule(int32_t row1, int32_t value1, int32_t row2, int32_t value2, int32_t rowM,
                int32_t valueM)
        : PairRule(row1, value1, row2, value2), rowM(rowM), valueM(valueM) {}
    [[nodiscard]] String GetText() const override;
    [[nodiscard]] int32_t GetKind() const override { return KindBetween; }
    bool Apply(CandidateCube& cube) const override;
    [[nodiscard]] bool IsSatisfiable(const CandidateCube& cube) const override;
    [[nodiscard]] int32_t GetHintPanel() const override { return 1; }
    [[nodiscard]] ClueRecord ToRecord() const override;

    int32_t rowM;
    int32_t valueM;
};

// The item (row, value) is in the given column; given to the player as a start.
class OpenRule final : public Rule {
public:
    OpenRule(int32_t column, int32_t row, int32_t value) : column(column), row(row), value(value) {}
    [[nodiscard]] String GetText() const override;
    [[nodiscard]] int32_t GetKind() const override { return KindOpen; }
    bool Apply(CandidateCube& cube) const override;
    [[nodiscard]] bool IsSatisfiable(const CandidateCube& cube) const override;
    [[nodiscard]] bool IsOpening() const override { return true; }
    [[nodiscard]] ClueRecord ToRecord() const override;

    int32_t column;
    int32_t row;
    int32_t value;
};
