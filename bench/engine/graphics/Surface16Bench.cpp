// Surface16 over a full 480 x 640 frame, each figure in Mpixel/s, beside two references run in the
// same process: memcpy of the same bytes (the physical limit) and pixman doing the nearest
// operation (SRC copy r5g6b5; OVER of an r5g6b5 source through an a8 mask onto r5g6b5).
#include "engine/graphics/PixelRows.h"
#include "engine/graphics/Surface16.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using Graphics::Rect;
using Graphics::Surface16;

namespace {

constexpr int32_t FrameWidth = 480;
constexpr int32_t FrameHeight = 640;
// 480 x 640 = 307200 pixels per full frame.
constexpr int64_t FramePixels = int64_t{FrameWidth} * FrameHeight;

// With an iteration-invariant rate, the per-iteration value is multiplied by the iterations and
// divided by the elapsed time. A full frame adds 0.3072 Mpix per iteration.
void CountPixels(benchmark::State& state, int64_t pixelsPerIteration) {
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(pixelsPerIteration) / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

// Any surface call that does not report Ok ends the process, so no figure is ever reported for a
// failed operation.
void Check(int result) {
    if (result != Graphics::SurfaceResult::Ok)
        std::abort();
}

// Alpha as pictures have it: runs of transparent and opaque pixels with short soft edges between
// them and some larger half-transparent areas (shadows, glass). About 40 % transparent,
// 40 % opaque and 20 % partial.
void FillRealisticAlpha(uint8_t* a, int64_t n, std::mt19937& rng) {
    int64_t i = 0;
    while (i < n) {
        // Kinds 0 to 3 give transparent runs, 4 to 7 opaque runs and 8 or 9 partial runs, which is
        // where the 40/40/20 split comes from.
        const uint32_t kind = rng() % 10;
        // A run is 8 to 127 pixels long, cut to what is left of the buffer so i never passes n.
        const int64_t run = std::min<int64_t>(n - i, 8 + rng() % 120);
        for (int64_t k = 0; k < run; ++k, ++i) {
            // Partial values range from 1 to 254, so they are never fully transparent or fully
            // opaque.
            if (kind < 4)
                a[i] = 0;
            else if (kind < 8)
                a[i] = 255;
            else
                a[i] = static_cast<uint8_t>(1 + rng() % 254);
        }
        // Each run is followed by 2 to 5 partial pixels, also cut at the end of the buffer.
        const int64_t edge = std::min<int64_t>(n - i, 2 + rng() % 4); // anti-aliased edge
        for (int64_t k = 0; k < edge; ++k, ++i)
            a[i] = static_cast<uint8_t>(1 + rng() % 254);
    }
}

// These surfaces are shared by every Surface16 benchmark, and the pixman images wrap the same
// buffers, so each result lands in the same dest.
struct Frames {
    Surface16 dest, opaque, alpha, tile, alphaTile;
    Frames() {
        // A fixed seed gives identical pixel and alpha data on every run.
        std::mt19937 rng(12345);
        Check(dest.Create(FrameWidth, FrameHeight, false));
        Check(opaque.Create(FrameWidth, FrameHeight, false));
        Check(alpha.Create(FrameWidth, FrameHeight, true));
        Check(tile.Create(32, 32, false));
        Check(alphaTile.Create(64, 64, true));
        for (Surface16* s : {&dest, &opaque, &alpha, &tile, &alphaTile}) {
            const int64_t n = int64_t{s->Width()} * s->Height();
            for (int64_t i = 0; i < n; ++i)
                s->Pixels()[i] = static_cast<uint16_t>(rng());
            // Only the surfaces created with an alpha plane, alpha and alphaTile, get alpha
            // values.
            if (s->Plane())
                FillRealisticAlpha(s->Plane(), n, rng);
        }
    }
};

// This is built on first use and then reused by every benchmark in the process.
Frames& TheFrames() {
    static Frames frames;
    return frames;
}

// pixman images over the very same buffers.
struct PixmanImages {
    pixman_image_t* dest;
    pixman_image_t* opaque;
    pixman_image_t* alpha;
    pixman_image_t* mask;
    PixmanImages() {
        Frames& f = TheFrames();
        // pixman takes the row stride in bytes: 960 for 16-bit pixels and 480 for the 8-bit mask,
        // both multiples of four.
        const int stride16 = FrameWidth * 2;
        dest = pixman_image_create_bits(PIXMAN_r5g6b5, FrameWidth, FrameHeight,
                                        reinterpret_cast<uint32_t*>(f.dest.Pixels()), stride16);
        opaque = pixman_image_create_bits(PIXMAN_r5g6b5, FrameWidth, FrameHeight,
                                          reinterpret_cast<uint32_t*>(f.opaque.Pixels()), stride16);
        alpha = pixman_image_create_bits(PIXMAN_r5g6b5, FrameWidth, FrameHeight,
                                         reinterpret_cast<uint32_t*>(f.alpha.Pixels()), stride16);
        // The mask is the alpha surface's own plane, so the pixman OVER uses exactly the alpha
        // values that Surface16 blends with.
        mask = pixman_image_create_bits(PIXMAN_a8, FrameWidth, FrameHeight,
                                        reinterpret_cast<uint32_t*>(f.alpha.Plane()), FrameWidth);
    }
};

PixmanImages& ThePixmanImages() {
    static PixmanImages images;
    return images;
}

// ---- Opaque blit ----

void BM_OpaqueBlit(benchmark::State& state) {
    Frames& f = TheFrames();
    for (auto _ : state) {
        // A null source rectangle blits the whole opaque frame to the origin.
        Check(f.dest.Blit(0, 0, &f.opaque, nullptr));
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_OpaqueBlit);

// A plain copy of the same 614400 bytes, with no clipping or format handling, as the upper bound.
void BM_OpaqueBlit_memcpy(benchmark::State& state) {
    Frames& f = TheFrames();
    for (auto _ : state) {
        std::memcpy(f.dest.Pixels(), f.opaque.Pixels(), FramePixels * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_OpaqueBlit_memcpy);

// SRC replaces the destination outright, the nearest pixman operation to an opaque blit.
void BM_OpaqueBlit_pixmanSrc(benchmark::State& state) {
    PixmanImages& p = ThePixmanImages();
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, p.opaque, nullptr, p.dest, 0, 0, 0, 0, 0, 0,
                                 FrameWidth, FrameHeight);
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_OpaqueBlit_pixmanSrc);

// ---- Alpha-plane blend blit ----

void BM_AlphaBlit(benchmark::State& state) {
    Frames& f = TheFrames();
    for (auto _ : state) {
        Check(f.dest.Blit(0, 0, &f.alpha, nullptr));
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_AlphaBlit);

// The same blit through one instruction set's kernels row by row.
void BlendWith(benchmark::State& state, const Graphics::PixelRows::RowKernels& k) {
    // Rows are found as y times the width, so this relies on each surface's rows being packed with
    // no padding.
    Frames& f = TheFrames();
    for (auto _ : state) {
        for (int32_t y = 0; y < FrameHeight; ++y) {
            const int64_t at = int64_t{y} * FrameWidth;
            // blend is called once per row of 480 pixels, taking the destination, the source
            // pixels and the source alpha for that row.
            k.blend(f.dest.Pixels() + at, f.alpha.Pixels() + at, f.alpha.Plane() + at, FrameWidth);
        }
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}

void BM_AlphaBlit_baselineSse2(benchmark::State& state) {
    BlendWith(state, Graphics::PixelRows::BaselineKernels());
}
BENCHMARK(BM_AlphaBlit_baselineSse2);

void BM_AlphaBlit_avx2(benchmark::State& state) {
    // A null kernel table is taken to mean the processor lacks AVX2, and the benchmark is skipped.
    const Graphics::PixelRows::RowKernels* k = Graphics::PixelRows::Avx2Kernels();
    if (!k) {
        state.SkipWithError("no AVX2 on this processor");
        return;
    }
    BlendWith(state, *k);
}
BENCHMARK(BM_AlphaBlit_avx2);

// The blend one pixel at a time, as the rule reads.
void BM_AlphaBlit_plainPerPixel(benchmark::State& state) {
    // This is the same blend as BM_AlphaBlit, computed pixel by pixel with no row kernels, for
    // comparison.
    Frames& f = TheFrames();
    for (auto _ : state) {
        uint16_t* d = f.dest.Pixels();
        const uint16_t* s = f.alpha.Pixels();
        const uint8_t* a = f.alpha.Plane();
        for (int64_t i = 0; i < FramePixels; ++i)
            d[i] = Surface16::BlendPixel(d[i], s[i], a[i]);
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_AlphaBlit_plainPerPixel);

void BM_AlphaBlit_pixmanOverA8(benchmark::State& state) {
    PixmanImages& p = ThePixmanImages();
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, p.alpha, p.mask, p.dest, 0, 0, 0, 0, 0, 0,
                                 FrameWidth, FrameHeight);
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_AlphaBlit_pixmanOverA8);

// ---- FillRect ----

void BM_FillRectOpaque(benchmark::State& state) {
    Frames& f = TheFrames();
    for (auto _ : state) {
        // A null rectangle fills the whole frame. The colour's top byte is 0xFF, fully opaque, so
        // no blending is needed.
        Check(f.dest.FillRect(nullptr, 0xFF336699));
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_FillRectOpaque);

void BM_FillRectOpaque_pixmanFill(benchmark::State& state) {
    PixmanImages& p = ThePixmanImages();
    // pixman colour channels are 16 bits wide, so 0x33 becomes 0x3333, and so on.
    const pixman_color_t colour{0x3333, 0x6666, 0x9999, 0xFFFF};
    const pixman_rectangle16_t all{0, 0, FrameWidth, FrameHeight};
    for (auto _ : state) {
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, p.dest, &colour, 1, &all);
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_FillRectOpaque_pixmanFill);

void BM_FillRectAlpha128(benchmark::State& state) {
    Frames& f = TheFrames();
    for (auto _ : state) {
        // The top byte 0x80 makes this fill half-transparent, so every destination pixel is
        // blended.
        Check(f.dest.FillRect(nullptr, 0x80336699));
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_FillRectAlpha128);

// A translucent fill into a picture with an alpha plane (the compositing rule with E per pixel).
void BM_FillRectAlpha128_withAlphaPlane(benchmark::State& state) {
    Frames& f = TheFrames();
    // A local target is used so that copying the realistic alpha plane into it leaves the shared
    // alpha surface unchanged.
    Surface16 target;
    Check(target.Create(FrameWidth, FrameHeight, true));
    std::memcpy(target.Plane(), f.alpha.Plane(), FramePixels);
    for (auto _ : state) {
        Check(target.FillRect(nullptr, 0x80336699));
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_FillRectAlpha128_withAlphaPlane);

void BM_FillRectAlpha128_pixmanOverSolid(benchmark::State& state) {
    PixmanImages& p = ThePixmanImages();
    // Each channel is about half its value in the opaque fill (0x3333 becomes 0x1999), matching an
    // alpha of 0x8080.
    const pixman_color_t colour{0x1999, 0x3333, 0x4ccc, 0x8080}; // premultiplied
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, p.dest, 0, 0, 0, 0, 0, 0,
                                 FrameWidth, FrameHeight);
        benchmark::ClobberMemory();
    }
    // The solid image is freed only after timing ends, and it is made only once, outside the loop.
    pixman_image_unref(solid);
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_FillRectAlpha128_pixmanOverSolid);

// ---- TiledBlit ----

void BM_TiledBlitOpaque(benchmark::State& state) {
    Frames& f = TheFrames();
    // The tile is repeated across the whole frame, 32 x 32 for the opaque case.
    const Rect all{0, 0, FrameWidth, FrameHeight};
    for (auto _ : state) {
        Check(f.dest.TiledBlit(all, &f.tile, 0, 0, 32, 32, Surface16::TileBoth, 5, 7));
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_TiledBlitOpaque);

void BM_TiledBlitAlpha(benchmark::State& state) {
    Frames& f = TheFrames();
    const Rect all{0, 0, FrameWidth, FrameHeight};
    for (auto _ : state) {
        Check(f.dest.TiledBlit(all, &f.alphaTile, 0, 0, 64, 64, Surface16::TileBoth, 5, 7));
        benchmark::ClobberMemory();
    }
    CountPixels(state, FramePixels);
}
BENCHMARK(BM_TiledBlitAlpha);

// ---- DrawLine ----

// A fan of anti-aliased lines sweeping the frame: every other row and every other column is an
// end point, so steep and flat lines mix. Each step along a line touches two pixels.
void BM_DrawLine(benchmark::State& state) {
    Frames& f = TheFrames();
    // The pixel count is worked out once from the line ends. A line with steps = max(|dx|, |dy|) +
    // 1 touches 2 * steps pixels. For y = 0 the first fan has dx = 479 and dy = 639, which gives
    // 1280.
    int64_t touched = 0;
    for (int32_t y = 0; y < FrameHeight; y += 2)
        touched += 2 * std::max(FrameWidth - 1, std::abs(FrameHeight - 1 - 2 * y)) + 2;
    // The second fan runs top to bottom. For x = 0, dx = 479 and dy = 639, which again gives 1280.
    for (int32_t x = 0; x < FrameWidth; x += 2)
        touched += 2 * std::max(std::abs(FrameWidth - 1 - 2 * x), FrameHeight - 1) + 2;
    for (auto _ : state) {
        for (int32_t y = 0; y < FrameHeight; y += 2)
            Check(f.dest.DrawLine(0, y, FrameWidth - 1, FrameHeight - 1 - y, 0xFFFFCC00));
        for (int32_t x = 0; x < FrameWidth; x += 2)
            Check(f.dest.DrawLine(x, 0, FrameWidth - 1 - x, FrameHeight - 1, 0xFF00CCFF, 200));
        benchmark::ClobberMemory();
    }
    CountPixels(state, touched);
}
BENCHMARK(BM_DrawLine);

} // namespace
