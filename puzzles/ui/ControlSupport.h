#pragma once

#include "engine/core/String.h"
#include "engine/graphics/Rect.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class StyleElement;
struct ElementState;

namespace UI {

class Renderer;
class UIParams;
class Window;

// Small pieces every control needs: parameter lookups that go through the manager, the caption
// drawing of buttons and labels, and the quoting of texts in Describe lines.

// The renderer of the window's manager, or null.
[[nodiscard]] Renderer* RendererOf(const Window& window);

// Asks key (a font name) and returns the renderer's index for it. The current font stays when
// the name is empty, the window has no manager with a renderer, or the renderer answers -1.
[[nodiscard]] int32_t ReadFont(const Window& window, UIParams* params, std::u16string_view key,
                               int32_t current);

// Asks key (an element name) and returns that element of the style in use; current when the
// name is empty or no such element exists.
[[nodiscard]] StyleElement* ReadElement(const Window& window, UIParams* params,
                                        std::u16string_view key, StyleElement* current);

// The element of that name in the style of the window's manager, or null.
[[nodiscard]] StyleElement* FindElement(const Window& window, const String& name);

// The state a pressable control draws: pressed, default or (not enabled in tree) disabled.
[[nodiscard]] ElementState* PressState(const Window& window, StyleElement* element, bool pressed);

// The window's absolute rectangle cut to its visible rectangle when it has one.
[[nodiscard]] Graphics::Rect TextClip(const Window& window);

// Draws text anchored inside the window as fontFlags say (centre or far edge of the window),
// moved by (dx, dy), cut to TextClip.
void DrawCaption(const Window& window, const String& text, int32_t dx, int32_t dy,
                 int32_t fontFlags, int32_t font);

// The text in double quotes as UTF-8, with line breaks, tabs, quotes and backslashes escaped so
// that a Describe line stays one line.
[[nodiscard]] std::string Quoted(const String& text);

// Two's complement sum: layout values are outside data, and a coordinate that wraps is harmless
// where signed overflow would not be.
[[nodiscard]] inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// A 64-bit coordinate or size brought back into the 32-bit range.
[[nodiscard]] inline int32_t Narrow(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Non-negative integer quotient; 0 when the divisor is not positive (sizes from a layout may be
// zero or negative).
[[nodiscard]] inline int32_t SafeDiv(int64_t value, int64_t divisor) {
    if (divisor <= 0 || value <= 0)
        return 0;
    const int64_t q = value / divisor;
    return q > INT32_MAX ? INT32_MAX : static_cast<int32_t>(q);
}

} // namespace UI
