/*
 * Feeds arbitrary bytes to the layout reader as an already compiled layout, and when a window tree
 * comes back, drives it through a window manager as a run would: name lookups, a hit test, a
 * stylus press, drag and release, a key, two ticks and a full draw. One Screen, built on the first
 * input and kept for every later one, supplies the style, a 4 x 8 picture named "i", a small font
 * named "f" and a 64 x 64 target. Each input gets its own manager and factory over that Screen.
 */
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface16.h"
#include "puzzles/ui/Layout.h"
#include "puzzles/ui/SurfaceRenderer.h"
#include "puzzles/ui/UISystem.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Every element a control asks for by name, so that the inner windows get looks and draw.
const char* const STYLE = R"(<UISystem><UIStyle name="fuzz">
  <Element name="e"><State name="default"><Area imageName="i" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="checkButtonElement"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
  <Element name="thumb"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
  <Element name="ScrollArrowUp"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
  <Element name="ScrollArrowDown"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
  <Element name="scroller"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
  <Element name="listbase"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
  <Element name="selection"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
  <Element name="progressTopElement"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
  <Element name="Key1"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
</UIStyle></UISystem>)";

// What every run draws with: one 4 x 8 picture (a strip of frames for animations and image
// lists) and one font, over a small target.
struct Screen {
    // A failed Create leaves that image or font unregistered, and the run goes on without it.
    Screen() {
        auto picture = std::make_unique<Graphics::Surface16>();
        if (picture->Create(4, 8, false) == Graphics::SurfaceResult::Ok) {
            // The picture is filled with set bits, so anything drawn from it writes non-zero
            // pixels into the target.
            static_cast<void>(picture->FillRect(0, 0, 4, 8, 0xFFFFFFFF));
            renderer.AddImage(std::move(picture), u"i");
        }
        Utils::FontMetrics metrics;
        metrics.ranges.push_back({0, 1, u'A'});
        metrics.extents.push_back({0, 2});
        metrics.kernIndex.push_back({0, 0});
        metrics.lineHeight = 3;
        auto strip = std::make_unique<Graphics::Surface16>();
        auto font = std::make_unique<Utils::BitmapFont>();
        if (strip->Create(2, 2, false) == Graphics::SurfaceResult::Ok &&
            font->Load(std::move(metrics), std::move(strip)))
            renderer.AddFont(std::move(font), u"f");
        // The renderer keeps the address of target, so a Screen must not move after it is built;
        // the single static instance never does.
        static_cast<void>(target.Create(64, 64, false));
        renderer.SetTarget(&target);
        // The parsed style is handed to every manager built over this Screen.
        config = ParseUIConfig(STYLE);
    }

    UI::SurfaceRenderer renderer;
    Graphics::Surface16 target;
    std::unique_ptr<UISystem> config;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // LoadLayout takes the compiled bytes by non-const reference, so it gets a mutable copy of the
    // input rather than the fuzzer's buffer.
    std::vector<uint8_t> compiled(data, data + size);
    // Built once, on the first non-empty input; its images, font, target and style carry over to
    // every later input.
    static Screen screen;
    UI::WindowManager manager(&screen.renderer, screen.config.get());
    UI::MyWndFactory factory;
    // With no text, the reader builds from the compiled bytes alone; a null result means they were
    // refused, and nothing more is done.
    std::unique_ptr<UI::Window> root = UI::LoadLayout(nullptr, &manager, &factory, compiled);
    if (root != nullptr) {
        // Walk what was built the way the program does: name lookups, hit tests and clipping.
        static_cast<void>(UI::DescribeTree(*root));
        static_cast<void>(root->FindChildByName(u"x"));
        static_cast<void>(root->FindWindowAt(10, 10));
        manager.SetRoot(root.get());
        // The stylus points lie inside the 64 x 64 target, so the tree is hit at 10,10 and dragged
        // to 20,20.
        manager.StylusDown(10, 10);
        manager.StylusMove(20, 20);
        manager.StylusUp(20, 20);
        manager.DispatchKeyDown(65);
        manager.TickWindows();
        manager.TickWindows();
        manager.MarkChanged();
        manager.DrawWindows();
        // The manager was given only the raw pointer, so the root is taken back from it before
        // root, which still owns the tree, is destroyed on return.
        static_cast<void>(manager.TakeRoot());
    }
    return 0;
}
