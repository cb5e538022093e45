#include "engine/graphics/PixelRows.h"

#include "engine/graphics/Surface16.h"

#include <cstring>

// The kernels are written once with the compiler's vector extensions, in lanes of 16 bits, and
// compiled per instruction set: 8 lanes (one SSE2 register) for the distribution's x86-64
// baseline and 16 lanes (one AVX2 register) where the processor has AVX2, chosen once at
// start-up. Other architectures compile the 8-lane set for their own vector unit.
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

// Vector types of one lane count. A vector is never wider than the registers of its set: wider
// ones would be split, and the compiler then gives up on some operations (comparisons) lane by
// lane.
template <int N>
struct Lanes;
template <>
struct Lanes<8> {
    typedef uint16_t Wide __attribute__((vector_size(16)));
    typedef uint8_t Narrow __attribute__((vector_size(8)));
    static bool AllZero(const uint8_t* a) { return Load64(a) == 0; }
    static bool AllFull(const uint8_t* a) { return Load64(a) == ~uint64_t{0}; }
    static uint64_t Load64(const uint8_t* a) {
        uint64_t v;
        std::memcpy(&v, a, 8);
        return v;
    }
};
template <>
struct Lanes<16> {
    typedef uint16_t Wide __attribute__((vector_size(32)));
    typedef uint8_t Narrow __attribute__((vector_size(16)));
    static bool AllZero(const uint8_t* a) {
        return (Lanes<8>::Load64(a) | Lanes<8>::Load64(a + 8)) == 0;
    }
    static bool AllFull(const uint8_t* a) {
        return (Lanes<8>::Load64(a) & Lanes<8>::Load64(a + 8)) == ~uint64_t{0};
    }
};

template <int N>
using Wide = typename Lanes<N>::Wide;
template <int N>
using Narrow = typename Lanes<N>::Narrow;

template <int N>
[[gnu::always_inline]] inline Wide<N> Load(const uint16_t* p) {
    Wide<N> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <int N>
[[gnu::always_inline]] inline void Store(uint16_t* p, Wide<N> v) {
    std::memcpy(p, &v, sizeof v);
}
template <int N>
[[gnu::always_inline]] inline Wide<N> LoadBytes(const uint8_t* p) {
    Narrow<N> v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, Wide<N>);
}
template <int N>
[[gnu::always_inline]] inline void StoreBytes(uint8_t* p, Wide<N> v) {
    const Narrow<N> narrow = __builtin_convertvector(v, Narrow<N>);
    std::memcpy(p, &narrow, sizeof narrow);
}
template <int N>
[[gnu::always_inline]] inline Wide<N> Splat(uint32_t value) {
    return Wide<N>{} + static_cast<uint16_t>(value);
}
// All ones in the lanes where v equals value.
template <int N>
[[gnu::always_inline]] inline Wide<N> Equal(Wide<N> v, uint32_t value) {
    return reinterpret_cast<Wide<N>>(v == Splat<N>(value));
}
// Lanes of t where mask is all ones, else lanes of f.
template <int N>
[[gnu::always_inline]] inline Wide<N> Select(Wide<N> mask, Wide<N> t, Wide<N> f) {
    return (t & mask) | (f & ~mask);
}

// (D8 * b + S8 * a) >> 8 per channel with b = 255 - a, packed back; no special weights.
template <int N>
[[gnu::always_inline]] inline Wide<N> Mix(Wide<N> d, Wide<N> s, Wide<N> a) {
    const Wide<N> b = Splat<N>(255) - a;
    const Wide<N> r = ((((d >> 8) & 0xF8) * b) + (((s >> 8) & 0xF8) * a)) >> 8;
    const Wide<N> g = ((((d >> 3) & 0xFC) * b) + (((s >> 3) & 0xFC) * a)) >> 8;
    const Wide<N> bl = ((((d & 0x1F) << 3) * b) + (((s & 0x1F) << 3) * a)) >> 8;
    return ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (bl >> 3);
}

// The blend with its two exact cases: weight 255 gives s, weight 0 keeps d.
template <int N>
[[gnu::always_inline]] inline Wide<N> BlendLanes(Wide<N> d, Wide<N> s, Wide<N> a) {
    return Select<N>(Equal<N>(a, 0), d, Select<N>(Equal<N>(a, 255), s, Mix<N>(d, s, a)));
}

// Runs of wholly transparent or wholly opaque lanes are skipped or copied without arithmetic:
// pictures consist mostly of such runs.
template <int N>
[[gnu::always_inline]] inline void BlendImpl(uint16_t* d, const uint16_t* s, const uint8_t* a,
                                             int32_t n) {
    int32_t i = 0;
    for (; i + N <= n; i += N) {
        if (Lanes<N>::AllZero(a + i))
            continue;
        if (Lanes<N>::AllFull(a + i)) {
            std::memcpy(d + i, s + i, N * sizeof(uint16_t));
            continue;
        }
        Store<N>(d + i, BlendLanes<N>(Load<N>(d + i), Load<N>(s + i), LoadBytes<N>(a + i)));
    }
    for (; i < n; ++i)
        d[i] = Surface16::BlendPixel(d[i], s[i], a[i]);
}

template <int N>
[[gnu::always_inline]] inline void BlendScaledImpl(uint16_t* d, const uint16_t* s, const uint8_t* a,
                                                   int32_t n, uint32_t g) {
    const Wide<N> gv = Splat<N>(g);
    int32_t i = 0;
    for (; i + N <= n; i += N) {
        if (Lanes<N>::AllZero(a + i))
            continue;
        const Wide<N> w = (LoadBytes<N>(a + i) * gv) >> 8;
        Store<N>(d + i, BlendLanes<N>(Load<N>(d + i), Load<N>(s + i), w));
    }
    for (; i < n; ++i)
        d[i] = Surface16::BlendPixel(d[i], s[i], (g * a[i]) >> 8);
}

template <int N>
[[gnu::always_inline]] inline void FillImpl(uint16_t* d, int32_t n, uint16_t p) {
    const Wide<N> pv = Splat<N>(p);
    int32_t i = 0;
    for (; i + N <= n; i += N)
        Store<N>(d + i, pv);
    for (; i < n; ++i)
        d[i] = p;
}

template <int N>
[[gnu::always_inline]] inline void AlphaTestImpl(uint16_t* d, const uint16_t* s, const uint8_t* a,
                                                 int32_t n) {
    int32_t i = 0;
    for (; i + N <= n; i += N) {
        // Weights are below 256, so a signed comparison of the 16-bit lanes is exact.
        typedef int16_t Signed __attribute__((vector_size(sizeof(Wide<N>))));
        const Signed weights = reinterpret_cast<Signed>(LoadBytes<N>(a + i));
        const auto pass = reinterpret_cast<Wide<N>>(weights > static_cast<int16_t>(128));
        Store<N>(d + i, Select<N>(pass, Load<N>(s + i), Load<N>(d + i)));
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

template <int N>
[[gnu::always_inline]] inline void SilhouetteImpl(uint16_t* d, const uint8_t* mask, int32_t n,
                                                  uint16_t p) {
    const Wide<N> pv = Splat<N>(p);
    int32_t i = 0;
    for (; i + N <= n; i += N) {
        if (Lanes<N>::AllZero(mask + i))
            continue;
        if (Lanes<N>::AllFull(mask + i)) {
            Store<N>(d + i, pv);
            continue;
        }
        Store<N>(d + i, BlendLanes<N>(Load<N>(d + i), pv, LoadBytes<N>(mask + i)));
    }
    for (; i < n; ++i)
        d[i] = Surface16::BlendPixel(d[i], p, mask[i]);
}

template <int N>
[[gnu::always_inline]] inline void FillBlendImpl(uint16_t* d, int32_t n, uint16_t p, uint32_t a) {
    // With a constant weight the source half of each channel sum is a constant too.
    const Wide<N> b = Splat<N>(255 - a);
    const Wide<N> rs = Splat<N>(Surface16::Red8(p) * a);
    const Wide<N> gs = Splat<N>(Surface16::Green8(p) * a);
    const Wide<N> bs = Splat<N>(Surface16::Blue8(p) * a);
    int32_t i = 0;
    for (; i + N <= n; i += N) {
        const Wide<N> dv = Load<N>(d + i);
        const Wide<N> r = ((((dv >> 8) & 0xF8) * b) + rs) >> 8;
        const Wide<N> g = ((((dv >> 3) & 0xFC) * b) + gs) >> 8;
        const Wide<N> bl = ((((dv & 0x1F) << 3) * b) + bs) >> 8;
        Store<N>(d + i, ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (bl >> 3));
    }
    for (; i < n; ++i)
        d[i] = Surface16::BlendPixel(d[i], p, a);
}

template <int N>
[[gnu::always_inline]] inline void FillCompositeImpl(uint16_t* d, uint8_t* e, int32_t n, uint16_t p,
                                                     uint32_t a) {
    const Wide<N> pv = Splat<N>(p);
    const Wide<N> inverse = Splat<N>(255 - a);
    const Wide<N> av = Splat<N>(a);
    int32_t i = 0;
    for (; i + N <= n; i += N) {
        const Wide<N> ev = LoadBytes<N>(e + i);
        // f = 0 for E = 0 falls out of the product; E = 255 keeps the whole 255 - A.
        const Wide<N> f = Select<N>(Equal<N>(ev, 255), inverse, (ev * inverse) >> 8);
        Store<N>(d + i, Mix<N>(pv, Load<N>(d + i), f));
        StoreBytes<N>(e + i, av + f);
    }
    for (; i < n; ++i)
        Surface16::CompositePixel(d[i], e + i, p, a);
}

// One set of entry points per instruction set; the bodies above are inlined into each, so the
// same source is compiled once per set.
#define VANTOREL_ROW_KERNELS(Attributes, N)                                                        \
    Attributes void Blend(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n) {           \
        BlendImpl<N>(d, s, a, n);                                                                  \
    }                                                                                              \
    Attributes void BlendScaled(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n,       \
                                uint32_t g) {                                                      \
        BlendScaledImpl<N>(d, s, a, n, g);                                                         \
    }                                                                                              \
    Attributes void Fill(uint16_t* d, int32_t n, uint16_t p) {                                     \
        FillImpl<N>(d, n, p);                                                                      \
    }                                                                                              \
    Attributes void AlphaTest(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n) {       \
        AlphaTestImpl<N>(d, s, a, n);                                                              \
    }                                                                                              \
    Attributes void Palette(uint16_t* d, const uint8_t* index, const uint16_t* palette,            \
                            int32_t n) {                                                           \
        PaletteImpl(d, index, palette, n);                                                         \
    }                                                                                              \
    Attributes void Silhouette(uint16_t* d, const uint8_t* mask, int32_t n, uint16_t p) {          \
        SilhouetteImpl<N>(d, mask, n, p);                                                          \
    }                                                                                              \
    Attributes void FillBlend(uint16_t* d, int32_t n, uint16_t p, uint32_t a) {                    \
        FillBlendImpl<N>(d, n, p, a);                                                              \
    }                                                                                              \
    Attributes void FillComposite(uint16_t* d, uint8_t* e, int32_t n, uint16_t p, uint32_t a) {    \
        FillCompositeImpl<N>(d, e, n, p, a);                                                       \
    }                                                                                              \
    constexpr RowKernels table{Blend,   BlendScaled, Fill,      AlphaTest,                         \
                               Palette, Silhouette,  FillBlend, FillComposite};

namespace Baseline {
VANTOREL_ROW_KERNELS(, 8)
} // namespace Baseline

#if VANTOREL_HAVE_AVX2_KERNELS
namespace Avx2 {
VANTOREL_ROW_KERNELS(__attribute__((target("avx2"))), 16)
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
