/*
 * Builds and checks the cube puzzle's pack files: each frame set, a figure table in XML, and a
 * strip of figure thumbnails. Writing renders each frame set through CubeArt, then encodes and
 * writes it. It then applies each fixed figure's move string to the solved cube to get sticker
 * patterns, and draws those patterns as thumbnails. Checking reads the files back, decodes them,
 * and compares them byte for byte with a fresh render from the same helpers, so a pack passes only
 * when it equals what the writer would produce. Frame sets are addressed by the CubeFrameSet index
 * 0 ... CUBE_FRAME_SETS - 1, and CubeFrameSetName gives each one's file name.
 */
#include "tools/datapack/CubeContent.h"

#include "engine/core/String.h"
#include "engine/graphics/Image.h"
#include "puzzles/cube/CubeFigure.h"
#include "puzzles/cube/CubeModel.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/CubeArt.h"

#include <tinyxml2.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// The figures of the puzzle mode, in thumbnail order (imageId = index). Each is a well-known
// pattern built from the solved cube by its move string.
struct FigureSource {
    const char* name;
    // Written unchanged into the XML; WriteCubeContent stops with an error if
    // CubeModel::ParseMoves rejects it.
    const char* command;
};

// The array index becomes both imageId and the thumbnail row, so reordering entries changes the
// XML and the strip together.
constexpr FigureSource Figures[] = {
    {"Checkerboard", "R2L2U2D2F2B2"},
    {"Six spots", "UD3RL3FB3UD3"},
    {"Four spots", "F2B2UD3R2L2UD3"},
    {"Plus and minus", "U2R2L2U2R2L2"},
    {"Cube in a cube", "FLFU3RUF2L2U3L3BD3B3L2U"},
    {"Cube in a cube in a cube", "U3L3U3F3R2B3RFUB2UB3LU3FURF3"},
    {"Cross", "UFB3L2U2L2F3BU2L2U"},
    {"Plummer3s cross", "R2L3DF2R3D3R3LU3DRDB2R3UD2"},
    {"Superflip", "UR2FBRB2RU2LB2RU3D3R2FR3LB2U2F2"},
    {"Tetris", "LRFBU3D3L3R3"},
    {"Anaconda", "LUB3U3RL3BR3FB3DRD3F3"},
    {"Python", "F2R3B3UR3LF3LF3BD3RBL2"},
    {"Vertical stripes", "FUFRL2BD3RD2LD3BR2LFUF"},
    {"Twister", "FR3ULF3L3FU3RUL3U3LF3"},
    {"Spiral", "L3B3DURU3R3D2R2DLD3L3R3FU"},
    {"Wire", "RLFBRLFBRLFBR2B2L2"},
};
// Sets the number of Figure elements and the strip height, which is 108 times this count.
constexpr int32_t FIGURE_COUNT = static_cast<int32_t>(std::size(Figures));

// These paths are relative to the output or pack folder; the writer and the checker share them, so
// both always look at the same files.
constexpr const char* FIGURES_XML = "XML/figures.xml";
constexpr const char* FIGURES_PICTURE = "Images/figures.mgf";
constexpr const char* FRAME_FOLDER = "animations";

// Widens each byte to one char16_t, which keeps the text intact only when the input is ASCII, as
// the move strings above are.
std::u16string Utf16(const char* ascii) {
    return {ascii, ascii + std::strlen(ascii)};
}

// The pattern a move string builds from the solved cube; false when it does not parse.
bool Pattern(std::u16string_view command, CubeStickers& stickers) {
    Array<uint32_t> codes;
    if (!CubeModel::ParseMoves(command, codes))
        return false;
    // The output is reset only after parsing succeeds, so on a parse failure stickers keeps
    // whatever it held before.
    stickers = CubeModel::Solved();
    for (uint32_t code : codes)
        CubeModel::ApplyMove(stickers, code);
    return true;
}

// The element order and content come only from Figures, so every run produces the same bytes.
std::vector<uint8_t> FiguresXml() {
    tinyxml2::XMLPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.OpenElement("Figures");
    for (int32_t k = 0; k < FIGURE_COUNT; ++k) {
        printer.OpenElement("Figure");
        printer.PushAttribute("imageId", k);
        printer.PushAttribute("name", Figures[k].name);
        printer.PushAttribute("command", Figures[k].command);
        printer.CloseElement();
    }
    printer.CloseElement();
    const char* text = printer.CStr();
    // Copies the printed text without its terminating NUL.
    return {text, text + std::strlen(text)};
}

// Creates any missing parent folders first, then truncates any existing file so no stale tail
// survives.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Checking flush as well makes buffered write errors show up here rather than being lost when
    // the stream closes.
    if (!out ||
        !out.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size())) ||
        !out.flush()) {
        error = path.string() + ": cannot write";
        return false;
    }
    return true;
}

bool ReadFile(const fs::path& path, std::vector<uint8_t>& bytes, std::string& error) {
    if (Tool::ReadHostFile(path.string(), bytes))
        return true;
    error = path.string() + ": cannot read";
    return false;
}

// The writer and the checker both use this, so the checker's comparison sees exactly the bytes the
// writer would produce.
bool EncodedFrameSet(CubeFrameSet set, std::vector<uint8_t>& bytes, std::string& error) {
    Graphics::FrameSet frames;
    if (!CubeArt::RenderFrameSet(set, frames, error))
        return false;
    // Cleared so the result holds only this set's encoding.
    bytes.clear();
    if (!Graphics::EncodeFrameSet(frames, bytes)) {
        error = std::string(CubeFrameSetName(set)) + ": cannot encode the frame set";
        return false;
    }
    return true;
}

// Stops at the first set that fails; sets written before that failure stay on disk.
bool WriteFrameSets(const fs::path& dir, std::string& error) {
    for (int s = 0; s < CUBE_FRAME_SETS; ++s) {
        const auto set = static_cast<CubeFrameSet>(s);
        std::vector<uint8_t> bytes;
        if (!EncodedFrameSet(set, bytes, error) ||
            !WriteFile(dir / (std::string(CubeFrameSetName(set)) + ".maf"), bytes, error))
            return false;
    }
    return true;
}

bool Thumbnails(const std::vector<CubeStickers>& patterns, std::vector<uint8_t>& bytes,
                std::string& error) {
    Graphics::Surface16 strip;
    if (!CubeArt::RenderThumbnailStrip(patterns, strip, error))
        return false;
    bytes.clear();
    if (!Graphics::EncodeImage(strip, bytes)) {
        error = "cannot encode the figure thumbnails";
        return false;
    }
    return true;
}

// Each set goes through the same steps: read, decode, frame count, a mask check on every frame,
// then a byte comparison. A problem in one set is recorded, and checking moves on to the next set.
void CheckFrameSets(const fs::path& dir, std::vector<std::string>& problems) {
    for (int s = 0; s < CUBE_FRAME_SETS; ++s) {
        const auto set = static_cast<CubeFrameSet>(s);
        const fs::path path = dir / (std::string(CubeFrameSetName(set)) + ".maf");
        std::vector<uint8_t> bytes;
        std::string error;
        if (!ReadFile(path, bytes, error)) {
            problems.push_back(error);
            continue;
        }
        const auto frames = Graphics::DecodeFrameSet(bytes);
        if (!frames) {
            problems.push_back(path.string() + ": not a frame set");
            continue;
        }
        if (frames->Count() != CUBE_FRAMES_PER_SET) {
            problems.push_back(path.string() + ": " + std::to_string(frames->Count()) +
                               " frames, not " + std::to_string(CUBE_FRAMES_PER_SET));
            // A set with the wrong frame count skips both the mask check and the byte comparison.
            continue;
        }
        for (int32_t i = 0; i < frames->Count(); ++i) {
            const Graphics::Surface16* surface = (*frames)[i].surface.get();
            if (!surface || !surface->HasAlpha() || !surface->Plane()) {
                problems.push_back(path.string() + ": frame " + std::to_string(i) + " has no mask");
                // A set with several maskless frames is reported only once, at the first one; the
                // byte comparison below still runs.
                break;
            }
        }
        std::vector<uint8_t> expected;
        if (!EncodedFrameSet(set, expected, error))
            problems.push_back(error);
        else if (expected != bytes)
            problems.push_back(path.string() +
                               ": differs from the frames the cube's geometry gives (rebuild it)");
    }
}

} // namespace

// Unlike WriteCubeContent, this writes the frame sets into dir itself, not into an "animations"
// sub-folder.
bool WriteCubeFrameSets(const std::string& dir, std::string& error) {
    return WriteFrameSets(fs::path(dir), error);
}

bool WriteCubeContent(const std::string& outDir, std::string& error) {
    const fs::path out(outDir);
    if (!WriteFrameSets(out / FRAME_FOLDER, error))
        return false;
    // Every figure is parsed before anything else is written, so a bad move string leaves the XML
    // and the strip unwritten. The frame sets are already on disk by then.
    std::vector<CubeStickers> patterns;
    for (const FigureSource& figure : Figures) {
        CubeStickers stickers{};
        if (!Pattern(Utf16(figure.command), stickers)) {
            error = std::string("figure \"") + figure.name + "\": its move string does not parse";
            return false;
        }
        patterns.push_back(stickers);
    }
    std::vector<uint8_t> picture;
    // The && chain short-circuits in order: the XML is written before the thumbnails are drawn, so
    // a rendering failure leaves the XML in place without a strip.
    return WriteFile(out / FIGURES_XML, FiguresXml(), error) &&
           Thumbnails(patterns, picture, error) && WriteFile(out / FIGURES_PICTURE, picture, error);
}

bool CheckCubeContent(const std::string& packDir, std::vector<std::string>& problems) {
    // The function succeeds only if no problems were added after this point; problems already in
    // the list do not count.
    const size_t before = problems.size();
    const fs::path dir(packDir);
    CheckFrameSets(dir / FRAME_FOLDER, problems);

    const fs::path xmlPath = dir / FIGURES_XML;
    std::vector<uint8_t> xml;
    std::string error;
    Array<CubeFigure> figures;
    if (!ReadFile(xmlPath, xml, error)) {
        problems.push_back(error);
        return false;
    }
    if (!ParseCubeFigures(xml.data(), xml.size(), figures) || figures.Count() == 0) {
        problems.push_back(xmlPath.string() + ": no figures (not a figure table)");
        return false;
    }
    // Thumbnail rows are indexed by imageId, so the ids must be 0 ... n - 1.
    const int32_t n = figures.Count();
    // Indexed by imageId. Entries for rejected figures keep their default value.
    std::vector<CubeStickers> patterns(static_cast<size_t>(n));
    std::set<int32_t> ids;
    for (const CubeFigure& figure : figures) {
        const std::string label =
            "figure " + std::to_string(figure.imageId) + " (" + figure.name.ToUtf8() + ")";
        // With n figures, if every id is in range and no id repeats, then all of 0 ... n - 1
        // occur. For example, ids 0, 2, 2 with n = 3 flag the second 2.
        if (figure.imageId < 0 || figure.imageId >= n || !ids.insert(figure.imageId).second) {
            problems.push_back(xmlPath.string() + ": " + label +
                               ": imageId is not unique within 0 ... " + std::to_string(n - 1));
            continue;
        }
        CubeStickers& stickers = patterns[static_cast<size_t>(figure.imageId)];
        // An empty command is rejected before parsing is tried.
        if (figure.command.IsEmpty() || !Pattern(figure.command.View(), stickers))
            problems.push_back(xmlPath.string() + ": " + label +
                               ": the move string does not parse");
        else if (CubeModel::AllFacesUniform(stickers))
            problems.push_back(
                xmlPath.string() + ": " + label +
                ": the pattern is a solved cube, so the figure would be won at once");
    }

    const fs::path picturePath = dir / FIGURES_PICTURE;
    std::vector<uint8_t> bytes;
    if (!ReadFile(picturePath, bytes, error)) {
        problems.push_back(error);
        // A missing strip is one more problem; the result still reflects everything found so far.
        return problems.size() == before;
    }
    const auto strip = Graphics::DecodeImage(bytes);
    // The strip must be exactly n thumbnails tall. For example, 16 figures need a height of 16 ×
    // 108 = 1728.
    if (!strip || strip->Width() != CubeArt::THUMB_WIDTH || !strip->Pixels() ||
        strip->Height() != CubeArt::THUMB_HEIGHT * n) {
        problems.push_back(picturePath.string() + ": not a strip of " + std::to_string(n) +
                           " thumbnails of 104 x 108");
        return false;
    }
    Graphics::Surface16 thumb;
    // Thumbnails are compared only while no problem has been found. A bad pattern would make every
    // row mismatch anyway. Each mismatch adds a problem, so at most one mismatch is reported.
    for (int32_t k = 0; k < n && problems.size() == before; ++k) {
        if (!CubeArt::RenderThumbnail(patterns[static_cast<size_t>(k)], thumb, error)) {
            problems.push_back(error);
            break;
        }
        // Row k starts k × 104 × 108 pixels into the pixel array; for k = 2 that is 22464 pixels.
        // Both images are compared as raw 16-bit pixels.
        if (std::memcmp(strip->Pixels() +
                            static_cast<size_t>(k) * CubeArt::THUMB_WIDTH * CubeArt::THUMB_HEIGHT,
                        thumb.Pixels(),
                        sizeof(uint16_t) * CubeArt::THUMB_WIDTH * CubeArt::THUMB_HEIGHT) != 0)
            problems.push_back(picturePath.string() + ": thumbnail " + std::to_string(k) +
                               " does not show figure " + std::to_string(k));
    }
    return problems.size() == before;
}
