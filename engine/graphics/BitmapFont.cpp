/*
 * Reads, writes and lays out bitmap fonts. DecodeFontMetrics turns the byte format into
 * FontMetrics, checking counts against the remaining bytes and checking the indices between
 * tables, and EncodeFontMetrics writes the same field order back. BitmapFont::Load checks the
 * metrics again against the glyph strip before keeping both. Each layout walk maps characters to
 * glyphs through the ranges, adds pair kerning from the previous glyph and advances by width minus
 * overlap. MeasureText, ForEachGlyph and DrawTextClipped each repeat that pen walk, so a change to
 * the advance rules belongs in all three.
 */
#include "engine/graphics/BitmapFont.h"

#include "engine/core/Bytes.h"

#include <algorithm>
#include <limits>

namespace Utils {

namespace {

// Pens further out than this cannot reach any surface; layouts stop there instead of letting the
// coordinates overflow on absurd texts or fonts.
constexpr int64_t PEN_LIMIT = int64_t{1} << 30;

// This is checked before each character, so px plus a kern still fits when cast to int32.
bool PenOutOfReach(int64_t px, int64_t py) {
    return px > PEN_LIMIT || px < -PEN_LIMIT || py > PEN_LIMIT || py < -PEN_LIMIT;
}

// Clamps the 64-bit measured sizes into int32, so MeasureText reports the maximum instead of
// wrapping.
int32_t Saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Reads a count and makes sure count records of recordSize bytes are really there before
// anything is allocated for them.
bool HasRecords(const ByteReader& reader, uint64_t count, size_t recordSize) {
    // count is 64-bit, so a 32-bit count times a record size cannot wrap. A reader already in
    // error fails too.
    return reader.Ok() && count * recordSize <= reader.Remaining();
}

} // namespace

bool DecodeFontMetrics(std::span<const uint8_t> bytes, FontMetrics& out) {
    ByteReader reader(bytes);
    FontMetrics m;

    // The layout is a u16 range count with 6-byte ranges, then the glyph extents, then the kerning
    // index, then a u32 pair count with its pairs, and last the u16 fields overlap, top and
    // lineHeight.
    const uint16_t rangeCount = reader.U16();
    if (!HasRecords(reader, rangeCount, 6))
        return false;
    // Because HasRecords came first, a count larger than the data fails before any allocation.
    m.ranges.resize(rangeCount);
    for (FontRange& r : m.ranges) {
        r.firstGlyph = reader.U16();
        r.count = reader.U16();
        r.firstChar = reader.U16();
    }

    const uint16_t glyphCount = reader.U16();
    if (!HasRecords(reader, glyphCount, 4))
        return false;
    m.extents.resize(glyphCount);
    for (GlyphExtent& e : m.extents) {
        e.left = reader.U16();
        e.right = reader.U16();
    }

    const uint16_t kernIndexCount = reader.U16();
    if (!HasRecords(reader, kernIndexCount, 4))
        return false;
    m.kernIndex.resize(kernIndexCount);
    for (KernIndex& k : m.kernIndex) {
        k.start = reader.U16();
        k.count = reader.U16();
    }

    const uint32_t kernPairCount = reader.U32();
    if (!HasRecords(reader, kernPairCount, 4))
        return false;
    m.kernPairs.resize(kernPairCount);
    for (KernPair& p : m.kernPairs) {
        p.nextChar = reader.U16();
        p.adjust = reader.I16();
    }

    m.overlap = reader.U16();
    m.top = reader.U16();
    m.lineHeight = reader.U16();
    // The reads since the last HasRecords are checked here, all at once, through Ok.
    if (!reader.Ok())
        return false;

    // The tables index each other; a font whose indices point outside them is unreadable.
    for (const FontRange& r : m.ranges) {
        if (static_cast<uint32_t>(r.firstGlyph) + r.count > glyphCount)
            return false;
        // firstChar + count may reach 0x10000 but not exceed it, so a range starting at 0xFFF0
        // holds at most 16 characters.
        if (static_cast<uint32_t>(r.firstChar) + r.count > 0x10000)
            return false;
    }
    for (const GlyphExtent& e : m.extents)
        if (e.left > e.right)
            return false;
    // Each kerning slice must lie inside the pair table, because Kerning indexes kernPairs with
    // it.
    for (const KernIndex& k : m.kernIndex)
        if (static_cast<uint64_t>(k.start) + k.count > kernPairCount)
            return false;

    out = std::move(m);
    return true;
}

bool EncodeFontMetrics(const FontMetrics& m, std::vector<uint8_t>& out) {
    // A count beyond the width of its field would be truncated when written, so such metrics are
    // refused before any byte is produced.
    if (m.ranges.size() > 0xFFFF || m.extents.size() > 0xFFFF || m.kernIndex.size() > 0xFFFF ||
        m.kernPairs.size() > 0xFFFFFFFFu)
        return false;
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    writer.U16(static_cast<uint16_t>(m.ranges.size()));
    for (const FontRange& r : m.ranges) {
        writer.U16(r.firstGlyph);
        writer.U16(r.count);
        writer.U16(r.firstChar);
    }
    writer.U16(static_cast<uint16_t>(m.extents.size()));
    for (const GlyphExtent& e : m.extents) {
        writer.U16(e.left);
        writer.U16(e.right);
    }
    writer.U16(static_cast<uint16_t>(m.kernIndex.size()));
    for (const KernIndex& k : m.kernIndex) {
        writer.U16(k.start);
        writer.U16(k.count);
    }
    writer.U32(static_cast<uint32_t>(m.kernPairs.size()));
    for (const KernPair& p : m.kernPairs) {
        writer.U16(p.nextChar);
        writer.I16(p.adjust);
    }
    writer.U16(m.overlap);
    writer.U16(m.top);
    writer.U16(m.lineHeight);
    // The bytes are built apart and then appended, so out grows only by a complete record and
    // keeps what it held.
    out.insert(out.end(), bytes.begin(), bytes.end());
    return true;
}

bool BitmapFont::Load(std::span<const uint8_t> fnt, std::unique_ptr<Graphics::Surface16> newStrip) {
    FontMetrics parsed;
    if (!DecodeFontMetrics(fnt, parsed)) {
        Clear();
        return false;
    }
    return Load(std::move(parsed), std::move(newStrip));
}

bool BitmapFont::Load(FontMetrics newMetrics, std::unique_ptr<Graphics::Surface16> newStrip) {
    // Clearing first means that any refusal below leaves the font empty rather than holding the
    // previous metrics.
    Clear();
    if (!newStrip || newStrip->IsEmpty() || newMetrics.top > newStrip->Height())
        return false;
    // Every glyph must lie inside the strip, so a blit never has to be trusted to clip it.
    for (const GlyphExtent& e : newMetrics.extents)
        if (e.left > e.right || e.right > newStrip->Width())
            return false;
    // Metrics may arrive here built in memory rather than decoded, so the indices between tables
    // are checked again.
    for (const FontRange& r : newMetrics.ranges)
        if (static_cast<size_t>(r.firstGlyph) + r.count > newMetrics.extents.size())
            return false;
    for (const KernIndex& k : newMetrics.kernIndex)
        if (static_cast<size_t>(k.start) + k.count > newMetrics.kernPairs.size())
            return false;
    metrics = std::move(newMetrics);
    strip = std::move(newStrip);
    return true;
}

void BitmapFont::Clear() {
    metrics = FontMetrics{};
    strip.reset();
}

uint16_t BitmapFont::GlyphIndex(char16_t character) const {
    for (const FontRange& r : metrics.ranges) {
        // Ranges are scanned in order and the first match wins. The subtraction is done in int:
        // with firstChar 0x41 and count 26, 'Z' (0x5A) gives 25, so the glyph is firstGlyph + 25.
        if (character >= r.firstChar && character - r.firstChar < r.count)
            return static_cast<uint16_t>(r.firstGlyph + (character - r.firstChar));
    }
    return NO_GLYPH;
}

int16_t BitmapFont::Kerning(uint16_t previous, char16_t character) const {
    // Kerning is keyed by the previous glyph index, and an index beyond the index table gets 0.
    if (previous >= metrics.kernIndex.size())
        return 0;
    const KernIndex& slice = metrics.kernIndex[previous];
    size_t low = slice.start;
    size_t high = static_cast<size_t>(slice.start) + slice.count;
    // This binary search inside the slice requires its pairs to be sorted by nextChar in ascending
    // order.
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        const KernPair& pair = metrics.kernPairs[mid];
        if (pair.nextChar == character)
            return pair.adjust;
        if (pair.nextChar < character)
            low = mid + 1;
        else
            high = mid;
    }
    return 0;
}

TextSize BitmapFont::MeasureText(std::u16string_view text) const {
    if (!CanDraw())
        return {};
    int64_t width = 0;
    int64_t height = metrics.lineHeight;
    int64_t lineWidth = 0;
    uint16_t previous = NO_GLYPH;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n') {
            height += metrics.lineHeight;
            // Each finished line adds its pen width plus 2 to the widest-line maximum. Height
            // starts at one line and gains lineHeight at each line feed.
            width = std::max(width, lineWidth + 2);
            lineWidth = 0;
            continue;
        }
        if (c == u'\r')
            continue;
        const uint16_t g = GlyphIndex(c);
        if (g == NO_GLYPH) {
            // A missing character takes MISSING_ADVANCE and leaves previous unchanged, so the next
            // glyph kerns against the glyph before the gap.
            lineWidth += MISSING_ADVANCE;
            continue;
        }
        // A kern of -1, width 8 and overlap 1 move the pen by 6.
        const int32_t kern = i > 0 ? Kerning(previous, c) : 0;
        lineWidth += kern + GlyphWidth(g) - metrics.overlap;
        previous = g;
    }
    width = std::max(width, lineWidth + 2);
    return {Saturate(width), Saturate(height)};
}

void BitmapFont::ForEachGlyph(int32_t x, int32_t y, std::u16string_view text,
                              const std::function<void(const GlyphPlacement&)>& visit) const {
    if (!CanDraw())
        return;
    const int32_t glyphHeight = GlyphHeight();
    int64_t px = x;
    int64_t py = y;
    uint16_t previous = NO_GLYPH;
    for (size_t i = 0; i < text.size(); ++i) {
        // Once the pen is out of reach the whole walk stops, and later characters are never
        // visited.
        if (PenOutOfReach(px, py))
            return;
        const char16_t c = text[i];
        if (c == u'\n') {
            px = x;
            py += metrics.lineHeight;
            continue;
        }
        if (c == u'\r')
            continue;
        const uint16_t g = GlyphIndex(c);
        if (g == NO_GLYPH) {
            // A missing character is reported as NO_GLYPH with a zero source and a box
            // MISSING_ADVANCE wide, so the caller can draw a placeholder.
            visit({NO_GLYPH, static_cast<int32_t>(px), static_cast<int32_t>(py), 0, 0,
                   MISSING_ADVANCE, glyphHeight});
            px += MISSING_ADVANCE;
            continue;
        }
        const int32_t kern = i > 0 ? Kerning(previous, c) : 0;
        const int32_t w = GlyphWidth(g);
        // The kern shifts only the drawn position. sx is the glyph's left column in the strip, and
        // sy is metrics.top.
        visit({g, static_cast<int32_t>(px + kern), static_cast<int32_t>(py),
               metrics.extents[g].left, metrics.top, w, glyphHeight});
        px += kern + w - metrics.overlap;
        previous = g;
    }
}

void BitmapFont::DrawText(Graphics::Surface16& target, int32_t x, int32_t y,
                          std::u16string_view text) const {
    ForEachGlyph(x, y, text, [&](const GlyphPlacement& p) {
        // Placeholders are filled with MISSING_COLOUR and glyphs are alpha-blended from the strip.
        // The results of both calls are ignored.
        if (p.glyph == NO_GLYPH)
            (void)target.FillRect(p.x, p.y, p.width, p.height, MISSING_COLOUR);
        else
            (void)target.Blit(p.x, p.y, strip.get(), p.sx, p.sy, p.width, p.height,
                              Graphics::Blend::Alpha);
    });
}

void BitmapFont::DrawTextClipped(Graphics::Surface16& target, int32_t x, int32_t y,
                                 std::u16string_view text, const Graphics::Rect* clipRect) const {
    if (!clipRect) {
        DrawText(target, x, y, text);
        return;
    }
    if (!CanDraw())
        return;
    Graphics::Rect clip = *clipRect;
    // The clip is first narrowed to the target, and nothing is drawn when the two do not overlap.
    if (!clip.Intersect(0, 0, target.Width(), target.Height()))
        return;
    const int64_t clipRight = static_cast<int64_t>(clip.x) + clip.width;
    const int64_t clipBottom = static_cast<int64_t>(clip.y) + clip.height;
    const int32_t glyphHeight = GlyphHeight();

    int64_t px = x;
    int64_t py = y;
    uint16_t previous = NO_GLYPH;
    for (size_t i = 0; i < text.size(); ++i) {
        // Once the pen is below the clip no later line can show, so the walk ends early.
        if (py >= clipBottom || PenOutOfReach(px, py))
            return;
        const char16_t c = text[i];
        if (c == u'\n') {
            px = x;
            py += metrics.lineHeight;
            continue;
        }
        if (c == u'\r')
            continue;
        // Past the right edge the rest of the line is invisible; the pen stays put so a later
        // line feed still starts the next line in the right place.
        if (px >= clipRight)
            continue;
        const uint16_t g = GlyphIndex(c);
        if (g == NO_GLYPH) {
            Graphics::Rect box{static_cast<int32_t>(px), static_cast<int32_t>(py), MISSING_ADVANCE,
                               glyphHeight};
            if (box.Intersect(clip))
                (void)target.FillRect(&box, MISSING_COLOUR);
            px += MISSING_ADVANCE;
            previous = NO_GLYPH;
            continue;
        }
        const int32_t kern = i > 0 ? Kerning(previous, c) : 0;
        const int32_t w = GlyphWidth(g);
        const auto gx = static_cast<int32_t>(px + kern);
        const auto gy = static_cast<int32_t>(py);
        Graphics::Rect visible{gx, gy, w, glyphHeight};
        // A glyph cut on the left or top moves its source offsets by the same amount. A glyph at
        // gx 10 clipped from x 13 starts reading 3 columns further into the strip.
        if (visible.Intersect(clip))
            (void)target.Blit(visible.x, visible.y, strip.get(),
                              metrics.extents[g].left + (visible.x - gx),
                              metrics.top + (visible.y - gy), visible.width, visible.height,
                              Graphics::Blend::Alpha);
        // The pen advances even when nothing was visible, which keeps later glyphs aligned.
        px += kern + w - metrics.overlap;
        previous = g;
    }
}

} // namespace Utils
