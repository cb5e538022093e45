#include "bowling/sim/TrigTables.h"

#include "engine/core/Bytes.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Stream.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double AngleUnit = std::numbers::pi / 32768.0; // radians per angle step

uint16_t RoundAngle(double radians) {
    return static_cast<uint16_t>(std::lround(radians / AngleUnit));
}

} // namespace

TrigTables::TrigTables()
    : sine(SineEntries, 0.0f), cosine(SineEntries, 0.0f), arcTan(ArcTanEntries, 0),
      arcCos(ArcCosEntries, 0) {}

std::vector<uint8_t> TrigTables::Generate() {
    std::vector<uint8_t> out;
    out.reserve(FileSize);
    ByteWriter w(out);
    for (int32_t k = 0; k < SineEntries; ++k)
        w.F32(static_cast<float>(std::sin(k * AngleUnit)));
    for (int32_t k = 0; k < SineEntries; ++k)
        w.F32(static_cast<float>(std::cos(k * AngleUnit)));
    for (int32_t j = 0; j < ArcTanEntries; ++j)
        w.U16(RoundAngle(std::atan(j / 10431.0)));
    for (int32_t i = 0; i < ArcCosEntries; ++i)
        w.U16(RoundAngle(std::acos(1.0 - i / 4096.0)));
    return out;
}

bool TrigTables::Load(std::span<const uint8_t> bytes) {
    if (bytes.size() != FileSize)
        return false;
    // Decode into staging tables so a failure never leaves half-loaded tables behind.
    std::vector<float> s(SineEntries), c(SineEntries);
    std::vector<uint16_t> at(ArcTanEntries), ac(ArcCosEntries);
    ByteReader r(bytes);
    for (float& v : s)
        v = r.F32();
    for (float& v : c)
        v = r.F32();
    for (uint16_t& v : at)
        v = r.U16();
    for (uint16_t& v : ac)
        v = r.U16();
    if (!r.Ok() || r.Remaining() != 0)
        return false;
    sine = std::move(s);
    cosine = std::move(c);
    arcTan = std::move(at);
    arcCos = std::move(ac);
    return true;
}

bool TrigTables::Load(IO::Stream& stream) {
    std::vector<uint8_t> bytes(FileSize);
    // The four blocks are read one by one, each in full, as the file is defined block-wise.
    const int32_t blocks[4] = {4 * SineEntries, 4 * SineEntries, 2 * ArcTanEntries,
                               2 * ArcCosEntries};
    int32_t offset = 0;
    for (int32_t size : blocks) {
        if (stream.Read(bytes.data(), offset, size) != size)
            return false;
        offset += size;
    }
    // A longer file is not a table file of ours.
    uint8_t extra = 0;
    if (stream.Read(&extra, 0, 1) != 0)
        return false;
    return Load(std::span<const uint8_t>(bytes));
}

bool TrigTables::Load(FileSystem& files) {
    if (files.Root() == nullptr)
        return false;
    std::unique_ptr<IO::Stream> stream = files.OpenForRead(files.Root(), String(u"trigo.dat"));
    return stream != nullptr && Load(*stream);
}

float TrigTables::Sin(uint16_t angle) const {
    const int32_t octant = angle >> 13;
    const int32_t r = angle & 0x1FFF;
    const int32_t down = 0x2000 - r;
    // Within an octant the table index runs up (even octants) or down (odd octants); octants
    // 1, 2, 5 and 6 read the cosine table, the lower half of the turn is positive.
    switch (octant) {
    case 0:
        return sine[r];
    case 1:
        return cosine[down];
    case 2:
        return cosine[r];
    case 3:
        return sine[down];
    case 4:
        return -sine[r];
    case 5:
        return -cosine[down];
    case 6:
        return -cosine[r];
    default:
        return -sine[down];
    }
}

uint16_t TrigTables::Acos(float p) const {
    if (!(p >= -1.0f && p <= 1.0f))
        return 0;
    const double index = (1.0 - static_cast<double>(p)) * 4096.0 + 0.5;
    return arcCos[static_cast<size_t>(static_cast<int32_t>(index))];
}

uint16_t TrigTables::Atan2(float dx, float dy) const {
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    if (!(ax > 0.0f || ay > 0.0f) || !std::isfinite(ax) || !std::isfinite(ay))
        return 0;
    const bool steep = ax <= ay; // closer to the y axis than to the x axis
    const float ratio = steep ? ax / ay : ay / ax;
    const uint16_t a = arcTan[static_cast<size_t>(static_cast<int32_t>(ratio * 10431.0f + 0.5f))];
    // Angle from the +y axis inside the first quadrant, then mirrored by the signs.
    const uint16_t base = steep ? a : static_cast<uint16_t>(0x4000 - a);
    if (dx >= 0.0f)
        return dy >= 0.0f ? base : static_cast<uint16_t>(0x8000 - base);
    return dy >= 0.0f ? static_cast<uint16_t>(0x10000 - base)
                      : static_cast<uint16_t>(0x8000 + base);
}
