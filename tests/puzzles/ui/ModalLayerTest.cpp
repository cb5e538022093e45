#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/Layout.h"
#include "puzzles/ui/ScreenWindows.h"
#include "puzzles/ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using UI::Window;

namespace {

// A screen with a board and a button under three layers: a menu with two buttons, a box with one
// and a chooser with two. Every press and click is written down as "name:Down" / "name:Click".
const char* const LAYOUT = R"(<Window className="Window" name="screen" width="480" height="640">
  <Window className="Window" name="board" x="0" y="0" width="480" height="400"/>
  <Window className="FixedButton" name="tool" x="0" y="600"/>
  <Window className="SimpleWindow" name="menu" x="100" y="100" width="200" height="200" visible="0">
    <Window className="FixedButton" name="resume" x="10" y="10"/>
    <Window className="FixedButton" name="quit" x="10" y="60"/>
  </Window>
  <Window className="SimpleWindow" name="box" x="100" y="100" width="200" height="100" visible="0">
    <Window className="FixedButton" name="ok" x="10" y="10"/>
  </Window>
  <Window className="SimpleWindow" name="chooser" x="0" y="450" width="200" height="100" visible="0">
    <Window className="FixedButton" name="first" x="0" y="0"/>
    <Window className="FixedButton" name="second" x="0" y="40"/>
  </Window>
</Window>)";

class ModalLayerTest : public ::testing::Test {
protected:
    ModalLayerTest() {
        std::vector<uint8_t> compiled;
        std::unique_ptr<Window> built = UI::LoadLayout(LAYOUT, &manager, nullptr, compiled);
        screen = built.release();
        manager.SetRoot(screen);
        for (const char16_t* name :
             {u"board", u"tool", u"resume", u"quit", u"ok", u"first", u"second"}) {
            Window* window = Get(name);
            const std::string text = window->Name().ToUtf8();
            window->MouseDownEvent.Subscribe(std::make_unique<Note>(log, text + ":Down"));
            window->MouseUpEvent.Subscribe(std::make_unique<Note>(log, text + ":Click"));
        }
    }

    Window* Get(const char16_t* name) { return screen->FindChildByName(name); }

    // A tap: press and release at one point.
    void Tap(int32_t x, int32_t y) {
        manager.StylusDown(x, y);
        manager.StylusUp(x, y);
    }

    std::string Take() {
        std::string all;
        for (const std::string& line : log)
            all += (all.empty() ? "" : " ") + line;
        log.clear();
        return all;
    }

    // Index of window among its parent's children (higher is drawn later, on top).
    static int32_t Order(const Window* window) {
        for (uint32_t i = 0; i < window->Parent()->ChildCount(); ++i) {
            if (window->Parent()->ChildAt(i) == window)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    class Note final : public UI::Subscriber {
    public:
        Note(std::vector<std::string>& log, std::string text) : log(log), text(std::move(text)) {}
        bool invoke(const UI::EventArgs&) override {
            log.push_back(text);
            return true;
        }

    private:
        std::vector<std::string>& log;
        std::string text;
    };

    UI::WindowManager manager{nullptr, nullptr};
    Window* screen = nullptr;
    std::vector<std::string> log;
};

TEST_F(ModalLayerTest, InputOutsideAnOpenLayerReachesNothingAndInsideItWorks) {
    Window* menu = Get(u"menu");
    manager.OpenModal(menu);
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_TRUE(manager.IsModalOpen(menu));
    Tap(20, 20);  // the board
    Tap(20, 610); // the tool button
    EXPECT_EQ(Take(), "");
    Tap(120, 120); // "resume" inside the menu
    EXPECT_EQ(Take(), "resume:Down resume:Click");
    manager.CloseModal(menu);
    EXPECT_FALSE(menu->IsVisible());
    Tap(20, 20);
    EXPECT_EQ(Take(), "board:Down board:Click");
}

TEST_F(ModalLayerTest, AnOutsidePressClosesOnlyWhereTheScreenSaysAndItsReleaseGoesNowhere) {
    Window* chooser = Get(u"chooser");
    manager.OpenModal(chooser);
    Tap(20, 20);
    EXPECT_TRUE(chooser->IsVisible());

    manager.OpenModal(chooser, {.cancel = Get(u"second"), .closeOnOutsidePress = true});
    manager.StylusDown(20, 20);
    EXPECT_EQ(Take(), "second:Click");
    // The layer closed (here by hand, as a screen's cancel handler does); the rest of the press
    // still does not reach the board under it.
    manager.CloseModal(chooser);
    manager.StylusMove(25, 25);
    manager.StylusUp(25, 25);
    EXPECT_EQ(Take(), "");

    manager.OpenModal(chooser, {.closeOnOutsidePress = true});
    Tap(20, 20);
    EXPECT_FALSE(chooser->IsVisible());
    EXPECT_FALSE(manager.IsModalOpen(chooser));
}

TEST_F(ModalLayerTest, NothingBelowAnOpenLayerIsRaisedOverIt) {
    Window* menu = Get(u"menu");
    Window* board = Get(u"board");
    Window* chooser = Get(u"chooser");
    manager.OpenModal(menu);
    board->BringToFront();
    EXPECT_LT(Order(board), Order(menu));
    // A plain layer shown now opens under the modal one.
    UI::ShowWindow(chooser, true);
    EXPECT_LT(Order(chooser), Order(menu));
    // A newer modal layer goes on top of the older one, and the older one cannot climb over it.
    Window* box = Get(u"box");
    manager.OpenModal(box);
    EXPECT_GT(Order(box), Order(menu));
    menu->BringToFront();
    EXPECT_GT(Order(box), Order(menu));
    EXPECT_EQ(manager.TopModalLayer(), box);
}

TEST_F(ModalLayerTest, EscapeClicksTheCancelOrTheOnlyButtonOrCloses) {
    EXPECT_FALSE(manager.CancelTopModal());

    manager.OpenModal(Get(u"menu"), {.cancel = Get(u"resume")});
    EXPECT_TRUE(manager.CancelTopModal());
    EXPECT_EQ(Take(), "resume:Click");

    manager.CloseModal(Get(u"menu"));
    manager.OpenModal(Get(u"box"));
    EXPECT_TRUE(manager.CancelTopModal());
    EXPECT_EQ(Take(), "ok:Click");
    EXPECT_TRUE(Get(u"box")->IsVisible()); // the screen's OK handler decides

    manager.CloseModal(Get(u"box"));
    manager.OpenModal(Get(u"chooser"));
    EXPECT_TRUE(manager.CancelTopModal());
    EXPECT_EQ(Take(), "");
    EXPECT_FALSE(Get(u"chooser")->IsVisible());
}

TEST_F(ModalLayerTest, TheFocusGoesIntoTheLayerAndBackWhenItCloses) {
    Tap(20, 610);
    Take();
    EXPECT_EQ(manager.Focus(), Get(u"tool"));
    Window* menu = Get(u"menu");
    manager.OpenModal(menu);
    ASSERT_NE(manager.Focus(), nullptr);
    EXPECT_TRUE(manager.Focus()->IsChildOf(menu));
    Tap(120, 170); // "quit"
    EXPECT_EQ(manager.Focus(), Get(u"quit"));
    // Opening it again does not make the window inside it the one to go back to.
    manager.OpenModal(menu);
    manager.CloseModal(menu);
    EXPECT_EQ(manager.Focus(), Get(u"tool"));
}

TEST_F(ModalLayerTest, AWindowPressedBeforeTheLayerOpenedLosesItsCapture) {
    Window* tool = Get(u"tool");
    manager.StylusDown(20, 610);
    EXPECT_EQ(manager.CapturedWindow(), tool);
    manager.OpenModal(Get(u"menu"));
    EXPECT_EQ(manager.CapturedWindow(), nullptr);
    manager.StylusUp(20, 610);
    EXPECT_EQ(Take(), "tool:Down");
}

} // namespace
