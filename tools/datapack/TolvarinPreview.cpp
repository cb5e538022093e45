// `datapack tolvarin-preview DIR OUT.png`: a game screen composed from a built pack.
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Lane.h"
#include "bowling/sim/TrigTables.h"
#include "bowling/view/LocFile.h"
#include "bowling/view/PackLayout.h"
#include "engine/core/String.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Mdf2Writer.h"
#include "platform/Png.h"
#include "platform/Wav.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/FontRender.h"
#include "tools/datapack/ImageCommands.h"
#include "tools/datapack/PackCommands.h"
#include "tools/datapack/TolvarinArt.h"
#include "tools/datapack/TolvarinPack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace TolvarinPack;
using PackLayout::Size;
using Tool::Args;
using Tool::Fail;

// A game screen composed from a built pack with the program's drawing rules (lane, pins on
// their spots, a falling pin, the ball on the lane, score sheet and lamps), for reviewing the
// art in place without the game.
int RunPreview(Args args) {
    // The two positional arguments are the folder of a built pack and the PNG to write; the list
    // names "--lane" so that its value is not taken as a positional argument.
    const std::vector<std::string> pos = Tool::Positional(args, {"--lane"});
    if (pos.size() != 2)
        return Fail("usage: tolvarin-preview DIR OUT.png [--lane 0-3]");
    // Without "--lane" the preview shows lane 0, which loads "PlayGrounds/1.mgf" and the first row
    // of lamp positions; lane 3 loads "PlayGrounds/4.mgf".
    long long lane = 0;
    std::string text;
    if (Tool::Option(args, "--lane", text) && (!Tool::ParseInt(text, lane) || lane < 0 || lane > 3))
        return Fail("--lane must be 0 to 3");
    const std::filesystem::path dir = pos[0];
    // A file that cannot be read gives null here, so a missing picture ends in the "not a built
    // tolvarin pack" failure below rather than a crash.
    auto load = [&](const std::string& file) -> std::unique_ptr<Graphics::Surface16> {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!DataFile::ReadWholeFile((dir / file).string(), bytes, error))
            return nullptr;
        return Graphics::DecodeImage(bytes);
    };
    const std::string n = std::to_string(lane + 1);
    const auto background = load("PlayGrounds/" + n + ".mgf");
    const auto pins = load("skittles.mgf");
    const auto falling = load("SkittlesMove.mgf");
    const auto ball = load("ball.mgf");
    const auto sheet = load("ScoreDisplay/displaybkgr1.mgf");
    const auto letters = load("ScoreDisplay/letters.mgf");
    const auto green = load("greenlight.mgf");
    if (!background || !pins || !falling || !ball || !sheet || !letters || !green)
        return Fail(pos[0] + ": not a built tolvarin pack");
    // The screen is the size of PackLayout::Screen. The background goes in first, then the score
    // sheet at (52, 3). The glyphs are cut from the letters strip by source x and width (7 or 9
    // pixels, 9 high) and placed in the sheet's first cell (x 55) and second cell (x 79), on rows
    // 11 and 23 below its top.
    Graphics::Surface16 screen;
    if (screen.Create(PackLayout::Screen.width, PackLayout::Screen.height, false) !=
        Graphics::SurfaceResult::Ok)
        return Fail("out of memory");
    (void)screen.BlitOpacity(0, 0, background.get(), nullptr, 255, 0);
    (void)screen.BlitOpacity(52, 3, sheet.get(), nullptr, 255, 0);
    // Frame 1: 7 and a spare; frame 2: a strike.
    (void)screen.BlitOpacity(55 + 2, 3 + 11, letters.get(), 49, 0, 7, 9, 255, 0);
    (void)screen.BlitOpacity(55 + 13, 3 + 11, letters.get(), 79, 0, 9, 9, 255, 0);
    (void)screen.BlitOpacity(55 + 1, 3 + 23, letters.get(), 14, 0, 7, 9, 255, 0);
    (void)screen.BlitOpacity(55 + 8, 3 + 23, letters.get(), 0, 0, 7, 9, 255, 0);
    (void)screen.BlitOpacity(79 + 1, 3 + 11, letters.get(), 70, 0, 9, 9, 255, 0);
    // There are two lamp positions for each lane, left and right, indexed by lane; both are drawn
    // with the green lamp.
    static constexpr int32_t Lamps[4][2][2] = {
        {{6, 39}, {194, 39}}, {{17, 43}, {182, 43}}, {{21, 44}, {179, 44}}, {{9, 49}, {190, 49}}};
    for (const auto& p : Lamps[lane])
        (void)screen.BlitOpacity(p[0], p[1], green.get(), nullptr, 255, 0);
    // This holds the column of each pin's picture in the standing-pins strip, indexed by pin - 1:
    // 11 * (RowSize - 1), so pin 1 uses x 33, pins 2 and 3 use x 22, pins 4 to 6 use x 11 and pins
    // 7 to 10 use x 0. Pins are drawn from 10 down to 1, so pin 1 is drawn last and covers the
    // others where they overlap.
    static constexpr int32_t RowSize[10] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    for (int32_t pin = 10; pin >= 1; --pin) {
        const LanePoint spot = CCalculateSystemStatus::PinSpot(pin);
        // Pin spots are measured from the deck, so Lane::DeckStart moves them into lane
        // coordinates. The 11-by-33 picture is centred by -5 and stands with its foot on the spot
        // by -33.
        const float y = spot.y + Lane::DeckStart;
        const auto sx = static_cast<int32_t>(LaneToScreenX(spot.x, y) - 5.0f);
        const auto top = static_cast<int32_t>(LaneToScreenY(y) - 33.0f);
        // Pin 6 is drawn in place of its standing picture as two 33-by-33 cells of the
        // falling-pins strip, at source (132, 165) and (99, 132).
        if (pin == 6) { // falling to the right, frame 4
            const auto fx = static_cast<int32_t>(LaneToScreenX(spot.x, y));
            const auto fy = static_cast<int32_t>(LaneToScreenY(y));
            (void)screen.BlitOpacity(fx - 8, fy - 30, falling.get(), 33 * 4, 165, 33, 33, 255, 0);
            (void)screen.BlitOpacity(fx - 10, fy - 33, falling.get(), 33 * 3, 33 * 4, 33, 33, 255,
                                     0);
            // Each standing pin gets three layers: a shadow from cell (0, 165) of the falling
            // strip, shifted 14 left and 3 down; the pin itself; and a vertically flipped copy
            // just below it at opacity 32 as a reflection.
            continue;
        }
        (void)screen.BlitOpacity(sx - 14, top + 3, falling.get(), 0, 165, 33, 33, 255, 0);
        (void)screen.BlitOpacity(sx, top, pins.get(), 11 * (RowSize[pin - 1] - 1), 0, 11, 33, 255,
                                 0);
        (void)screen.BlitOpacity(sx, top + 33, pins.get(), 11 * (RowSize[pin - 1] - 1), 0, 11, 33,
                                 32, Graphics::Surface16::FlipVertical);
    }
    // The ball a third of the way down the lane.
    const float by = 300.0f, bx = 40.0f;
    // At lane row 305, Y is the height of that row above screen row 320. The frame is f = 30 * Y /
    // 203, and each frame is a 59-pixel cell of the ball strip; for Y = 101.5 this gives f = 15,
    // at source y 885. The reflection opacity falls from 64 at Y = 0 to 5 at Y = 203.
    const auto yi = static_cast<int32_t>(by) + 5;
    const float Y = 320.0f - LaneToScreenY(static_cast<float>(yi));
    const auto f = static_cast<int32_t>(30.0f * Y / 203.0f);
    const auto bsx = static_cast<int32_t>(LaneToScreenX(bx, static_cast<float>(yi)) - 29.0f);
    const auto bsy = static_cast<int32_t>(320.0f - Y);
    const auto reflection = static_cast<uint32_t>(64.0f * (1.0f - 0.9090909f * Y / 203.0f));
    (void)screen.BlitOpacity(bsx, bsy, ball.get(), 0, 59 * f, 59, 59, reflection,
                             Graphics::Surface16::FlipVertical);
    (void)screen.BlitOpacity(bsx, bsy - 59, ball.get(), 0, 59 * f, 59, 59, 255, 0);
    // The 16-bit pixels of the screen are written out as they are.
    std::string error;
    if (!Platform::WritePng565(pos[1], screen.Pixels(), screen.Width(), screen.Height(), error))
        return Fail(error);
    return 0;
}

// This registers the preview as a datapack command with its usage line and help text.
const Tool::Command preview{"tolvarin-preview", "DIR OUT.png [--lane 0-3]",
                            "compose a bowling game screen from a built pack, for review",
                            RunPreview};

} // namespace
