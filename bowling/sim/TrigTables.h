#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class FileSystem;
namespace IO {
class Stream;
}

// Angle arithmetic of the collision model. Angles are unsigned 16-bit values, 65536 per turn
// (0x4000 = 90 degrees). Only one octant of sine and cosine is stored; everything else follows
// by symmetry, so that the whole table file stays around 100 KB and every lookup is exact and
// identical on every machine (no libm call decides a throw).
class TrigTables {
public:
    static constexpr int32_t SineEntries = 8193;    // 0 .. 45 degrees inclusive
    static constexpr int32_t ArcTanEntries = 10432; // atan(j / 10431), j = 0 .. 10431
    static constexpr int32_t ArcCosEntries = 8193;  // acos(1 - i / 4096), i = 0 .. 8192
    // "trigo.dat": sine, cosine, arc tangent and arc cosine back to back, little-endian.
    static constexpr size_t FileSize = 4 * SineEntries * 2 + 2 * ArcTanEntries + 2 * ArcCosEntries;

    // Empty tables (every lookup 0) until Load succeeds.
    TrigTables();

    // The content of "trigo.dat", computed from the mathematical functions. Deterministic.
    [[nodiscard]] static std::vector<uint8_t> Generate();

    // Decodes the table file. The buffer must hold exactly FileSize bytes; anything else fails
    // and leaves the tables as they were.
    [[nodiscard]] bool Load(std::span<const uint8_t> bytes);
    // Reads the four blocks from the stream's current position; each must be read in full and
    // the stream must end right after them, else the load fails and nothing changes.
    [[nodiscard]] bool Load(IO::Stream& stream);
    // Loads "trigo.dat" from the root of the file tree.
    [[nodiscard]] bool Load(FileSystem& files);

    [[nodiscard]] float Sin(uint16_t angle) const;
    [[nodiscard]] float Cos(uint16_t angle) const {
        return Sin(static_cast<uint16_t>(angle + 0x4000));
    }
    // Angle whose cosine is p (0 .. 0x8000); 0 when p lies outside [-1, 1].
    [[nodiscard]] uint16_t Acos(float p) const;
    // Direction of (dx, dy) measured from the +y axis towards +x, so that Sin and Cos of the
    // result are dx and dy over the vector's length. The null vector gives 0.
    [[nodiscard]] uint16_t Atan2(float dx, float dy) const;

private:
    std::vector<float> sine;
    std::vector<float> cosine;
    std::vector<uint16_t> arcTan;
    std::vector<uint16_t> arcCos;
};
