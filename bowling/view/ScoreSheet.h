#pragma once

#include "engine/graphics/Surface16.h"

#include <cstdint>
#include <span>

class CGameScore;
class CPlayer;

// The bowling score sheets. All glyphs come from one letters picture: digits 0-9 of 7 x 9 at
// (7 d, 0), the strike mark at (70, 0), the spare mark at (79, 0) and the gutter-ball zero at
// (88, 0), each 9 x 9. The pictures are parameters, so the sheets draw with whatever the caller
// has loaded (a missing picture simply draws nothing).

// Sheet of a one-device game, in screen coordinates: the background at (52, 3) and ten frame
// boxes in two rows of five, with the tenth frame's bonus balls in the box of frame 10.
void DrawScoreSheet(Graphics::Surface16& target, const CGameScore& score,
                    const Graphics::Surface16* background, const Graphics::Surface16* letters);

// Sheet of a two-device game: a board picture with a bar behind a window, one row per player
// and all ten frames side by side; the window scrolls one frame box per frame from frame 6 on so
// that the frames being played stay in view. Rebuilt after every throw, drawn every frame.
class MultiScoreSheet {
public:
    // Screen position of the board.
    static constexpr int32_t BoardX = 52;
    static constexpr int32_t BoardY = 3;

    // Redraws board and bar for the players; currentPlayer is the index of the player to
    // throw. The surfaces are created on the first call with the sizes (and alpha planes) of
    // boardImage and barImage. False, leaving the sheet empty, when either picture is missing.
    bool Rebuild(std::span<const CPlayer* const> players, int32_t currentPlayer,
                 const Graphics::Surface16* boardImage, const Graphics::Surface16* barImage,
                 const Graphics::Surface16* letters);
    // Draws the board onto the screen at (BoardX, BoardY).
    void Draw(Graphics::Surface16& target) const;

    [[nodiscard]] const Graphics::Surface16& Board() const { return board; }
    [[nodiscard]] const Graphics::Surface16& Bar() const { return bar; }
    // Left edge, in the bar, of the part shown through the window.
    [[nodiscard]] int32_t WindowX() const { return windowX; }

private:
    Graphics::Surface16 board;
    Graphics::Surface16 bar;
    bool created = false;
    int32_t windowX = 0;
};
