#pragma once

#include "engine/graphics/Surface16.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace IO {
class Stream;
}

namespace Graphics {

// One sprite frame: its picture and where it is drawn relative to the set's origin. A mask-only
// frame has an alpha plane but no pixels; a frame without either block has neither.
struct Frame {
    std::unique_ptr<Surface16> surface;
    int32_t width = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// Bits of a frame's flags word in the file.
inline constexpr uint16_t FRAME_HAS_COLOUR = 1;
inline constexpr uint16_t FRAME_HAS_ALPHA = 2;

// A sequence of sprite frames (".maf" files), such as the cube's turn animations. Owns its frames.
class FrameSet {
public:
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(frames.size()); }
    [[nodiscard]] const Frame& operator[](int32_t index) const {
        return frames[static_cast<size_t>(index)];
    }
    [[nodiscard]] Frame& operator[](int32_t index) { return frames[static_cast<size_t>(index)]; }
    void Append(Frame frame) { frames.push_back(std::move(frame)); }
    void Clear() { frames.clear(); }

private:
    std::vector<Frame> frames;
};

// Decodes a frame set. Every header field and every data block must be complete; on any failure
// the frames read so far are destroyed and null is returned.
[[nodiscard]] std::unique_ptr<FrameSet> DecodeFrameSet(std::span<const uint8_t> bytes);
[[nodiscard]] std::unique_ptr<FrameSet> DecodeFrameSet(IO::Stream* stream);

// Appends the file form of set to out. Each frame is written with the blocks its surface has
// (pixels -> colour block, alpha plane -> alpha block). False (and out unchanged) when a frame
// cannot be written: a palette-mode surface, a size above 65535, an offset outside 0..65535, or a
// recorded size that differs from the surface's, or more than 255 frames.
[[nodiscard]] bool EncodeFrameSet(const FrameSet& set, std::vector<uint8_t>& out);

} // namespace Graphics
