#pragma once

#include "engine/core/String.h"
#include "puzzles/ui/WindowFactory.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace UI {

class Window;
class WindowManager;

// Deepest window nesting a layout may have. Layouts are outside data and the tree is walked
// recursively (building, drawing, hit tests), so a deeper file is refused rather than trusted.
constexpr int32_t MAX_LAYOUT_DEPTH = 64;

// One row of the toolkit's class table; create is null until the class is part of the toolkit.
struct ToolkitClass {
    const char* className;
    WindowCreator create;
};

// The toolkit's own classes by layout name, in lookup order.
[[nodiscard]] std::span<const ToolkitClass> ToolkitClasses();

// Creates a window of a class named in a layout: the toolkit's table first, then the factory.
// Null when nobody makes that class.
Window* CreateLayoutWindow(std::string_view className, Window* parent, WindowManager* manager,
                           WindowFactory* factory, UIParams* params);

// The 8-bit text of the description files as UTF-16: one to three byte sequences decode, longer
// ones are dropped whole, any other byte stands for itself. A sequence cut off by the end of the
// text is dropped.
[[nodiscard]] String DecodeUtf8(std::string_view text);

// Builds the window tree of a layout. With a non-empty compiled buffer the tree is built from it;
// otherwise xmlText is parsed, built, and its compiled form is handed back in compiled. Returns
// the top window (owned by the caller), or null when the text does not parse, the top window's
// class is unknown, the nesting is too deep or the compiled buffer is cut short.
std::unique_ptr<Window> LoadLayout(const char* xmlText, WindowManager* manager,
                                   WindowFactory* factory, std::vector<uint8_t>& compiled);

// True when bytes hold the compiled form rather than XML text. Compiled layouts always contain
// zero bytes (every class name ends in one); description files never do.
[[nodiscard]] bool IsCompiledLayout(std::span<const uint8_t> bytes);

// The window tree as text, depth first, one window per line: two spaces per level, class name,
// name ("-" when empty), x, y, width, height and the flags visible, enabled, alwaysOnTop,
// canActivate, captured, overlapped, ghost and clipChildren as 0 or 1, then " : " and the
// window's Describe line when it has one.
[[nodiscard]] std::string DescribeTree(const Window& root);

} // namespace UI
