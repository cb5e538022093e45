// datapack topng, frompng and sheet: pictures and frame sets to and from PNG.
#include "tools/datapack/ImageCommands.h"
#include "engine/graphics/FrameSet.h"
#include "engine/graphics/Image.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/Png.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace DataFile {

// Inputs above this are no picture, frame set or font we could have written.
constexpr std::streamoff MAX_INPUT_BYTES = std::streamoff{256} * 1024 * 1024;

// Finds the size by seeking to the end. A negative `tellg` means the stream could not report a
// position. Files over 256 MiB are refused. An empty file succeeds with empty bytes, because the
// read is skipped when the size is 0.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > MAX_INPUT_BYTES) {
        error = path + ": cannot read (or too large)";
        return false;
    }
    // The stream must return to the start before reading, or `read` would begin at the end and
    // fail.
    in.seekg(0);
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = path + ": read failed";
        return false;
    }
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string& error) {
    // `trunc` replaces any existing content. The explicit `flush` makes buffered write errors show
    // up here rather than being lost when the stream closes in its destructor.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out ||
        !out.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size())) ||
        !out.flush()) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

} // namespace DataFile

namespace {

using DataFile::ReadWholeFile;
using DataFile::WriteWholeFile;
using Graphics::Surface16;
using Tool::Args;
using Tool::Fail;

// Turns a decoder result code into a message. Any code other than the two listed reads "cannot
// decode".
const char* ImageFailure(int code) {
    switch (code) {
    case Graphics::ImageResult::BadFormat:
        return "not an .mgf picture (bad magic, short header or unknown kind)";
    case Graphics::ImageResult::OutOfMemory:
        return "picture too large";
    default:
        return "cannot decode";
    }
}

int RunToPng(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 2)
        return Fail("usage: topng FILE.mgf OUT.png");
    std::string error;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(pos[0], bytes, error))
        return Fail(error);
    Surface16 picture;
    const int result = Graphics::DecodeImageInto(bytes, &picture);
    if (result != Graphics::ImageResult::Ok)
        return Fail(pos[0] + ": " + ImageFailure(result));
    // PNG has no zero-width or zero-height images, so an empty decoded picture is refused instead
    // of being written.
    if (picture.IsEmpty())
        return Fail(pos[0] + ": the picture is empty; PNG cannot hold it");
    if (!Platform::WritePng(pos[1], Png::FromSurface(picture), error))
        return Fail(error);
    return 0;
}

// ---- Quantisation to a palette (kind 2) ----

struct ColourCount {
    // An RGB565 colour value.
    uint16_t pixel;
    // The number of pixels with that colour; it is never zero for entries built by `Quantise`.
    uint32_t count;
};

// Returns the 8-bit expansion of one channel (0 red, 1 green, anything else blue), so every axis
// compares on the same 0..255 scale.
uint32_t Channel(uint16_t p, int axis) {
    switch (axis) {
    case 0:
        return Surface16::Red8(p);
    case 1:
        return Surface16::Green8(p);
    default:
        return Surface16::Blue8(p);
    }
}

// Median cut over the RGB565 colours in use: the box with the largest population times extent is
// split at its weighted median along its longest channel until there are `limit` boxes; each box
// becomes its weighted mean colour.
std::vector<uint16_t> MedianCut(std::vector<ColourCount> colours, size_t limit) {
    // A box is a half-open range [begin, end) of `colours`. Sorting only inside a box keeps all
    // boxes contiguous and disjoint.
    struct Box {
        size_t begin;
        size_t end;
    };
    // Returns the widest hi - lo spread over the three channels and sets `axis` to that channel.
    // On ties the earlier channel, red first, is kept.
    auto extent = [&](const Box& b, int& axis) {
        uint32_t best = 0;
        axis = 0;
        for (int a = 0; a < 3; ++a) {
            uint32_t lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, Channel(colours[i].pixel, a));
                hi = std::max(hi, Channel(colours[i].pixel, a));
            }
            if (hi - lo > best) {
                best = hi - lo;
                axis = a;
            }
        }
        return best;
    };
    std::vector<Box> boxes = {{0, colours.size()}};
    while (boxes.size() < limit) {
        // `pick` starts at `boxes.size()` as a "none found" marker. Boxes with fewer than two
        // colours, or with a zero score, are never picked, and the loop ends early when nothing is
        // left to split.
        size_t pick = boxes.size();
        uint64_t bestScore = 0;
        int pickAxis = 0;
        for (size_t k = 0; k < boxes.size(); ++k) {
            if (boxes[k].end - boxes[k].begin < 2)
                continue;
            int axis = 0;
            const uint32_t e = extent(boxes[k], axis);
            uint64_t population = 0;
            for (size_t i = boxes[k].begin; i < boxes[k].end; ++i)
                population += colours[i].count;
            // For example, 1000 pixels with an extent of 40 score 40000 and win over 5000 pixels
            // with an extent of 4, which score 20000.
            const uint64_t score = population * e;
            if (score > bestScore) {
                bestScore = score;
                pick = k;
                pickAxis = axis;
            }
        }
        if (pick == boxes.size())
            break;
        Box b = boxes[pick];
        auto first = colours.begin() + static_cast<ptrdiff_t>(b.begin);
        auto last = colours.begin() + static_cast<ptrdiff_t>(b.end);
        // Ties on the channel are broken by the full pixel value, so the order, and with it the
        // split, is the same on every run.
        std::sort(first, last, [pickAxis](const ColourCount& l, const ColourCount& r) {
            return Channel(l.pixel, pickAxis) != Channel(r.pixel, pickAxis)
                       ? Channel(l.pixel, pickAxis) < Channel(r.pixel, pickAxis)
                       : l.pixel < r.pixel;
        });
        uint64_t total = 0;
        for (auto it = first; it != last; ++it)
            total += it->count;
        uint64_t running = 0;
        // The split lands after the colour at which the running count first reaches half the box's
        // pixels, capped at end - 1 so both halves keep at least one colour. With counts 5, 1, 1,
        // 1 (total 8), the first step gives 5 × 2 >= 8, so the heavy colour stays alone.
        size_t split = b.begin + 1;
        for (size_t i = b.begin; i + 1 < b.end; ++i) {
            running += colours[i].count;
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        // The first half replaces the picked box in place and the second half is appended, so
        // `boxes` grows by one each round.
        boxes[pick] = {b.begin, split};
        boxes.push_back({split, b.end});
    }
    std::vector<uint16_t> palette;
    // Each palette entry is the pixel-count-weighted mean of its box. `n` is never zero because
    // every box holds at least one colour with a nonzero count.
    for (const Box& b : boxes) {
        uint64_t r = 0, g = 0, bl = 0, n = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            r += uint64_t{Surface16::Red8(colours[i].pixel)} * colours[i].count;
            g += uint64_t{Surface16::Green8(colours[i].pixel)} * colours[i].count;
            bl += uint64_t{Surface16::Blue8(colours[i].pixel)} * colours[i].count;
            n += colours[i].count;
        }
        palette.push_back(Surface16::PackChannels(static_cast<uint32_t>(r / n),
                                                  static_cast<uint32_t>(g / n),
                                                  static_cast<uint32_t>(bl / n)));
    }
    return palette;
}

// Converts RGB565 pixels to at most 256 palette entries and an index plane. Pictures with few
// enough colours keep them exactly.
bool Quantise(const std::vector<uint16_t>& pixels, int32_t width, int32_t height, Surface16& out) {
    // The 65536-entry histogram is indexed by the RGB565 value itself. Scanning it in order
    // collects `used` sorted by pixel value with no duplicates.
    std::vector<uint32_t> histogram(65536, 0);
    for (uint16_t p : pixels)
        ++histogram[p];
    std::vector<ColourCount> used;
    for (uint32_t p = 0; p < 65536; ++p)
        if (histogram[p])
            used.push_back({static_cast<uint16_t>(p), histogram[p]});
    std::vector<uint16_t> palette;
    // With 256 colours or fewer, the palette is exactly the colours in use, so the nearest-entry
    // search below finds each one at distance 0.
    if (used.size() <= 256) {
        for (const ColourCount& c : used)
            palette.push_back(c.pixel);
    } else {
        palette = MedianCut(used, 256);
    }
    // A picture with no pixels still gets a one-entry palette, so the palette is never empty.
    if (palette.empty())
        palette.push_back(0);
    // Each colour in use maps to its nearest palette entry.
    std::vector<uint8_t> indexOf(65536, 0);
    // Uses squared Euclidean distance over the 8-bit channels. The largest possible value, 3 ×
    // 255², fits in 32 bits. Because the comparison is strict, the lowest index wins on ties.
    for (const ColourCount& c : used) {
        uint32_t best = UINT32_MAX;
        for (size_t k = 0; k < palette.size(); ++k) {
            uint32_t d = 0;
            for (int a = 0; a < 3; ++a) {
                const int32_t diff = static_cast<int32_t>(Channel(c.pixel, a)) -
                                     static_cast<int32_t>(Channel(palette[k], a));
                d += static_cast<uint32_t>(diff * diff);
            }
            if (d < best) {
                best = d;
                indexOf[c.pixel] = static_cast<uint8_t>(k);
            }
        }
    }
    if (out.CreatePaletted(width, height, static_cast<int32_t>(palette.size())) !=
        Graphics::SurfaceResult::Ok)
        return false;
    std::copy(palette.begin(), palette.end(), out.Palette());
    // `pixels` is row-major at width × height, as produced from the PNG, so index i addresses the
    // same pixel in the index plane.
    for (size_t i = 0; i < pixels.size(); ++i)
        out.Plane()[i] = indexOf[pixels[i]];
    return true;
}

// The kind defaults to 0 for a PNG with alpha and 1 without; `--kind` overrides it. Kind 0 also
// stores alpha in a plane, kind 1 stores colour only, and kind 2 stores a palette with indices.
int RunFromPng(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--kind"});
    if (pos.size() != 2)
        return Fail("usage: frompng IN.png OUT.mgf [--kind 0|1|2]");
    std::string error;
    Platform::PngImage png;
    if (!Platform::ReadPng(pos[0], png, error))
        return Fail(error);
    long long kind = png.hasAlpha ? 0 : 1;
    std::string kindText;
    if (Tool::Option(args, "--kind", kindText) &&
        (!Tool::ParseInt(kindText, kind) || kind < 0 || kind > 2))
        return Fail("--kind must be 0, 1 or 2");
    // Each side must fit in 16 bits and the pixel count must stay within `MAX_IMAGE_PIXELS`. The
    // product is taken in 64 bits so that two large sides cannot overflow it.
    if (png.width > 0xFFFF || png.height > 0xFFFF ||
        static_cast<int64_t>(png.width) * png.height > Graphics::MAX_IMAGE_PIXELS)
        return Fail(pos[0] + ": too large for an .mgf picture");
    const auto width = static_cast<int32_t>(png.width);
    const auto height = static_cast<int32_t>(png.height);

    Surface16 picture;
    if (kind == 2) {
        std::vector<uint16_t> pixels(png.argb.size());
        std::transform(png.argb.begin(), png.argb.end(), pixels.begin(), Surface16::ColorToPixel);
        if (!Quantise(pixels, width, height, picture))
            return Fail("out of memory");
    } else {
        // The third argument is true only for kind 0, whose plane is filled with alpha below.
        if (picture.Create(width, height, kind == 0, true) != Graphics::SurfaceResult::Ok)
            return Fail("out of memory");
        for (size_t i = 0; i < png.argb.size(); ++i) {
            picture.Pixels()[i] = Surface16::ColorToPixel(png.argb[i]);
            if (kind == 0)
                picture.Plane()[i] = static_cast<uint8_t>(png.argb[i] >> 24);
        }
    }
    std::vector<uint8_t> bytes;
    if (!Graphics::EncodeImage(picture, bytes))
        return Fail("cannot encode the picture");
    if (!WriteWholeFile(pos[1], bytes, error))
        return Fail(error);
    return 0;
}

// Lays every frame of a frame set into a grid of equal cells (the largest frame's size, one
// transparent pixel apart), left to right, top to bottom.
int RunSheet(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--columns"});
    if (pos.size() != 2)
        return Fail("usage: sheet FILE.maf OUT.png [--columns N]");
    std::string error;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(pos[0], bytes, error))
        return Fail(error);
    auto set = Graphics::DecodeFrameSet(bytes);
    if (!set)
        return Fail(pos[0] + ": not a frame set (short or damaged)");
    if (set->Count() == 0)
        return Fail(pos[0] + ": the frame set has no frames");
    // With no `--columns`, the sheet uses up to 9 columns, or fewer when the set has fewer frames.
    long long columns = std::min(set->Count(), 9);
    std::string columnText;
    if (Tool::Option(args, "--columns", columnText) &&
        (!Tool::ParseInt(columnText, columns) || columns < 1 || columns > 255))
        return Fail("--columns must be between 1 and 255");
    // Cells start at 1 × 1, so a set made only of empty frames still gives a sheet with nonzero
    // size.
    int64_t cellW = 1, cellH = 1;
    for (int32_t i = 0; i < set->Count(); ++i) {
        cellW = std::max<int64_t>(cellW, (*set)[i].width);
        cellH = std::max<int64_t>(cellH, (*set)[i].height);
    }
    // Rows are rounded up: 20 frames in 9 columns need 3 rows. Cells are separated by one pixel
    // with none at the edges, so 9 columns of 32 pixels are 9 × 33 - 1 = 296 pixels wide.
    const int64_t rows = (set->Count() + columns - 1) / columns;
    const int64_t sheetW = columns * (cellW + 1) - 1;
    const int64_t sheetH = rows * (cellH + 1) - 1;
    if (static_cast<uint64_t>(sheetW * sheetH) > Platform::MAX_PNG_PIXELS)
        return Fail(pos[0] + ": the sheet would be too large");

    Platform::PngImage sheet;
    sheet.width = static_cast<uint32_t>(sheetW);
    sheet.height = static_cast<uint32_t>(sheetH);
    sheet.hasAlpha = true;
    // A value of 0 is fully transparent ARGB, which fills the gaps and the unused cells.
    sheet.argb.assign(static_cast<size_t>(sheetW * sheetH), 0);
    for (int32_t i = 0; i < set->Count(); ++i) {
        const Graphics::Frame& frame = (*set)[i];
        // A frame with no surface, or an empty one, leaves its cell transparent but still takes
        // its place in the grid.
        if (!frame.surface || frame.surface->IsEmpty())
            continue;
        const Platform::PngImage image = Png::FromSurface(*frame.surface);
        // Each frame is copied to the top-left corner of its cell; frames smaller than the cell
        // leave the rest transparent.
        const int64_t ox = (i % columns) * (cellW + 1);
        const int64_t oy = (i / columns) * (cellH + 1);
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x)
                sheet.argb[static_cast<size_t>((oy + y) * sheetW + ox + x)] =
                    image.argb[static_cast<size_t>(y) * image.width + x];
    }
    if (!Platform::WritePng(pos[1], sheet, error))
        return Fail(error);
    std::printf("%d frames, cells %lldx%lld, %lld columns\n", set->Count(),
                static_cast<long long>(cellW), static_cast<long long>(cellH), columns);
    return 0;
}

const Tool::Command topng{"topng", "FILE.mgf OUT.png",
                          "convert an .mgf picture to PNG (alpha kept for kind 0)", RunToPng};
const Tool::Command frompng{"frompng", "IN.png OUT.mgf [--kind 0|1|2]",
                            "convert a PNG to an .mgf picture (kind 2 quantises to 256 colours)",
                            RunFromPng};
const Tool::Command sheet{"sheet", "FILE.maf OUT.png [--columns N]",
                          "lay every frame of a frame set out on one PNG sheet", RunSheet};

} // namespace
