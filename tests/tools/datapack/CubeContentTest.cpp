#include "tools/datapack/CubeContent.h"
#include "engine/graphics/FrameSet.h"
#include "engine/graphics/Surface16.h"
#include "puzzles/cube/CubeFrames.h"
#include "puzzles/cube/CubeGeometry.h"
#include "puzzles/cube/CubeModel.h"
#include "tools/datapack/CubeArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::string bytes(fs::file_size(path), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(in) << path;
    return bytes;
}

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> Problems(const fs::path& dir) {
    std::vector<std::string> problems;
    const bool passed = CheckCubeContent(dir.string(), problems);
    EXPECT_EQ(passed, problems.empty());
    return problems;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& p : problems)
        if (p.find(part) != std::string::npos)
            return true;
    return false;
}

class CubeContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cube-content-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        std::string error;
        ASSERT_TRUE(WriteCubeContent(dir.string(), error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(CubeContentTest, WrittenContentPassesItsCheckAndIsTheSameOnEveryRun) {
    EXPECT_TRUE(Problems(dir).empty());
    const fs::path again = dir / "again";
    std::string error;
    ASSERT_TRUE(WriteCubeContent(again.string(), error)) << error;
    for (const char* file :
         {"animations/faceUp.maf", "animations/xCap.maf", "XML/figures.xml", "Images/figures.mgf"})
        EXPECT_EQ(Bytes(dir / file), Bytes(again / file)) << file;
}

TEST_F(CubeContentTest, CheckNamesBrokenFiguresFramesAndThumbnails) {
    // A figure table with an odd-length move string, a turn and its undoing (a solved pattern)
    // and a repeated id.
    Write(dir / "XML/figures.xml",
          "<Figures><Figure imageId=\"0\" name=\"Bad\" command=\"R''\"/>"
          "<Figure imageId=\"1\" name=\"Undone\" command=\"RR3\"/>"
          "<Figure imageId=\"1\" name=\"Twin\" command=\"R2L2\"/></Figures>");
    fs::resize_file(dir / "animations/xHide.maf", 5000);
    fs::remove(dir / "animations/xAppear.maf");
    const std::vector<std::string> problems = Problems(dir);
    EXPECT_TRUE(Mentions(problems, "(Bad): the move string does not parse"));
    EXPECT_TRUE(Mentions(problems, "(Undone): the pattern is a solved cube"));
    EXPECT_TRUE(Mentions(problems, "(Twin): imageId is not unique"));
    EXPECT_TRUE(Mentions(problems, "xHide.maf: not a frame set"));
    EXPECT_TRUE(Mentions(problems, "xAppear.maf"));
}

TEST_F(CubeContentTest, CheckNamesAThumbnailThatShowsAnotherFigure) {
    // Give the first figure another pattern: its thumbnail no longer shows it.
    std::string xml = Bytes(dir / "XML/figures.xml");
    const std::string first = "command=\"R2L2U2D2F2B2\"";
    const size_t at = xml.find(first);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, first.size(), "command=\"UD3RL3FB3UD3\"");
    Write(dir / "XML/figures.xml", xml);
    EXPECT_TRUE(Mentions(Problems(dir), "thumbnail 0 does not show figure 0"));
}

// Paints a drawing list onto a picture the way the play screen does, each sticker in a colour
// of its own so that misplaced stickers show.
void Compose(const std::array<Graphics::FrameSet, CUBE_FRAME_SETS>& sets, uint32_t move, int step,
             bool mirrorColours, Graphics::Surface16& picture) {
    ASSERT_EQ(picture.Create(320, 340, false, true), Graphics::SurfaceResult::Ok);
    ASSERT_EQ(picture.FillRect(0, 0, 320, 340, 0xFF000000), 0);
    CubeDrawList list{};
    const size_t count = CubeFramesToDraw(move, step, list);
    for (size_t i = 0; i < count; ++i) {
        const CubeFrameDraw& d = list[i];
        const Graphics::Frame& f = sets[static_cast<size_t>(d.set)][d.frame];
        const int sticker = mirrorColours ? CubeGeometry::MirroredSticker(d.sticker) : d.sticker;
        // Any two stickers differ by at least 6 of 31 in red or 7 of 63 in green.
        const auto red = static_cast<uint32_t>(sticker % 6 * 6 + 1) << 3;
        const auto green = static_cast<uint32_t>(sticker / 6 * 7 + 1) << 2;
        const uint32_t colour = 0xFF000000u | red << 16 | green << 8;
        const int32_t x = d.mirrored ? CubeMirroredFrameX(f.width, f.x) : f.x;
        ASSERT_EQ(picture.BlitSilhouette(x, f.y, f.surface.get(), colour,
                                         d.mirrored ? Graphics::Surface16::MirrorHorizontal : 0u),
                  0);
    }
}

// The R-L turns are painted with the F-B masks mirrored: each must be the exact mirror image of
// the F-B turn it reflects (same layer and direction), pixel for pixel, and the U-D turns the
// mirror image of the opposite direction.
TEST(CubeArtTest, MirroredTurnsArePixelMirrorsOfTheTurnsTheyReflect) {
    std::array<Graphics::FrameSet, CUBE_FRAME_SETS> sets;
    std::string error;
    for (int s = 0; s < CUBE_FRAME_SETS; ++s) {
        ASSERT_TRUE(CubeArt::RenderFrameSet(static_cast<CubeFrameSet>(s),
                                            sets[static_cast<size_t>(s)], error))
            << error;
        ASSERT_EQ(sets[static_cast<size_t>(s)].Count(), CUBE_FRAMES_PER_SET);
    }
    const struct {
        uint32_t move;
        uint32_t mirror;
    } cases[] = {{0x10101, 0x10102}, {0x20201, 0x20202}, {0x10401, 0x10402},
                 {0x20701, 0x20702}, {0x10103, 0x20103}, {0x20403, 0x10403}};
    Graphics::Surface16 a, b;
    for (const auto& c : cases)
        for (int step : {1, 4, 8}) {
            Compose(sets, c.move, step, false, a);
            Compose(sets, c.mirror, step, true, b);
            // Edge pixels may differ a little (anti-aliasing samples are not placed
            // symmetrically); another sticker, or a shifted one, differs by 6 or more.
            int differing = 0, painted = 0;
            for (int32_t y = 0; y < 340; ++y)
                for (int32_t x = 0; x < 300; ++x) {
                    const uint16_t pa = a.Pixels()[y * 320 + x];
                    const uint16_t pb = b.Pixels()[y * 320 + (299 - x)];
                    painted += pa != 0;
                    const int dr = std::abs((pa >> 11) - (pb >> 11));
                    const int dg = std::abs(((pa >> 5) & 63) - ((pb >> 5) & 63));
                    differing += std::max(dr, dg) > 5;
                }
            EXPECT_GT(painted, 20000);
            EXPECT_EQ(differing, 0) << std::hex << c.move << " step " << std::dec << step;
        }
}

} // namespace
