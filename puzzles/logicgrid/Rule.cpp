/*
 * Implements five clue kinds: two items in one column, in adjacent columns, item 1 left of item 2,
 * an item at a fixed column, and one item flanked by two others. Each kind can render itself as
 * text, prune a candidate cube, test whether the cube still allows it, and convert to and from a
 * saved record. Apply removes candidates (OpenRule instead settles one cell) and reports whether
 * anything changed, so callers repeat passes until nothing does. Parse accepts the texts GetText
 * builds, and CreateRandom draws clues that are true of a given solution from the shared
 * generator.
 */
#include "puzzles/logicgrid/Rule.h"

#include <utility>

#include "engine/core/Random.h"

namespace {

// An item is a row index 0..n-1 paired with a value 1..n; both FromRecord and the text cursor
// reject anything outside that.
bool ItemInRange(int32_t row, int32_t value, int32_t n) {
    return row >= 0 && row < n && value >= 1 && value <= n;
}

// Walks a clue text from left to right; every step either consumes what it expects or fails.
class TextCursor {
public:
    explicit TextCursor(std::u16string_view text) : text(text) {}

    // A letter and a digit such as "B3" give row 1, value 3; a lowercase letter or a 0 falls out
    // of range. Both characters are consumed even on failure, which does not matter because any
    // failure makes Parse return null.
    bool Item(int32_t n, int32_t& row, int32_t& value) {
        if (text.size() < 2)
            return false;
        row = text[0] - u'A';
        value = text[1] - u'0';
        text.remove_prefix(2);
        return ItemInRange(row, value, n);
    }
    bool Literal(std::u16string_view literal) {
        if (!text.starts_with(literal))
            return false;
        text.remove_prefix(literal.size());
        return true;
    }
    // Only one character is read, so an opening column must be a single digit.
    bool Digit(int32_t& digit) {
        if (text.empty() || text[0] < u'0' || text[0] > u'9')
            return false;
        digit = text[0] - u'0';
        text.remove_prefix(1);
        return true;
    }
    [[nodiscard]] bool AtEnd() const { return text.empty(); }

private:
    std::u16string_view text;
};

// These phrases are shared by GetText and Parse, and clue texts are compared to spot repeats, so
// editing one changes the displayed text, what parses, and what counts as a repeat.
constexpr std::u16string_view underText = u" is the same column as ";
constexpr std::u16string_view nearText = u" is near to ";
constexpr std::u16string_view directionText = u" is from the left of ";
constexpr std::u16string_view openText = u" is at column ";
constexpr std::u16string_view betweenText = u" is between ";
constexpr std::u16string_view andText = u" and ";

String Join(const String& first, std::u16string_view middle, const String& second) {
    String text = first;
    text.Append(middle.data(), static_cast<int32_t>(middle.size()));
    text.Append(second);
    return text;
}

// Whether the item can stand directly left or right of column c.
bool PossibleBeside(const CandidateCube& cube, int32_t c, int32_t row, int32_t value) {
    int32_t n = cube.Size();
    // An edge column has a single neighbour: column 0 checks only column 1, and column n - 1
    // checks only column n - 2.
    return (c > 0 && cube.IsPossible(c - 1, row, value)) ||
           (c < n - 1 && cube.IsPossible(c + 1, row, value));
}

// Whether an outer item can stay in column c: the middle item directly next to it and the
// other outer item one further, on either side.
bool OuterFits(const CandidateCube& cube, int32_t c, int32_t rowM, int32_t valueM, int32_t farRow,
               int32_t farValue) {
    // With n = 5, an outer item at column 1 can only look right (middle at 2, other outer at 3),
    // since two columns are needed on the side it looks toward.
    int32_t n = cube.Size();
    return (c >= 2 && cube.IsPossible(c - 1, rowM, valueM) &&
            cube.IsPossible(c - 2, farRow, farValue)) ||
           (c < n - 2 && cube.IsPossible(c + 1, rowM, valueM) &&
            cube.IsPossible(c + 2, farRow, farValue));
}

} // namespace

// Row 0 is shown as 'A', so row 2 with value 4 becomes "C4"; TextCursor::Item reverses this.
String Rule::ItemText(int32_t row, int32_t value) {
    String text;
    text.Append(static_cast<char16_t>(u'A' + row));
    text.Append(String::FromInt(value));
    return text;
}

String UnderRule::GetText() const {
    return Join(ItemText(row1, value1), underText, ItemText(row2, value2));
}

String NearRule::GetText() const {
    return Join(ItemText(row1, value1), nearText, ItemText(row2, value2));
}

String DirectionRule::GetText() const {
    return Join(ItemText(row1, value1), directionText, ItemText(row2, value2));
}

String OpenRule::GetText() const {
    // The column is kept zero-based and shown one-based, so column 0 reads "at column 1"; Parse
    // subtracts the 1 again.
    return Join(ItemText(row, value), openText, String::FromInt(column + 1));
}

String BetweenRule::GetText() const {
    // The middle item is written first, then the two outer items joined by " and "; Parse treats
    // the first item of such a text as the middle one.
    String text = Join(ItemText(rowM, valueM), betweenText, ItemText(row1, value1));
    text.Append(andText.data(), static_cast<int32_t>(andText.size()));
    text.Append(ItemText(row2, value2));
    return text;
}

// Each column is decided on its own: wherever one item is ruled out, the other is ruled out too,
// since the clue puts both in the same column.
bool UnderRule::Apply(CandidateCube& cube) const {
    bool changed = false;
    for (int32_t c = 0; c < cube.Size(); ++c) {
        if (!cube.IsPossible(c, row1, value1))
            changed |= cube.Eliminate(c, row2, value2);
        if (!cube.IsPossible(c, row2, value2))
            changed |= cube.Eliminate(c, row1, value1);
    }
    return changed;
}

// Removing an item from one column can leave its partner in a neighbouring column without an
// adjacent place, so passes repeat until one removes nothing; the result reports whether any pass
// did.
bool NearRule::Apply(CandidateCube& cube) const {
    bool changed = false;
    for (;;) {
        bool pass = false;
        for (int32_t c = 0; c < cube.Size(); ++c) {
            if (!PossibleBeside(cube, c, row1, value1))
                pass |= cube.Eliminate(c, row2, value2);
            if (!PossibleBeside(cube, c, row2, value2))
                pass |= cube.Eliminate(c, row1, value1);
        }
        if (!pass)
            return changed;
        changed = true;
    }
}

// Example with n = 5, item 1 possible only in columns 1 and 3: the first loop removes item 2 from
// columns 0 and 1, stopping at 1; the second removes item 1 from column 4, stopping at the first
// column from the right where item 2 remains possible. If item 1 is possible nowhere, item 2 is
// removed everywhere.
bool DirectionRule::Apply(CandidateCube& cube) const {
    int32_t n = cube.Size();
    bool changed = false;
    // Item 2 cannot stand at or left of item 1's leftmost column...
    for (int32_t c = 0; c < n; ++c) {
        changed |= cube.Eliminate(c, row2, value2);
        if (cube.IsPossible(c, row1, value1))
            break;
    }
    // ...and item 1 not at or right of item 2's rightmost one.
    for (int32_t c = n - 1; c >= 0; --c) {
        changed |= cube.Eliminate(c, row1, value1);
        if (cube.IsPossible(c, row2, value2))
            break;
    }
    return changed;
}

bool OpenRule::Apply(CandidateCube& cube) const {
    // A settled cell is left alone, even when it was settled to another value: an opening never
    // overrides what is already on the grid. Nor does it bring back a value that another clue has
    // already ruled out: true clues never do that, but clues that contradict each other (a
    // damaged save, a typed-in list) would otherwise take turns putting the value back and
    // removing it again, and deduction would never end.
    if (cube.IsDetermined(column, row) || !cube.IsPossible(column, row, value))
        return false;
    cube.SetValue(column, row, value);
    return true;
}

// The middle item needs a column on each side, so both edge columns lose it first. Each pass then
// prunes middle positions, then each outer item's positions, repeating because a removal can
// strand a position already checked in that pass.
bool BetweenRule::Apply(CandidateCube& cube) const {
    int32_t n = cube.Size();
    bool changed = cube.Eliminate(0, rowM, valueM);
    changed |= cube.Eliminate(n - 1, rowM, valueM);
    for (;;) {
        bool pass = false;
        for (int32_t c = 1; c <= n - 2; ++c) {
            if (!cube.IsPossible(c, rowM, valueM))
                continue;
            // The outer items may flank the middle in either order: row1 on the left and row2 on
            // the right, or the reverse.
            bool fits =
                (cube.IsPossible(c - 1, row1, value1) && cube.IsPossible(c + 1, row2, value2)) ||
                (cube.IsPossible(c - 1, row2, value2) && cube.IsPossible(c + 1, row1, value1));
            if (!fits)
                pass |= cube.Eliminate(c, rowM, valueM);
        }
        // An outer item stays only where OuterFits finds the middle beside it and the other outer
        // item one column further on the same side.
        for (int32_t c = 0; c < n; ++c) {
            if (cube.IsPossible(c, row2, value2) && !OuterFits(cube, c, rowM, valueM, row1, value1))
                pass |= cube.Eliminate(c, row2, value2);
        }
        for (int32_t c = 0; c < n; ++c) {
            if (cube.IsPossible(c, row1, value1) && !OuterFits(cube, c, rowM, valueM, row2, value2))
                pass |= cube.Eliminate(c, row1, value1);
        }
        if (!pass)
            return changed;
        changed = true;
    }
}

namespace {

struct Item {
    int32_t row;
    int32_t value;
};

// Two items of one attribute row share a column exactly when they are the same value.
bool ColumnsAgreeWithRows(const Item& a, int32_t ca, const Item& b, int32_t cb) {
    // Items in different rows do not constrain each other here. Within one row, equal values must
    // share a column and different values must not, so "A2 is near to A2" is never satisfiable.
    if (a.row != b.row)
        return true;
    return (a.value == b.value) == (ca == cb);
}

// Whether two items fit columns that the cube allows and that `fits` accepts.
template <typename Fits>
bool SomePairFits(const CandidateCube& cube, const Item& a, const Item& b, Fits&& fits) {
    // Tries every allowed pair of columns, at most 36 pairs for n = 6, and stops at the first one
    // that both the relation and the same-row check accept.
    const int32_t n = cube.Size();
    for (int32_t ca = 0; ca < n; ++ca) {
        if (!cube.IsPossible(ca, a.row, a.value))
            continue;
        for (int32_t cb = 0; cb < n; ++cb) {
            if (cube.IsPossible(cb, b.row, b.value) && fits(ca, cb) &&
                ColumnsAgreeWithRows(a, ca, b, cb))
                return true;
        }
    }
    return false;
}

} // namespace

bool UnderRule::IsSatisfiable(const CandidateCube& cube) const {
    return SomePairFits(cube, {row1, value1}, {row2, value2},
                        [](int32_t a, int32_t b) { return a == b; });
}

bool NearRule::IsSatisfiable(const CandidateCube& cube) const {
    return SomePairFits(cube, {row1, value1}, {row2, value2},
                        [](int32_t a, int32_t b) { return a - b == 1 || b - a == 1; });
}

// a < b means item 1 is strictly left of item 2, the same order DirectionRule::Apply enforces.
bool DirectionRule::IsSatisfiable(const CandidateCube& cube) const {
    return SomePairFits(cube, {row1, value1}, {row2, value2},
                        [](int32_t a, int32_t b) { return a < b; });
}

// Only the named cell matters: the clue holds while its value is still possible there, whether or
// not the cell has been settled.
bool OpenRule::IsSatisfiable(const CandidateCube& cube) const {
    return cube.IsPossible(column, row, value);
}

bool BetweenRule::IsSatisfiable(const CandidateCube& cube) const {
    const Item a{row1, value1};
    const Item b{row2, value2};
    const Item m{rowM, valueM};
    // Only columns 1 to n - 2 can hold the middle. Both orders of the outer items are tried, and
    // all three pairs must pass the same-row check.
    for (int32_t cm = 1; cm + 1 < cube.Size(); ++cm) {
        if (!cube.IsPossible(cm, m.row, m.value))
            continue;
        for (const auto& [ca, cb] : {std::pair{cm - 1, cm + 1}, std::pair{cm + 1, cm - 1}}) {
            if (cube.IsPossible(ca, a.row, a.value) && cube.IsPossible(cb, b.row, b.value) &&
                ColumnsAgreeWithRows(a, ca, b, cb) && ColumnsAgreeWithRows(a, ca, m, cm) &&
                ColumnsAgreeWithRows(b, cb, m, cm))
                return true;
        }
    }
    return false;
}

// The field orders of the records differ by kind; they are part of the saved game.
ClueRecord UnderRule::ToRecord() const {
    return {KindUnder, row1, row2, value1, value2, 0, 0};
}

ClueRecord NearRule::ToRecord() const {
    return {KindNear, row1, value1, row2, value2, 0, 0};
}

ClueRecord DirectionRule::ToRecord() const {
    return {KindDirection, row1, row2, value1, value2, 0, 0};
}

ClueRecord OpenRule::ToRecord() const {
    // Because the opening stores its column first, its row and value sit one field later than in
    // the other kinds.
    return {KindOpen, column, row, value, 0, 0, 0};
}

ClueRecord BetweenRule::ToRecord() const {
    return {KindBetween, row1, row2, value1, value2, rowM, valueM};
}

// f[0] selects the kind, and the other fields are read in that kind's ToRecord order. Unused
// trailing fields are ignored. An unknown kind, an item out of range, or a same-column clue with
// both items in one row gives null, which makes FromSave reject the whole save.
std::unique_ptr<Rule> Rule::FromRecord(const ClueRecord& f, int32_t n) {
    switch (f[0]) {
    case KindUnder:
        if (!ItemInRange(f[1], f[3], n) || !ItemInRange(f[2], f[4], n) || f[1] == f[2])
            return nullptr;
        return std::make_unique<UnderRule>(f[1], f[3], f[2], f[4]);
    case KindNear:
        if (!ItemInRange(f[1], f[2], n) || !ItemInRange(f[3], f[4], n))
            return nullptr;
        return std::make_unique<NearRule>(f[1], f[2], f[3], f[4]);
    case KindDirection:
        if (!ItemInRange(f[1], f[3], n) || !ItemInRange(f[2], f[4], n))
            return nullptr;
        return std::make_unique<DirectionRule>(f[1], f[3], f[2], f[4]);
    case KindOpen:
        if (f[1] < 0 || f[1] >= n || !ItemInRange(f[2], f[3], n))
            return nullptr;
        return std::make_unique<OpenRule>(f[1], f[2], f[3]);
    case KindBetween:
        if (!ItemInRange(f[1], f[3], n) || !ItemInRange(f[2], f[4], n) ||
            !ItemInRange(f[5], f[6], n))
            return nullptr;
        return std::make_unique<BetweenRule>(f[1], f[3], f[2], f[4], f[5], f[6]);
    default:
        return nullptr;
    }
}

// Accepts exactly the shapes GetText builds, such as "A1 is near to B2" or "C4 is between A2 and
// B5"; anything else, including trailing characters, gives null. As with FromRecord, a same-column
// clue within one row is refused.
std::unique_ptr<Rule> Rule::Parse(std::u16string_view text, int32_t n) {
    TextCursor cursor(text);
    int32_t row = 0;
    int32_t value = 0;
    if (!cursor.Item(n, row, value))
        return nullptr;
    int32_t row2 = 0;
    int32_t value2 = 0;
    std::unique_ptr<Rule> rule;
    if (cursor.Literal(underText)) {
        if (cursor.Item(n, row2, value2) && row != row2)
            rule = std::make_unique<UnderRule>(row, value, row2, value2);
    } else if (cursor.Literal(nearText)) {
        if (cursor.Item(n, row2, value2))
            rule = std::make_unique<NearRule>(row, value, row2, value2);
    } else if (cursor.Literal(directionText)) {
        if (cursor.Item(n, row2, value2))
            rule = std::make_unique<DirectionRule>(row, value, row2, value2);
    } else if (cursor.Literal(openText)) {
        int32_t column = 0;
        if (cursor.Digit(column) && column >= 1 && column <= n)
            rule = std::make_unique<OpenRule>(column - 1, row, value);
    } else if (cursor.Literal(betweenText)) {
        int32_t row1 = 0;
        int32_t value1 = 0;
        if (cursor.Item(n, row1, value1) && cursor.Literal(andText) && cursor.Item(n, row2, value2))
            rule = std::make_unique<BetweenRule>(row1, value1, row2, value2, row, value);
    }
    if (!rule || !cursor.AtEnd())
        return nullptr;
    return rule;
}

std::unique_ptr<Rule> Rule::CreateRandom(const LogicGridSolution& s, int32_t n) {
    // Every draw below is one value of the shared generator, taken in exactly this order, so a
    // seed reproduces the same clues everywhere. Argument evaluation order is unspecified in C++,
    // hence one draw per statement.
    int32_t kind = Random::Next() % 14;
    // Kind values 0 to 3 give a near clue, 4 an opening, 5 and 6 a same-column clue, 7 to 10 a
    // left-of clue, and 11 to 13 a between clue.
    if (kind <= 3) {
        int32_t c = Random::Next() % n;
        int32_t row1 = Random::Next() % n;
        int32_t value1 = s.At(row1, c);
        // The partner column is next to c: forced to 1 at the left edge and to n - 2 at the right,
        // otherwise a coin draw picks the side. The edges therefore use one draw fewer.
        int32_t e = 0;
        if (c == 0)
            e = 1;
        else if (c == n - 1)
            e = n - 2;
        else
            e = Random::Next() % 2 == 0 ? c - 1 : c + 1;
        int32_t row2 = Random::Next() % n;
        return std::make_unique<NearRule>(row1, value1, row2, s.At(row2, e));
    }
    if (kind == 4) {
        int32_t column = Random::Next() % n;
        int32_t row = Random::Next() % n;
        return std::make_unique<OpenRule>(column, row, s.At(row, column));
    }
    if (kind <= 6) {
        int32_t c = Random::Next() % n;
        int32_t row1 = Random::Next() % n;
        int32_t row2 = 0;
        // Draws again until the rows differ, because a same-column clue within one row is refused
        // by FromRecord and Parse.
        do {
            row2 = Random::Next() % n;
        } while (row2 == row1);
        return std::make_unique<UnderRule>(row1, s.At(row1, c), row2, s.At(row2, c));
    }
    if (kind <= 10) {
        int32_t row1 = Random::Next() % n;
        int32_t row2 = Random::Next() % n;
        // c1 lies in 0..n-2 and c2 in 0..n-c1-2, so the second column c1+1+c2 is always right of
        // c1: with n = 6 and c1 = 3, c2 is 0 or 1 and the column is 4 or 5.
        int32_t c1 = Random::Next() % (n - 1);
        int32_t c2 = Random::Next() % (n - c1 - 1);
        return std::make_unique<DirectionRule>(row1, s.At(row1, c1), row2, s.At(row2, c1 + 1 + c2));
    }
    int32_t rowM = Random::Next() % n;
    int32_t row1 = Random::Next() % n;
    int32_t row2 = Random::Next() % n;
    // The middle sits at c + 1 with c in 0..n-3, so both outer columns c and c + 2 exist. The last
    // draw decides which outer row goes on the left.
    int32_t c = Random::Next() % (n - 2);
    int32_t valueM = s.At(rowM, c + 1);
    if (Random::Next() % 2 == 0)
        return std::make_unique<BetweenRule>(row1, s.At(row1, c + 2), row2, s.At(row2, c), rowM,
                                             valueM);
    return std::make_unique<BetweenRule>(row1, s.At(row1, c), row2, s.At(row2, c + 2), rowM,
                                         valueM);
}
