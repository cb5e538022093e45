/*
 * Holds the cube's state as four sticker arrays (current, start, saved, target), a queue of moves
 * still to animate and a history of played moves in alternating undo groups. Move strings, buttons
 * and undo all turn into move codes; QueueMoves adds them to both the queue and the history, and
 * FinishQueuedMove applies the oldest queued code to current once its animation ends. A game is
 * won when current matches target and nothing is still queued, and CheckWin pays points through
 * the ledger once per game. Store and Restore copy the state to and from the settings; Store folds
 * the pending moves into the stored current array.
 */
#include "puzzles/cube/CubeModel.h"

#include "engine/core/Random.h"
#include "puzzles/cube/CubeFigure.h"
#include "puzzles/cube/CubeSettings.h"
#include "puzzles/points/PointsLedger.h"

#include <algorithm>
#include <cstring>

namespace {

// One layer's quarter turn as 4-cycles of sticker indices: with direction 1 the sticker at
// cycle[0] moves to cycle[1], cycle[1] to cycle[2], cycle[2] to cycle[3] and cycle[3] to cycle[0].
struct LayerTurn {
    // Only the first cycleCount rows of cycles are used: 3 for a middle layer, 5 for an outer one,
    // whose two extra cycles turn the face's own stickers.
    int cycleCount;
    uint8_t cycles[5][4];
};

// Indexed by [axis - 1][layer bit]; the outer layers also turn their own face.
constexpr LayerTurn LayerTurns[3][3] = {
    {
        // R-L axis: R side, middle, L side.
        {5, {{0, 6, 8, 2}, {1, 3, 7, 5}, {11, 53, 35, 38}, {14, 50, 32, 41}, {17, 47, 29, 44}}},
        {3, {{10, 52, 34, 37}, {13, 49, 31, 40}, {16, 46, 28, 43}}},
        {5,
         {{9, 51, 33, 36}, {12, 48, 30, 39}, {15, 45, 27, 42}, {18, 24, 26, 20}, {19, 21, 25, 23}}},
    },
    {
        // F-B axis: F side, middle, B side.
        {5, {{0, 53, 24, 42}, {3, 52, 21, 43}, {6, 51, 18, 44}, {9, 11, 17, 15}, {10, 14, 16, 12}}},
        {3, {{1, 50, 25, 39}, {4, 49, 22, 40}, {7, 48, 19, 41}}},
        {5,
         {{2, 47, 26, 36}, {5, 46, 23, 37}, {8, 45, 20, 38}, {27, 29, 35, 33}, {28, 32, 34, 30}}},
    },
    {
        // U-D axis: U side, middle, D side.
        {5, {{0, 9, 20, 29}, {1, 10, 19, 28}, {2, 11, 18, 27}, {36, 38, 44, 42}, {37, 41, 43, 39}}},
        {3, {{3, 12, 23, 32}, {4, 13, 22, 31}, {5, 14, 21, 30}}},
        {5,
         {{6, 15, 26, 35}, {7, 16, 25, 34}, {8, 17, 24, 33}, {45, 47, 53, 51}, {46, 50, 52, 48}}},
    },
};

// Each cycle is rotated in place by writing from the far end back, so every read comes before that
// slot is overwritten. Example: cycle {0, 6, 8, 2} holding a, b, c, d becomes d, a, b, c forwards
// and b, c, d, a backwards.
void TurnLayer(CubeStickers& s, const LayerTurn& turn, bool forward) {
    for (int i = 0; i < turn.cycleCount; ++i) {
        const uint8_t* c = turn.cycles[i];
        if (forward) {
            uint8_t last = s[c[3]];
            s[c[3]] = s[c[2]];
            s[c[2]] = s[c[1]];
            s[c[1]] = s[c[0]];
            s[c[0]] = last;
        } else {
            uint8_t first = s[c[0]];
            s[c[0]] = s[c[1]];
            s[c[1]] = s[c[2]];
            s[c[2]] = s[c[3]];
            s[c[3]] = first;
        }
    }
}

// The code of a letter of a move string for modifier "1" and for "3" or an apostrophe; 0 for a
// letter outside the six.
struct LetterCodes {
    uint32_t one;
    uint32_t three;
};

// Letters of one axis share their low byte. Opposite faces (R/L, F/B, U/D) differ in the middle
// byte and have their leading digits swapped, so each face's plain and primed codes are the
// reverse of each other.
LetterCodes CodesOf(char16_t letter) {
    switch (letter) {
    case u'R':
    case u'r':
        return {0x20101, 0x10101};
    case u'L':
    case u'l':
        return {0x10401, 0x20401};
    case u'F':
    case u'f':
        return {0x10102, 0x20102};
    case u'B':
    case u'b':
        return {0x20402, 0x10402};
    case u'U':
    case u'u':
        return {0x10103, 0x20103};
    case u'D':
    case u'd':
        return {0x20403, 0x10403};
    default:
        return {0, 0};
    }
}

bool IsModifier(char16_t c) {
    return (c >= u'1' && c <= u'3') || c == u'\'';
}

// Any value above 5 is rejected before it is used as an index. Only the colour counts are checked,
// not how the colours are arranged.
bool HoldsNineOfEachColour(const uint8_t* stickers) {
    int counts[6] = {};
    for (int i = 0; i < 54; ++i) {
        if (stickers[i] > 5)
            return false;
        ++counts[stickers[i]];
    }
    return std::all_of(std::begin(counts), std::end(counts), [](int n) { return n == 9; });
}

// Sticker i gets colour i / 9, so each face is one colour; for example, stickers 9-17 all hold
// colour 1.
constexpr CubeStickers MakeSolved() {
    CubeStickers s{};
    for (int i = 0; i < 54; ++i)
        s[static_cast<size_t>(i)] = static_cast<uint8_t>(i / 9);
    return s;
}

constexpr CubeStickers SolvedStickers = MakeSolved();

} // namespace

// The group flag is ignored. No other bit from 24 up may be set, and the layer mask may be any
// non-empty subset of the three layers.
bool CubeMove::IsValid(uint32_t code) {
    uint32_t plain = code & ~GROUP_FLAG;
    uint32_t axis = Axis(plain);
    uint32_t layers = Layers(plain);
    uint32_t direction = Direction(plain);
    return (plain >> 24) == 0 && axis >= 1 && axis <= 3 && layers >= 1 && layers <= 7 &&
           (direction == 1 || direction == 2);
}

CubeModel::CubeModel() {
    ClearBoard();
}

const CubeStickers& CubeModel::Solved() {
    return SolvedStickers;
}

// Layer bits above bit 2 are ignored. Example: a code with axis 1 and layer mask 1 turns only
// LayerTurns[0][0], forwards when the direction is 1.
void CubeModel::ApplyMove(CubeStickers& stickers, uint32_t code) {
    uint32_t axis = CubeMove::Axis(code);
    uint32_t layers = CubeMove::Layers(code);
    uint32_t direction = CubeMove::Direction(code);
    if (axis < 1 || axis > 3 || (direction != 1 && direction != 2))
        return;
    // The layers of one axis move disjoint stickers, so their order does not matter.
    for (int layer = 0; layer < 3; ++layer) {
        if (layers & (1u << layer))
            TurnLayer(stickers, LayerTurns[axis - 1][layer], direction == 1);
    }
}

// Examples: "RU" becomes "R1U1" and "R'U" becomes "R'U1". "R22" stays odd in length ("R22") and
// fails. In "R U" the space forms its own pair (" 1") and is skipped. On any failure codes is left
// empty.
bool CubeModel::ParseMoves(std::u16string_view text, Array<uint32_t>& codes) {
    codes.Clear();
    // Every character that is not a modifier and is not followed by one gets an implicit "1", so
    // the text becomes (letter, modifier) pairs.
    std::u16string normalised;
    normalised.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        normalised.push_back(text[i]);
        if (!IsModifier(text[i]) && (i + 1 == text.size() || !IsModifier(text[i + 1])))
            normalised.push_back(u'1');
    }
    if (normalised.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < normalised.size(); i += 2) {
        // The modifier is checked before the letter: a bad one fails the string even in a pair
        // whose letter would be skipped.
        char16_t modifier = normalised[i + 1];
        if (!IsModifier(modifier)) {
            codes.Clear();
            return false;
        }
        LetterCodes letter = CodesOf(normalised[i]);
        if (letter.one == 0)
            continue;
        bool ok = true;
        // "2" appends the quarter turn twice. "3" and the apostrophe both map to the opposite
        // quarter turn.
        if (modifier == u'1') {
            ok = codes.Append(letter.one);
        } else if (modifier == u'2') {
            ok = codes.Append(letter.one) && codes.Append(letter.one);
        } else {
            ok = codes.Append(letter.three);
        }
        if (!ok) {
            codes.Clear();
            return false;
        }
    }
    return true;
}

// Gives 20 single-layer quarter turns, middle layers included. A draw is redrawn when it repeats
// the previous turn's axis and layer, whichever its direction.
std::array<uint32_t, 20> CubeModel::ScrambleTurns() {
    std::array<uint32_t, 20> turns{};
    uint32_t previousAxis = 0;
    uint32_t previousLayer = 0;
    size_t made = 0;
    while (made < turns.size()) {
        auto axis = static_cast<uint32_t>(Random::Next() % 3 + 1);
        auto layer = static_cast<uint32_t>(Random::Next() % 3);
        auto direction = static_cast<uint32_t>((Random::Next() & 1) + 1);
        // Turning the same layer twice in a row could undo the previous turn.
        if (axis == previousAxis && layer == previousLayer)
            continue;
        turns[made++] = CubeMove::Make(axis, 1u << layer, direction);
        previousAxis = axis;
        previousLayer = layer;
    }
    return turns;
}

void CubeModel::ScrambleStickers(CubeStickers& stickers) {
    for (uint32_t code : ScrambleTurns())
        ApplyMove(stickers, code);
}

// Each face's eight other cells must match its cell 0. Nothing checks that different faces hold
// different colours.
bool CubeModel::AllFacesUniform(const CubeStickers& stickers) {
    for (size_t face = 0; face < 6; ++face) {
        for (size_t cell = 1; cell < 9; ++cell) {
            if (stickers[face * 9 + cell] != stickers[face * 9])
                return false;
        }
    }
    return true;
}

// The first group after an empty history gets a clear flag. After that the flag flips from the
// last history entry, so two groups in a row never share it. Queued codes carry no flag.
void CubeModel::QueueMoves(std::span<const uint32_t> codes) {
    // Consecutive groups alternate the flag, which is how Undo finds where a group began.
    uint32_t group = 0;
    if (history.Count() > 0)
        group = (history[history.Count() - 1] & CubeMove::GROUP_FLAG) ^ CubeMove::GROUP_FLAG;
    for (uint32_t code : codes) {
        uint32_t plain = code & ~CubeMove::GROUP_FLAG;
        if (!queue.Append(plain))
            return;
        if (!history.Append(plain | group))
            return;
    }
}

// The whole string becomes one undo group. A string that does not parse queues nothing.
bool CubeModel::QueueMoveString(std::u16string_view text) {
    Array<uint32_t> codes;
    if (!ParseMoves(text, codes))
        return false;
    QueueMoves(std::span<const uint32_t>(codes.begin(), codes.end()));
    return true;
}

// Rotation buttons are searched before sequence buttons, and the first name that matches wins. A
// rotation button queues its one code as a group of its own.
bool CubeModel::QueueButton(std::u16string_view name) {
    for (const CubeRotationButton& button : CubeRotationButtons) {
        if (name == button.name) {
            QueueMoves(std::span<const uint32_t>(&button.code, 1));
            return true;
        }
    }
    for (const CubeSequenceButton& button : CubeSequenceButtons) {
        if (name == button.name)
            return QueueMoveString(button.moves);
    }
    return false;
}

// Pops every trailing history entry that shares the last entry's flag and queues each one's
// inverse as it is popped. Example: for a group R, U the queue gets the inverse of U, then the
// inverse of R. The inverses are not added to the history.
void CubeModel::Undo() {
    if (history.Count() == 0)
        return;
    uint32_t group = history[history.Count() - 1] & CubeMove::GROUP_FLAG;
    while (history.Count() > 0 && (history[history.Count() - 1] & CubeMove::GROUP_FLAG) == group) {
        uint32_t code = history[history.Count() - 1];
        history.RemoveAt(history.Count() - 1);
        if (!queue.Append(CubeMove::Inverse(code)))
            return;
    }
}

// The queue is first in, first out, so moves land on current in the order they were queued.
void CubeModel::FinishQueuedMove() {
    if (queue.Count() == 0)
        return;
    uint32_t code = queue[0];
    queue.RemoveAt(0);
    ApplyMove(current, code);
}

// start records the scrambled cube so that Reset can return to it.
void CubeModel::Scramble(uint32_t seed) {
    Random::Seed(seed);
    ScrambleStickers(current);
    start = current;
}

// target stays solved from ClearBoard; only current, start and saved hold the scramble.
void CubeModel::NewClassic(uint32_t seed) {
    ClearBoard();
    Scramble(seed);
    saved = current;
    history.Clear();
    running = true;
    mode = CUBE_MODE_CLASSIC;
}

// The figure is built on target while current stays solved, so the player has to reproduce the
// pattern. start also stays solved, so Reset brings back the solved cube.
void CubeModel::NewPuzzle(const CubeFigure& figure) {
    ClearBoard();
    // A command that does not parse changes nothing, like a figure without one.
    Array<uint32_t> codes;
    if (ParseMoves(figure.command.View(), codes)) {
        for (uint32_t code : codes)
            ApplyMove(target, code);
    }
    puzzleId = figure.imageId;
    running = true;
    mode = CUBE_MODE_PUZZLE;
}

void CubeModel::Reset() {
    // Moves still animating stay queued and land on the reset cube.
    current = start;
    saved = start;
    history.Clear();
}

// Clearing the history keeps Undo from reaching back past the save point.
void CubeModel::QuickSave() {
    saved = current;
    history.Clear();
}

// Unlike Reset, this also drops moves that are still queued.
void CubeModel::QuickLoad() {
    current = saved;
    queue.Clear();
    history.Clear();
}

// If both current and target have single-coloured faces they count as equal, so a whole-cube
// rotation of a solved cube still solves a solved target.
bool CubeModel::IsSolved() const {
    if (queue.Count() > 0)
        return false;
    if (AllFacesUniform(current) && AllFacesUniform(target))
        return true;
    return current == target;
}

// Clearing running makes this pay at most once per game. In puzzle mode only a figure id not yet
// in solvedFigures pays, and that id is then appended. Clearing mode makes ModeText return empty
// text afterwards.
CubeWin CubeModel::CheckWin(Array<int32_t>& solvedFigures, PointsLedger& ledger) {
    CubeWin win;
    if (!running || !IsSolved())
        return win;
    running = false;
    win.won = true;
    bool pays = true;
    if (mode == CUBE_MODE_PUZZLE) {
        pays = std::none_of(solvedFigures.begin(), solvedFigures.end(),
                            [this](int32_t id) { return id == puzzleId; });
        // A list that cannot grow pays nothing rather than paying again next time.
        if (pays && !solvedFigures.Append(puzzleId))
            pays = false;
    }
    // A classic game is a new prize each time; a figure's prize is its place in the list.
    PrizeClaim prize{!pays};
    win.points = ledger.Award(prize, CUBE_WIN_POINTS);
    mode = CUBE_MODE_NONE;
    return win;
}

// A save taken during an animation stores the cube as it will be once every queued move has
// landed. Each slot is zeroed before the 54 stickers are copied in. The history is cut short if
// the settings list cannot grow.
void CubeModel::Store(CubeSettings& settings) const {
    settings.mode = mode;
    settings.figureId = puzzleId;
    CubeStickers shown = current;
    for (uint32_t code : queue)
        ApplyMove(shown, code);
    auto put = [](CubeSettings::Slot& slot, const CubeStickers& stickers) {
        slot.fill(0);
        std::memcpy(slot.data(), stickers.data(), stickers.size());
    };
    put(settings.current, shown);
    put(settings.start, start);
    put(settings.saved, saved);
    put(settings.target, target);
    settings.history.Clear();
    for (uint32_t code : history) {
        if (!settings.history.Append(code))
            break;
    }
}

// Every check runs, and the history is copied into a local array, before any member changes, so a
// failure leaves the model as it was. The queue starts empty because Store already folded it into
// current.
bool CubeModel::Restore(const CubeSettings& settings) {
    if (settings.mode != CUBE_MODE_CLASSIC && settings.mode != CUBE_MODE_PUZZLE)
        return false;
    const CubeSettings::Slot* slots[4] = {&settings.current, &settings.start, &settings.saved,
                                          &settings.target};
    for (const CubeSettings::Slot* slot : slots) {
        if (!HoldsNineOfEachColour(slot->data()))
            return false;
    }
    for (uint32_t code : settings.history) {
        if (!CubeMove::IsValid(code))
            return false;
    }
    Array<uint32_t> restored;
    for (uint32_t code : settings.history) {
        if (!restored.Append(code))
            return false;
    }
    auto take = [](CubeStickers& stickers, const CubeSettings::Slot& slot) {
        std::memcpy(stickers.data(), slot.data(), stickers.size());
    };
    take(current, settings.current);
    take(start, settings.start);
    take(saved, settings.saved);
    take(target, settings.target);
    history = std::move(restored);
    queue.Clear();
    mode = settings.mode;
    puzzleId = settings.figureId;
    running = true;
    return true;
}

const char16_t* CubeModel::ModeText() const {
    switch (mode) {
    case CUBE_MODE_CLASSIC:
        return u"classic";
    case CUBE_MODE_PUZZLE:
        return u"puzzle";
    default:
        return u"";
    }
}

// Resets only the sticker arrays, queue and history; mode, running and puzzleId keep their values.
void CubeModel::ClearBoard() {
    current = SolvedStickers;
    saved = SolvedStickers;
    target = SolvedStickers;
    start = SolvedStickers;
    queue.Clear();
    history.Clear();
}
