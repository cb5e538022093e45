#pragma once

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface16.h"
#include "puzzles/ui/Layout.h"
#include "puzzles/ui/SurfaceRenderer.h"
#include "puzzles/ui/UISystem.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UiTest {

// Colours of the test pictures (RGB565) and their letters in Row().
constexpr uint16_t RED = 0xF800;
constexpr uint16_t GREEN = 0x07E0;
constexpr uint16_t BLUE = 0x001F;
constexpr uint16_t WHITE = 0xFFFF;
constexpr uint16_t YELLOW = 0xFFE0;
constexpr uint16_t GREY = 0x8410;

// A style whose elements fill their window with one colour per state: buttons are red, green
// when pressed, grey when disabled; the check element blue; everything a composite control asks
// for by name has an element.
extern const char* const STYLE_XML;

// An opaque w x h picture in one colour.
std::unique_ptr<Graphics::Surface16> Solid(int32_t w, int32_t h, uint16_t colour);

// A font with the one glyph 'A', 4 x 2 white pixels, lines 3 pixels apart.
std::unique_ptr<Utils::BitmapFont> GlyphFont();

// Counts how often an event is raised.
class Counter final : public UI::Subscriber {
public:
    explicit Counter(int& count) : count(count) {}
    bool invoke(const UI::EventArgs&) override {
        ++count;
        return true;
    }

private:
    int& count;
};

// One screen of controls built from a layout over STYLE_XML, made the manager's root, with a
// target of its own to draw into. Input goes through the manager as the frame would send it.
class ControlScreen : public ::testing::Test {
protected:
    ControlScreen();

    // Builds the layout, checks that its compiled form rebuilds the same tree, and shows it.
    UI::Window* Show(const char* layoutXml);
    template <typename T>
    T* Find(const char16_t* name) {
        UI::Window* found =
            manager->Root() != nullptr ? manager->Root()->FindChildByName(name) : nullptr;
        auto* typed = dynamic_cast<T*>(found);
        EXPECT_NE(typed, nullptr) << "no such control";
        return typed;
    }
    void Tap(int32_t x, int32_t y) {
        manager->StylusDown(x, y);
        manager->StylusUp(x, y);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            manager->TickWindows();
    }
    // Draws the root into a fresh black target of w x h.
    void Draw(int32_t w, int32_t h);
    // One row of the target as letters: R G B W Y and '-' for grey, '.' for black, '?' else.
    [[nodiscard]] std::string Row(int32_t y) const;

    UI::SurfaceRenderer renderer;
    std::unique_ptr<UISystem> config;
    std::unique_ptr<UI::WindowManager> manager;
    Graphics::Surface16 target;
    std::vector<uint8_t> compiled;
};

} // namespace UiTest
