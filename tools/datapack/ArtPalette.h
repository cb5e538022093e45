#pragma once

#include <cstdint>

// The palette of both programs, as ARGB: every picture of both packs (the screens' art, the
// comics, the cube's frames, the lanes and menus, the fonts' colours and the desktop icons) mixes
// its colours from these seven, so they are set in this one place.
namespace ArtPalette {

inline constexpr uint32_t PAPER = 0xFFF4EFE6;
inline constexpr uint32_t INK = 0xFF1F2A44;
inline constexpr uint32_t AMBER = 0xFFE8A33D;
inline constexpr uint32_t TEAL = 0xFF2A9D8F;
inline constexpr uint32_t RED = 0xFFC8413B;
inline constexpr uint32_t GREEN = 0xFF2E8B57;
inline constexpr uint32_t GREY = 0xFF8A8F98;

} // namespace ArtPalette
