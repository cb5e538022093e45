#include "ControlScreen.h"

#include "puzzles/ui/ListView.h"
#include "puzzles/ui/StyleElement.h"

#include <fstream>
#include <sstream>

namespace {

using namespace UiTest;

class HostileLayoutTest : public ControlScreen {};

// Sizes, counts and offsets at the ends of the 32-bit range, negative and zero sizes, zero item
// heights: every control builds, lays out, draws, ticks, takes taps and keys and describes itself
// without overflowing, dividing by zero or allocating by the numbers it was given.
TEST_F(HostileLayoutTest, ExtremeValuesNeverBreakAControl) {
    renderer.AddImage(Solid(4, 8, WHITE), u"i");
    config = ParseUIConfig(R"(<UISystem><UIStyle name="h">
      <Element name="e"><State name="default"><Area imageName="i" srcW="*" srcH="*" dstW="%1" dstH="%1"/></State></Element>
      <Element name="scroller"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
      <Element name="thumb"><State name="default"><Area imageName="i" srcW="*" srcH="*"/></State></Element>
    </UIStyle></UISystem>)");
    manager = std::make_unique<UI::WindowManager>(&renderer, config.get());
    std::ifstream file(std::string(VANTOREL_UI_TEST_DATA) + "/Hostile.xml");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    UI::Window* root = Show(text.str().c_str());
    ASSERT_NE(root, nullptr);
    for (int32_t i = 0; i < 3; ++i) {
        manager->StylusDown(i * 20, i * 20);
        manager->StylusMove(i * 20 + 7, 63);
        manager->StylusUp(i * 20 + 7, 63);
        manager->DispatchKeyDown(65 + i);
        manager->DispatchKeyDown(39);
        Ticks(3);
        Draw(64, 64);
    }
    EXPECT_FALSE(UI::DescribeTree(*root).empty());

    // A list with zero-high rows still takes rows and draws.
    auto* list = dynamic_cast<UI::ListView*>(root->ChildAt(15));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 1000; ++i)
        list->AddRow();
    list->UpdateScroll();
    Tap(list->AbsoluteX() + 1, list->AbsoluteY() + 40);
    Draw(64, 64);
}

} // namespace
