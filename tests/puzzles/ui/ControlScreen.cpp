/*
 * Provides the fixture behind the UI tests: a style whose elements paint flat colours, one-colour
 * images and a one-glyph font registered with the renderer, and a window manager built over that
 * style. Show turns layout XML into windows and into the compiled byte form, rebuilds a second
 * tree from those bytes alone, compares the two descriptions, then gives the XML tree to the
 * manager as root. Draw paints the root into the fixture's own target, and Row reads one line of
 * that target back as letters, so Row only means something after Draw.
 */
#include "ControlScreen.h"

#include <map>

namespace UiTest {

// Each Area takes the whole source image ("*") and sizes it by "%1", so with the 1 x 1 images
// added in the constructor an element shows as a block of one colour.
const char* const STYLE_XML = R"(<UISystem><UIStyle name="test">
  <Element name="button">
    <State name="default"><Area imageName="red" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State>
    <State name="pressed"><Area imageName="green" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State>
    <State name="disabled"><Area imageName="grey" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State>
  </Element>
  <Element name="checkButtonElement">
    <State name="default"><Area imageName="blue" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State>
  </Element>
  <Element name="panel"><State name="default"><Area imageName="yellow" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="thumb"><State name="default"><Area imageName="white" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="ScrollArrowUp"><State name="default"><Area imageName="green" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="ScrollArrowDown"><State name="default"><Area imageName="blue" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="scroller"><State name="default"><Area imageName="grey" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="listbase"><State name="default"><Area imageName="yellow" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="selection"><State name="default"><Area imageName="blue" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="head"><State name="default"><Area imageName="green" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="separator"><State name="default"><Area imageName="red" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="progressTopElement"><State name="default"><Area imageName="green" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="KeyboardButtons"><State name="default"><Area imageName="grey" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="KeyboardKeys"><State name="default"><Area imageName="yellow" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="Key1"><State name="default"><Area imageName="white" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="Key2"><State name="default"><Area imageName="green" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="Key3"><State name="default"><Area imageName="white" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
  <Element name="Key4"><State name="default"><Area imageName="red" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
</UIStyle></UISystem>)";

// Pixels are laid out row by row, w * h entries in all, and the loop sets every one of them to the
// same colour.
std::unique_ptr<Graphics::Surface16> Solid(int32_t w, int32_t h, uint16_t colour) {
    auto surface = std::make_unique<Graphics::Surface16>();
    EXPECT_EQ(surface->Create(w, h, false), Graphics::SurfaceResult::Ok);
    for (int32_t i = 0; i < w * h; ++i)
        surface->Pixels()[i] = colour;
    return surface;
}

// With lineHeight 3, a label of ten lines spans 30 pixels; the scroller test sizes its label for
// that.
std::unique_ptr<Utils::BitmapFont> GlyphFont() {
    Utils::FontMetrics metrics;
    metrics.ranges.push_back({0, 1, u'A'});
    metrics.extents.push_back({0, 4});
    metrics.kernIndex.push_back({0, 0});
    metrics.lineHeight = 3;
    auto font = std::make_unique<Utils::BitmapFont>();
    EXPECT_TRUE(font->Load(std::move(metrics), Solid(4, 2, WHITE)));
    return font;
}

// The image names here match the imageName values in STYLE_XML, and "glyph" is the font name
// layouts ask for. The manager keeps a pointer to config; config is declared before manager, so it
// is destroyed after it.
ControlScreen::ControlScreen() {
    renderer.AddFont(GlyphFont(), u"glyph");
    renderer.AddImage(Solid(1, 1, RED), u"red");
    renderer.AddImage(Solid(1, 1, GREEN), u"green");
    renderer.AddImage(Solid(1, 1, BLUE), u"blue");
    renderer.AddImage(Solid(1, 1, WHITE), u"white");
    renderer.AddImage(Solid(1, 1, YELLOW), u"yellow");
    renderer.AddImage(Solid(1, 1, GREY), u"grey");
    config = ParseUIConfig(STYLE_XML);
    manager = std::make_unique<UI::WindowManager>(&renderer, config.get());
}

UI::Window* ControlScreen::Show(const char* layoutXml) {
    // Clearing first means the vector holds only this layout's compiled bytes, which tests may
    // read later.
    compiled.clear();
    std::unique_ptr<UI::Window> root = UI::LoadLayout(layoutXml, manager.get(), nullptr, compiled);
    EXPECT_NE(root, nullptr);
    if (root == nullptr)
        return nullptr;
    // The compiled form must give the same windows with the same state.
    std::vector<uint8_t> again = compiled;
    std::unique_ptr<UI::Window> rebuilt = UI::LoadLayout(nullptr, manager.get(), nullptr, again);
    EXPECT_NE(rebuilt, nullptr);
    if (rebuilt != nullptr) {
        EXPECT_EQ(UI::DescribeTree(*rebuilt), UI::DescribeTree(*root));
    }
    // The rebuilt tree is freed on return; only the tree built from XML is shown, owned from here
    // on by the manager.
    UI::Window* shown = root.release();
    manager->SetRoot(shown);
    return shown;
}

void ControlScreen::Draw(int32_t w, int32_t h) {
    // Create gives a new w x h surface on every call, and Clear makes it black, which Row prints
    // as '.'.
    ASSERT_EQ(target.Create(w, h, false), Graphics::SurfaceResult::Ok);
    ASSERT_EQ(target.Clear(), Graphics::SurfaceResult::Ok);
    renderer.SetTarget(&target);
    // Marking the whole screen changed makes DrawWindows repaint every window, not only those
    // changed since the last draw.
    manager->MarkChanged();
    manager->DrawWindows();
}

std::string ControlScreen::Row(int32_t y) const {
    // Colours must match exactly; any other value, such as a blended pixel, prints as '?'.
    static const std::map<uint16_t, char> letters = {
        {RED, 'R'}, {GREEN, 'G'}, {BLUE, 'B'}, {WHITE, 'W'}, {YELLOW, 'Y'}, {GREY, '-'}, {0, '.'}};
    std::string row;
    // Pixels are read at y * width + x; y itself is not checked, so callers must keep it below the
    // target's height.
    for (int32_t x = 0; x < target.Width(); ++x) {
        const auto found = letters.find(target.Pixels()[y * target.Width() + x]);
        row += found != letters.end() ? found->second : '?';
    }
    return row;
}

} // namespace UiTest
