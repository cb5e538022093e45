// datapack contact DIR OUT.png [--only FOLDER]: every picture of a data pack at 1×, each with its
// path, on one sheet for reviewing the art at a glance; --only keeps the pictures below one folder
// of the pack (the comics, say).
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "engine/io/FileSystem.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/ArtPalette.h"
#include "tools/datapack/Png.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t SHEET_WIDTH = 1860;
constexpr int32_t MARGIN = 12;
constexpr int32_t LABEL = 22;
constexpr int32_t MAX_PICTURE_BYTES = 64 << 20;
constexpr uint32_t SHEET_COLOUR = 0xFFFFFFFF;
constexpr uint32_t LABEL_COLOUR = ArtPalette::INK;

struct Entry {
    std::string path;
    std::unique_ptr<Graphics::Surface16> picture;
};

void Collect(FileSystem& files, Folder* folder, std::vector<Entry>& out) {
    for (int32_t i = 0; i < folder->FileCount(); ++i) {
        FileEntry* file = folder->FileAt(i);
        const std::string name = file->name.ToUtf8();
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mgf") != 0)
            continue;
        std::vector<uint8_t> bytes;
        if (!files.ReadAll(folder, file->name, MAX_PICTURE_BYTES, bytes))
            continue;
        auto picture = Graphics::DecodeImage(bytes);
        if (picture)
            out.push_back({FileSystem::RelativePath(file).ToUtf8(), std::move(picture)});
    }
    for (int32_t i = 0; i < folder->SubfolderCount(); ++i)
        Collect(files, folder->SubfolderAt(i), out);
}

// The label font: the pack's small font, its white strip masked to ink the way the registry's
// colour masks do. Null when the pack has none; the labels are then left out.
std::unique_ptr<Utils::BitmapFont> LabelFont(FileSystem& files) {
    Folder* images = files.FindFolder(files.Root(), u"Images");
    std::vector<uint8_t> fnt;
    std::vector<uint8_t> mgf;
    if (images == nullptr || !files.ReadAll(images, u"fonts\\small.fnt", MAX_PICTURE_BYTES, fnt) ||
        !files.ReadAll(images, u"fonts\\small.mgf", MAX_PICTURE_BYTES, mgf))
        return nullptr;
    auto strip = Graphics::DecodeImage(mgf);
    if (!strip || strip->IsPaletted())
        return nullptr;
    const uint16_t ink = Graphics::Surface16::ColorToPixel(LABEL_COLOUR);
    for (int64_t i = 0; i < int64_t{strip->Width()} * strip->Height(); ++i)
        strip->Pixels()[i] &= ink;
    auto font = std::make_unique<Utils::BitmapFont>();
    if (!font->Load(std::span<const uint8_t>(fnt), std::move(strip)))
        return nullptr;
    return font;
}

// A piece of a picture placed on the sheet: pictures wider than the sheet are cut into bands.
struct Tile {
    size_t entry;
    int32_t sx, width;
    int32_t x = 0, y = 0;
};

int RunContact(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--only"});
    if (pos.size() != 2)
        return Tool::Fail("usage: contact DIR OUT.png [--only FOLDER]");
    FileSystem files(String::FromUtf8(pos[0]));
    if (files.Init() != IO::IO_OK)
        return Tool::Fail("cannot read " + pos[0]);
    std::vector<Entry> entries;
    Collect(files, files.Root(), entries);
    std::string only;
    if (Tool::Option(args, "--only", only))
        std::erase_if(entries, [&](const Entry& e) {
            return e.path.size() <= only.size() || e.path.compare(0, only.size(), only) != 0 ||
                   (e.path[only.size()] != '\\' && e.path[only.size()] != '/');
        });
    if (entries.empty())
        return Tool::Fail(pos[0] + " holds no pictures");
    const auto font = LabelFont(files);

    // Shelf layout.
    const int32_t usable = SHEET_WIDTH - 2 * MARGIN;
    std::vector<Tile> tiles;
    int32_t x = MARGIN, y = MARGIN, shelf = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Graphics::Surface16& p = *entries[i].picture;
        for (int32_t sx = 0; sx < p.Width(); sx += usable) {
            Tile t{i, sx, std::min(usable, p.Width() - sx)};
            const int32_t labelWidth =
                font ? font->MeasureText(String::FromUtf8(entries[i].path)).width : 0;
            const int32_t w = std::max(t.width, std::min(usable, labelWidth));
            if (x + w > SHEET_WIDTH - MARGIN) {
                x = MARGIN;
                y += shelf + MARGIN;
                shelf = 0;
            }
            t.x = x;
            t.y = y;
            tiles.push_back(t);
            x += w + MARGIN;
            shelf = std::max(shelf, p.Height() + LABEL);
        }
    }
    const int32_t height = y + shelf + MARGIN;
    if (uint64_t{SHEET_WIDTH} * static_cast<uint64_t>(height) > Platform::MAX_PNG_PIXELS)
        return Tool::Fail("the pictures do not fit on one sheet");
    // The sheet is drawn in bands (a picture surface has a size limit the PNG does not have);
    // each band is drawn with every tile shifted up by the band's top and copied out.
    Platform::PngImage image;
    image.width = SHEET_WIDTH;
    image.height = static_cast<uint32_t>(height);
    image.argb.assign(static_cast<size_t>(SHEET_WIDTH) * static_cast<size_t>(height), 0);
    constexpr int32_t BAND = 2048;
    for (int32_t top = 0; top < height; top += BAND) {
        const int32_t rows = std::min(BAND, height - top);
        Graphics::Surface16 sheet;
        if (sheet.Create(SHEET_WIDTH, rows, false) != Graphics::SurfaceResult::Ok)
            return Tool::Fail("out of memory");
        (void)sheet.FillRect(nullptr, SHEET_COLOUR);
        for (const Tile& t : tiles) {
            const Graphics::Surface16& p = *entries[t.entry].picture;
            const int32_t ty = t.y - top;
            if (ty + LABEL + p.Height() < 0 || ty >= rows)
                continue;
            // A checkerboard behind pictures with transparency, so white and clear parts both
            // show.
            if (p.HasAlpha())
                for (int32_t cy = 0; cy < p.Height(); cy += 8)
                    for (int32_t cx = 0; cx < t.width; cx += 8)
                        (void)sheet.FillRect(t.x + cx, ty + LABEL + cy, std::min(8, t.width - cx),
                                             std::min(8, p.Height() - cy),
                                             ((cx + cy) / 8) % 2 ? 0xFFA9AEB6 : 0xFF8F949C);
            (void)sheet.Blit(t.x, ty + LABEL, &p, t.sx, 0, t.width, p.Height());
            if (font) {
                std::string label = entries[t.entry].path;
                if (t.sx > 0)
                    label += " (from x " + std::to_string(t.sx) + ")";
                const Graphics::Rect clip{0, 0, SHEET_WIDTH, rows};
                font->DrawTextClipped(sheet, t.x, ty + 2, String::FromUtf8(label), &clip);
            }
        }
        const Platform::PngImage band = Png::FromSurface(sheet);
        std::copy(band.argb.begin(), band.argb.end(),
                  image.argb.begin() + static_cast<ptrdiff_t>(top) * SHEET_WIDTH);
    }
    std::string error;
    if (!Platform::WritePng(pos[1], image, error))
        return Tool::Fail(error);
    std::printf("%zu pictures, sheet %dx%d\n", entries.size(), SHEET_WIDTH, height);
    return 0;
}

const Tool::Command contact{"contact", "DIR OUT.png [--only FOLDER]",
                            "draw every picture of a data pack at 1x with its path into one PNG",
                            RunContact};

} // namespace
