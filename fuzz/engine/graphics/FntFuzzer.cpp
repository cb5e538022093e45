// Parses arbitrary bytes as ".fnt" metrics; tables that parse are written back to the same bytes,
// then the font is loaded with a strip wide enough for its glyphs and made to measure and draw a
// text taken from the input, clipped and unclipped.
#include "engine/graphics/BitmapFont.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Utils::FontMetrics metrics;
    if (!Utils::DecodeFontMetrics(std::span<const uint8_t>(data, size), metrics))
        return 0;
    std::vector<uint8_t> written;
    if (!Utils::EncodeFontMetrics(metrics, written) || written.size() > size ||
        !std::equal(written.begin(), written.end(), data))
        __builtin_trap();

    int32_t stripWidth = 1;
    for (const Utils::GlyphExtent& e : metrics.extents)
        stripWidth = std::max<int32_t>(stripWidth, e.right);
    const int32_t stripHeight = metrics.top + 3;
    if (int64_t{stripWidth} * stripHeight > (int64_t{1} << 22))
        return 0;
    auto strip = std::make_unique<Graphics::Surface16>();
    if (strip->Create(stripWidth, stripHeight, true, true) != 0)
        return 0;
    std::fill(strip->Plane(), strip->Plane() + int64_t{stripWidth} * stripHeight, 200);

    // The text: the bytes after the tables as code units, plus characters the ranges cover.
    std::u16string text;
    for (size_t i = written.size(); i + 1 < size && text.size() < 64; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    for (const Utils::FontRange& r : metrics.ranges) {
        if (text.size() >= 96)
            break;
        text.push_back(r.firstChar);
        text.push_back(u'\n');
    }

    Utils::BitmapFont font;
    if (!font.Load(std::move(metrics), std::move(strip)))
        __builtin_trap(); // tables that parse fit a strip this size
    Graphics::Surface16 target;
    if (target.Create(48, 24, false, true) != 0)
        return 0;
    (void)font.MeasureText(text);
    font.DrawText(target, -5, 2, text);
    const Graphics::Rect clip{3, 1, 30, 20};
    font.DrawTextClipped(target, 1, -3, text, &clip);
    return 0;
}
