#include "engine/graphics/PixelRows.h"

#include "engine/graphics/Surface16.h"

#include <cstring>

// The kernels are written once with the compiler's vector extensions (16 lanes of 16 bits) and
// compiled twice: for the distribution's x86-64 baseline (two SSE2 registers per vector) and for
// AVX2 (one register), chosen once at start-up. Other architectures get their baseline only.
#if defined(__x86_64__) && defined(__GNUC__)
#define VANTOREL_HAVE_AVX2_KERNELS 1
#else
#define VANTOREL_HAVE_AVX2_KERNELS 0
#endif

// The vector helpers below are always inlined, so the note that 32-byte vectors are passed
// differently with and without AVX concerns no real call.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace Graphics::PixelRows {

namespace {

typedef uint16_t U16x16 __attribute__((vector_size(32)));
typedef uint8_t U8x16 __attribute__((vector_size(16)));
constexpr int32_t Lanes = 16;

[[gnu::always_inline]] inline U16x16 Load16(const uint16_t* p) {
    U16x16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void Store16(uint16_t* p, U16x16 v) {
    std::memcpy(p, &v, sizeof v);
}
[[gnu::always_inline]] inline U16x16 LoadBytes(const uint8_t* p) {
    U8x16 v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, U16x16);
}
[[gnu::always_inline]] inline U16x16 Splat(uint32_t value) {
    const auto lane = static_cast<uint16_t>(value);
    return U16x16{} + lane;
}
// Lanes of t where mask is all ones, else lanes of f.
[[gnu::always_inline]] inline U16x16 Select(U16x16 mask, U16x16 t, U16x16 f) {
    return (t & mask) | (f & ~mask);
}

// (D8 * b + S8 * a) >> 8 per channel, packed back; no special weights.
[[gnu::always_inline]] inline U16x16 Mix(U16x16 d, U16x16 s, U16x16 a) {
    const U16x16 b = Splat(255) - a;
    const U16x16 r = ((((d >> 8) & 0xF8) * b) + (((s >> 8) & 0xF8) * a)) >> 8;
    const U16x16 g = ((((d >> 3) & 0xFC) * b) + (((s >> 3) & 0xFC) * a)) >> 8;
    const U16x16 bl = ((((d & 0x1F) << 3) * b) + (((s & 0x1F) << 3) * a)) >> 8;
    return ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (bl >> 3);
}

// The blend with its two exact cases: weight 255 gives s, weight 0 keeps d.
[[gnu::always_inline]] inline U16x16 BlendLanes(U16x16 d, U16x16 s, U16x16 a) {
    const U16x16 full = reinterpret_cast<U16x16>(a == 255);
    const U16x16 none = reinterpret_cast<U16x16>(a == 0);
    return Select(none, d, Select(full, s, Mix(d, s, a)));
}

// Classifies 16 weights: 0 all transparent, 1 all opaque, 2 mixed.
[[gnu::always_inline]] inline int Classify(const uint8_t* a) {
    uint64_t lo, hi;
    std::memcpy(&lo, a, 8);
    std::memcpy(&hi, a + 8, 8);
    if ((lo | hi) == 0)
        return 0;
    if ((lo & hi) == ~uint64_t{0})
        return 1;
    return 2;
}

[[gnu::always_inline]] inline void BlendImpl(uint16_t* d, const uint16_t* s, const uint8_t* a,
                                             int32_t n) {
    int32_t i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        const int kind = Classify(a + i);
        if (kind == 0)
            continue;
        if (kind == 1) {
            std::memcpy(d + i, s + i, Lanes * sizeof(uint16_t));
            continue;
        }
        Store16(d + i, BlendLanes(Load16(d + i), Load16(s + i), LoadBytes(a + i)));
    }
    for (; i < n; ++i)
        d[i] = Surface16::BlendPixel(d[i], s[i], a[i]);
}

[[gnu::always_inline]] inline void BlendScaledImpl(uint16_t* d, const uint16_t* s, const uint8_t* a,
                                                   int32_t n, uint32_t g) {
    const U16x16 gv = Splat(g);
    int32_t i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        if (Classify(a + i) == 0)
            continue;
        const U16x16 w = (LoadBytes(a + i) * gv) >> 8;
        Store16(d + i, BlendLanes(Load16(d + i), Load16(s + i), w));
    }
    for (; i < n; ++i)
        d[i] = Surface16::BlendPixel(d[i], s[i], (g * a[i]) >> 8);
}

[[gnu::always_inline]] inline void FillImpl(uint16_t* d, int32_t n, uint16_t p) {
    const U16x16 pv = Splat(p);
    int32_t i = 0;
    for (; i + Lanes <= n; i += Lanes)
        Store16(d + i, pv);
    for (; i < n; ++i)
        d[i] = p;
}

[[gnu::always_inline]] inline void AlphaTestImpl(uint16_t* d, const uint16_t* s, const uint8_t* a,
                                                 int32_t n) {
    int32_t i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        const U16x16 pass = reinterpret_cast<U16x16>(LoadBytes(a + i) > 128);
        Store16(d + i, Select(pass, Load16(s + i), Load16(d + i)));
    }
    for (; i < n; ++i) {
        if (a[i] > 128)
            d[i] = s[i];
    }
}

[[gnu::always_inline]] inline void PaletteImpl(uint16_t* d, const uint8_t* index,
                                               const uint16_t* palette, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        d[i] = palette[index[i]];
}

[[gnu::always_inline]] inline void SilhouetteImpl(uint16_t* d, const uint8_t* mask, int32_t n,
                                                  uint16_t p) {
    const U16x16 pv = Splat(p);
    int32_t i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        const int kind = Classify(mask + i);
        if (kind == 0)
            continue;
        if (kind == 1) {
            Store16(d + i, pv);
            continue;
        }
        Store16(d + i, BlendLanes(Load16(d + i), pv, LoadBytes(mask + i)));
    }
    for (; i < n; ++i)
        d[i] = Surface16::BlendPixel(d[i], p, mask[i]);
}

[[gnu::always_inline]] inline void FillBlendImpl(uint16_t* d, int32_t n, uint16_t p, uint32_t a) {
    // With a constant weight the source half of each channel sum is a constant too.
    const U16x16 b = Splat(255 - a);
    const U16x16 rs = Splat(Surface16::Red8(p) * a);
    const U16x16 gs = Splat(Surface16::Green8(p) * a);
    const U16x16 bs = Splat(Surface16::Blue8(p) * a);
    int32_t i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        const U16x16 dv = Load16(d + i);
        const U16x16 r = ((((dv >> 8) & 0xF8) * b) + rs) >> 8;
        const U16x16 g = ((((dv >> 3) & 0xFC) * b) + gs) >> 8;
        const U16x16 bl = ((((dv & 0x1F) << 3) * b) + bs) >> 8;
        Store16(d + i, ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (bl >> 3));
    }
    for (; i < n; ++i)
        d[i] = Surface16::BlendPixel(d[i], p, a);
}

[[gnu::always_inline]] inline void FillCompositeImpl(uint16_t* d, uint8_t* e, int32_t n, uint16_t p,
                                                     uint32_t a) {
    const U16x16 pv = Splat(p);
    const U16x16 inverse = Splat(255 - a);
    const U16x16 av = Splat(a);
    int32_t i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        const U16x16 ev = LoadBytes(e + i);
        // f = 0 for E = 0 falls out of the product; E = 255 keeps the whole 255 - A.
        const U16x16 full = reinterpret_cast<U16x16>(ev == 255);
        const U16x16 f = Select(full, inverse, (ev * inverse) >> 8);
        Store16(d + i, Mix(pv, Load16(d + i), f));
        const U8x16 newE = __builtin_convertvector(av + f, U8x16);
        std::memcpy(e + i, &newE, sizeof newE);
    }
    for (; i < n; ++i)
        Surface16::CompositePixel(d[i], e + i, p, a);
}

// One set of entry points per instruction set; the bodies above are inlined into each, so the
// same source is compiled once per set.
#define VANTOREL_ROW_KERNELS(Attributes)                                                           \
    Attributes void Blend(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n) {           \
        BlendImpl(d, s, a, n);                                                                     \
    }                                                                                              \
    Attributes void BlendScaled(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n,       \
                                uint32_t g) {                                                      \
        BlendScaledImpl(d, s, a, n, g);                                                            \
    }                                                                                              \
    Attributes void Fill(uint16_t* d, int32_t n, uint16_t p) {                                     \
        FillImpl(d, n, p);                                                                         \
    }                                                                                              \
    Attributes void AlphaTest(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n) {       \
        AlphaTestImpl(d, s, a, n);                                                                 \
    }                                                                                              \
    Attributes void Palette(uint16_t* d, const uint8_t* index, const uint16_t* palette,            \
                            int32_t n) {                                                           \
        PaletteImpl(d, index, palette, n);                                                         \
    }                                                                                              \
    Attributes void Silhouette(uint16_t* d, const uint8_t* mask, int32_t n, uint16_t p) {          \
        SilhouetteImpl(d, mask, n, p);                                                             \
    }                                                                                              \
    Attributes void FillBlend(uint16_t* d, int32_t n, uint16_t p, uint32_t a) {                    \
        FillBlendImpl(d, n, p, a);                                                                 \
    }                                                                                              \
    Attributes void FillComposite(uint16_t* d, uint8_t* e, int32_t n, uint16_t p, uint32_t a) {    \
        FillCompositeImpl(d, e, n, p, a);                                                          \
    }                                                                                              \
    constexpr RowKernels table{Blend,   BlendScaled, Fill,      AlphaTest,                         \
                               Palette, Silhouette,  FillBlend, FillComposite};

namespace Baseline {
VANTOREL_ROW_KERNELS()
} // namespace Baseline

#if VANTOREL_HAVE_AVX2_KERNELS
namespace Avx2 {
VANTOREL_ROW_KERNELS(__attribute__((target("avx2"))))
} // namespace Avx2

const RowKernels* Avx2Table() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &Avx2::table : nullptr;
}
#else
const RowKernels* Avx2Table() {
    return nullptr;
}
#endif

const RowKernels& PickKernels() {
    const RowKernels* avx2 = Avx2Table();
    return avx2 ? *avx2 : Baseline::table;
}

} // namespace

// Starts as the baseline (so that even code running before this file's initialisation draws
// correctly) and is upgraded once during start-up.
RowKernels activeKernels = Baseline::table;
[[maybe_unused]] const bool kernelsPicked = (activeKernels = PickKernels(), true);

const RowKernels& BaselineKernels() {
    return Baseline::table;
}

const RowKernels* Avx2Kernels() {
    return Avx2Table();
}

} // namespace Graphics::PixelRows
