#pragma once

#include <cstdint>

// The puzzle program's palette, as ARGB: every picture of its pack (the screens' art, the comics,
// the cube's frames and the desktop icon) mixes its colours from these seven, so they are set in
// this one place.
namespace ArtPalette {

inline constexpr uint32_t PAPER = 0xFFF4EFE6;
inline constexpr uint32_t INK = 0xFF1F2A44;
inline constexpr uint32_t AMBER = 0xFFE8A33D;
inline constexpr uint32_t TEAL = 0xFF2A9D8F;
inline constexpr uint32_t RED = 0xFFC8413B;
inline constexpr uint32_t GREEN = 0xFF2E8B57;
inline constexpr uint32_t GREY = 0xFF8A8F98;

} // namespace ArtPalette
