#pragma once

#include <cstdint>

// Row kernels behind Surface16's drawing: each works on n pixels of one row, left to right, and
// computes exactly what the per-pixel rules of Surface16 (BlendPixel, CompositePixel) give. They
// run in 16-bit lanes: with weights a + b = 255 every weighted channel sum stays below 65536.
namespace Graphics::PixelRows {

// The row kernels of one instruction set.
struct RowKernels {
    // d = s over d with weight a[i] (255 copies, 0 keeps d).
    void (*blend)(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n);
    // As blend with each weight scaled first: a = (g * a[i]) >> 8, for g below 255.
    void (*blendScaled)(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n, uint32_t g);
    // d = p.
    void (*fill)(uint16_t* d, int32_t n, uint16_t p);
    // d = s where a[i] > 128.
    void (*alphaTest)(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n);
    // d = palette[index[i]].
    void (*palette)(uint16_t* d, const uint8_t* index, const uint16_t* palette, int32_t n);
    // The colour p over d with weight mask[i].
    void (*silhouette)(uint16_t* d, const uint8_t* mask, int32_t n, uint16_t p);
    // The colour p over d with the constant weight a (1..254): a surface without alpha plane.
    void (*fillBlend)(uint16_t* d, int32_t n, uint16_t p, uint32_t a);
    // The fill compositing rule with alpha a (1..254) into d and its alpha bytes e.
    void (*fillComposite)(uint16_t* d, uint8_t* e, int32_t n, uint16_t p, uint32_t a);
};

// The kernels in use: AVX2 where the processor has it, else the x86-64 baseline (SSE2).
extern RowKernels activeKernels;
// Each set on its own, so that tests can prove them identical: the baseline always, AVX2 only
// when this processor runs it (else null).
const RowKernels& BaselineKernels();
const RowKernels* Avx2Kernels();

inline void Blend(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n) {
    activeKernels.blend(d, s, a, n);
}
inline void BlendScaled(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n, uint32_t g) {
    activeKernels.blendScaled(d, s, a, n, g);
}
inline void Fill(uint16_t* d, int32_t n, uint16_t p) {
    activeKernels.fill(d, n, p);
}
inline void AlphaTest(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n) {
    activeKernels.alphaTest(d, s, a, n);
}
inline void Palette(uint16_t* d, const uint8_t* index, const uint16_t* palette, int32_t n) {
    activeKernels.palette(d, index, palette, n);
}
inline void Silhouette(uint16_t* d, const uint8_t* mask, int32_t n, uint16_t p) {
    activeKernels.silhouette(d, mask, n, p);
}
inline void FillBlend(uint16_t* d, int32_t n, uint16_t p, uint32_t a) {
    activeKernels.fillBlend(d, n, p, a);
}
inline void FillComposite(uint16_t* d, uint8_t* e, int32_t n, uint16_t p, uint32_t a) {
    activeKernels.fillComposite(d, e, n, p, a);
}

} // namespace Graphics::PixelRows
