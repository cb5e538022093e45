/*
 * Loads the cube's frame sets, measures the area they can cover and paints the cube by blitting
 * each mask as a silhouette in the colour of its sticker. LoadCubeFrameSets fills the array that
 * the other two functions read. CubePictureBounds covers every frame both at its own place and at
 * its mirrored place, so it bounds any picture DrawCubePicture can make from the same sets and
 * origin. A caller can mark that rectangle damaged before repainting.
 */
#include "puzzles/cubeui/CubePicture.h"

#include "engine/graphics/DamageList.h"
#include "engine/graphics/Surface16.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Stream.h"

int LoadCubeFrameSets(FileSystem& files, CubeFrameSets& sets) {
    int loaded = 0;
    Folder* folder = files.FindFolder(files.Root(), u"animations");
    for (int i = 0; i < CUBE_FRAME_SETS; ++i) {
        // Every slot is emptied first, so a set that fails this time does not keep the frames of
        // an earlier load; with no folder all seven end up null.
        sets[static_cast<size_t>(i)].reset();
        if (folder == nullptr)
            continue;
        // The file name is the set's name with ".maf" added.
        String name = String::FromUtf8(CubeFrameSetName(static_cast<CubeFrameSet>(i)));
        name += String(u".maf");
        std::unique_ptr<IO::Stream> stream = files.OpenForRead(folder, name);
        if (stream == nullptr)
            continue;
        sets[static_cast<size_t>(i)] = Graphics::DecodeFrameSet(stream.get());
        // A set too short for the slots the pairing names would index past its end.
        if (sets[static_cast<size_t>(i)] != nullptr &&
            sets[static_cast<size_t>(i)]->Count() < CUBE_FRAMES_PER_SET)
            sets[static_cast<size_t>(i)].reset();
        if (sets[static_cast<size_t>(i)] != nullptr)
            ++loaded;
    }
    // Sets dropped for being too short are not counted.
    return loaded;
}

Graphics::Rect CubePictureBounds(const CubeFrameSets& sets, int32_t ox, int32_t oy) {
    Graphics::Rect box;
    for (const auto& set : sets) {
        if (set == nullptr)
            continue;
        // Both the plain and the mirrored placement of each frame go into the box, because a
        // draw-list entry may ask for either.
        for (int32_t i = 0; i < set->Count(); ++i) {
            const Graphics::Frame& frame = (*set)[i];
            if (frame.surface == nullptr)
                continue;
            const int32_t w = frame.surface->Width();
            const int32_t h = frame.surface->Height();
            box = Graphics::UnionOf(box, {ox + frame.x, oy + frame.y, w, h});
            box = Graphics::UnionOf(
                box, {ox + CubeMirroredFrameX(frame.width, frame.x), oy + frame.y, w, h});
        }
    }
    return box;
}

void DrawCubePicture(Graphics::Surface16& target, const CubeFrameSets& sets,
                     const CubeStickers& stickers, uint32_t move, int step, int32_t ox,
                     int32_t oy) {
    CubeDrawList list;
    // CubeFramesToDraw fills list and returns how many of its entries are used; only those are
    // drawn, in list order.
    const size_t count = CubeFramesToDraw(move, step, list);
    for (size_t i = 0; i < count; ++i) {
        const CubeFrameDraw& draw = list[i];
        const Graphics::FrameSet* set = sets[static_cast<size_t>(draw.set)].get();
        // An entry whose set did not load, or whose frame index lies past the set, is skipped
        // rather than read out of range.
        if (set == nullptr || draw.frame >= set->Count())
            continue;
        const Graphics::Frame& frame = (*set)[draw.frame];
        if (frame.surface == nullptr)
            continue;
        const uint8_t colourIndex = stickers[draw.sticker];
        // A sticker byte outside 0-5 is painted in colour 0 instead of indexing past Colours.
        const uint32_t colour = CubeModel::Colours[colourIndex < 6 ? colourIndex : 0];
        const int32_t x =
            draw.mirrored ? ox + CubeMirroredFrameX(frame.width, frame.x) : ox + frame.x;
        (void)target.BlitSilhouette(x, oy + frame.y, frame.surface.get(), colour,
                                    draw.mirrored ? Graphics::Surface16::MirrorHorizontal : 0);
    }
}
