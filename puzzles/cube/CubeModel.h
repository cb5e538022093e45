#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct CubeFigure;
struct CubeSettings;

// The 54 stickers of the cube: index = face * 9 + cell, cells in three rows of three; each byte is
// the face index (0-5) of the colour it shows.
using CubeStickers = std::array<uint8_t, 54>;

// Faces in sticker order.
enum CubeFace : uint8_t {
    FACE_R = 0,
    FACE_F = 1,
    FACE_L = 2,
    FACE_B = 3,
    FACE_U = 4,
    FACE_D = 5,
};

// A move code: bits 0-7 axis (1 R-L, 2 F-B, 3 U-D), bits 8-15 layer mask (bit 0 the R/F/U side,
// bit 1 the middle, bit 2 the L/B/D side), bits 16-23 direction (1, or 2 for the inverse turn),
// bit 24 the group flag (only in the history).
namespace CubeMove {
constexpr uint32_t AXIS_MASK = 0xFFu;
constexpr uint32_t LAYER_SHIFT = 8;
constexpr uint32_t DIRECTION_SHIFT = 16;
constexpr uint32_t GROUP_FLAG = 1u << 24;

[[nodiscard]] constexpr uint32_t Make(uint32_t axis, uint32_t layerMask, uint32_t direction) {
    return axis | (layerMask << LAYER_SHIFT) | (direction << DIRECTION_SHIFT);
}
[[nodiscard]] constexpr uint32_t Axis(uint32_t code) {
    return code & AXIS_MASK;
}
[[nodiscard]] constexpr uint32_t Layers(uint32_t code) {
    return (code >> LAYER_SHIFT) & 0xFFu;
}
[[nodiscard]] constexpr uint32_t Direction(uint32_t code) {
    return (code >> DIRECTION_SHIFT) & 0xFFu;
}
// The turn that undoes code (direction 1 <-> 2), without the group flag.
[[nodiscard]] constexpr uint32_t Inverse(uint32_t code) {
    return (code ^ (3u << DIRECTION_SHIFT)) & ~GROUP_FLAG;
}
// True for codes a well-formed history holds: axis 1-3, a non-empty mask of the three layers,
// direction 1 or 2, and nothing above the group flag.
[[nodiscard]] bool IsValid(uint32_t code);
} // namespace CubeMove

// A button that queues moves: the whole-cube rotations queue one code, the sequence buttons a move
// string.
struct CubeRotationButton {
    const char16_t* name;
    uint32_t code;
};
struct CubeSequenceButton {
    const char16_t* name;
    const char16_t* moves;
};

inline constexpr CubeRotationButton CubeRotationButtons[6] = {
    {u"rotate1l", 0x10701}, {u"rotate1r", 0x20701}, {u"rotate2l", 0x10702},
    {u"rotate2r", 0x20702}, {u"rotate3l", 0x10703}, {u"rotate3r", 0x20703},
};
inline constexpr CubeSequenceButton CubeSequenceButtons[4] = {
    {u"f1", u"U3F3L3U3L1U1F1"},
    {u"f2", u"U3R3F3U3F1U1R1F3U3R3F3U3F1U1R1F1"},
    {u"f3", u"U3F3L3U3L1U1F1U3F3L3U3L1U1F1"},
    {u"f4", u"U3R3F3U3F1U1R1U3R3F3U3F1U1R1U3R3F3U3F1U1R1U3R3F3U3F1U1R1"},
};

class PointsLedger;

// Game modes.
constexpr int32_t CUBE_MODE_NONE = -1;
constexpr int32_t CUBE_MODE_CLASSIC = 0;
constexpr int32_t CUBE_MODE_PUZZLE = 1;

// Points for a solved cube (a puzzle figure pays only the first time).
constexpr uint32_t CUBE_WIN_POINTS = 750;

// What a finished game paid, for the win message.
struct CubeWin {
    bool won = false;
    uint32_t points = 0;
};

// The cube puzzle's rules: the four sticker arrays, the move history and the queue of moves
// waiting to be animated, the two game modes and the win rule. The play screen drives it: it
// queues moves from gestures and buttons, animates the front of the queue and then calls
// FinishQueuedMove, asks CheckWin every frame, and owns the clock and the labels.
class CubeModel {
public:
    CubeModel();

    // The solved array: every sticker of face f holds f.
    [[nodiscard]] static const CubeStickers& Solved();
    // Quarter-turns every layer selected by code's mask about code's axis. Codes with an axis or
    // direction outside the defined ones change nothing.
    static void ApplyMove(CubeStickers& stickers, uint32_t code);
    // Reads a move string ("R2U'F" ...) into codes; false (codes emptied) when a modifier is bad or
    // the normalised text has an odd length.
    [[nodiscard]] static bool ParseMoves(std::u16string_view text, Array<uint32_t>& codes);
    // Draws the 20 random layer turns of a scramble from the shared generator (which is not
    // reseeded), in the order they are made.
    [[nodiscard]] static std::array<uint32_t, 20> ScrambleTurns();
    // Applies the turns ScrambleTurns draws.
    static void ScrambleStickers(CubeStickers& stickers);
    // True when each face shows a single colour.
    [[nodiscard]] static bool AllFacesUniform(const CubeStickers& stickers);

    // Appends codes to the queue and, as one group, to the history.
    void QueueMoves(std::span<const uint32_t> codes);
    // One move as a group of its own (a drag on the cube).
    void QueueMove(uint32_t code) { QueueMoves(std::span<const uint32_t>(&code, 1)); }
    // Parses and queues a move string as one group; false (nothing queued) when it does not parse.
    bool QueueMoveString(std::u16string_view text);
    // Queues the moves of a rotation or sequence button by its window name; false when the name
    // is none of those buttons.
    bool QueueButton(std::u16string_view name);
    // Queues the inverses of the last group of the history, latest first.
    void Undo();

    // The move the screen is animating (the queue's front), or 0 when the queue is empty.
    [[nodiscard]] uint32_t FrontMove() const { return queue.Count() > 0 ? queue[0] : 0; }
    // Ends the front move's animation: removes it from the queue and applies it to current.
    void FinishQueuedMove();

    // Reseeds the shared generator with seed (the system tick count), scrambles current and makes
    // it the start array.
    void Scramble(uint32_t seed);
    // A scrambled cube to restore; seed as for Scramble. The screen restarts its clock.
    void NewClassic(uint32_t seed);
    // The solved cube, with the figure's pattern as the target.
    void NewPuzzle(const CubeFigure& figure);
    void Reset();
    void QuickSave();
    void QuickLoad();

    // Solved in classic terms (both current and target one colour per face, in any orientation)
    // or current matching target exactly; never while moves wait in the queue.
    [[nodiscard]] bool IsSolved() const;
    // Asked each frame: on the first solved state of a running game, ends it and pays the win
    // through the ledger. A puzzle figure already in solvedFigures pays nothing; otherwise its id
    // is added there.
    CubeWin CheckWin(Array<int32_t>& solvedFigures, PointsLedger& ledger);

    // Copies the game (mode, figure id, the four arrays, the history) into the settings items;
    // the elapsed time and the solved-figure list are the caller's. Moves still queued are applied
    // to the stored current array, since the history already lists them: otherwise a restored
    // game would undo turns its cube never made.
    void Store(CubeSettings& settings) const;
    // Takes a saved game back: false, changing nothing, unless the mode is classic or puzzle, the
    // four arrays each hold nine stickers of every colour and every history code is a valid move.
    [[nodiscard]] bool Restore(const CubeSettings& settings);

    [[nodiscard]] const CubeStickers& Current() const { return current; }
    [[nodiscard]] const CubeStickers& Saved() const { return saved; }
    [[nodiscard]] const CubeStickers& Target() const { return target; }
    [[nodiscard]] const CubeStickers& Start() const { return start; }
    [[nodiscard]] const Array<uint32_t>& History() const { return history; }
    [[nodiscard]] const Array<uint32_t>& Queue() const { return queue; }
    [[nodiscard]] bool Running() const { return running; }
    [[nodiscard]] int32_t Mode() const { return mode; }
    [[nodiscard]] int32_t PuzzleId() const { return puzzleId; }
    // "classic", "puzzle" or empty, for the game type label.
    [[nodiscard]] const char16_t* ModeText() const;

    // The face colours (0xAARRGGBB) by face index.
    static constexpr uint32_t Colours[6] = {0xFFFFFFFF, 0xFF0000FF, 0xFFFFFF00,
                                            0xFF008000, 0xFFFF0000, 0xFFFFA500};

private:
    // All four arrays solved, queue and history empty.
    void ClearBoard();

    CubeStickers current{};
    CubeStickers saved{};
    CubeStickers target{};
    CubeStickers start{};
    Array<uint32_t> history;
    Array<uint32_t> queue;
    bool running = false;
    int32_t mode = CUBE_MODE_NONE;
    int32_t puzzleId = -1;
};
