/*
 * Checks that a table of window slots binds named windows from a loaded layout into the typed
 * members of a screen struct, and registers its modal and layer windows in `ScreenLayers`. Each
 * test builds the XML layout, makes the "game" window the manager's root, may edit the tree, then
 * calls `BindWindows` or `CheckRequirements` on game. A bind that fails returns a single error
 * line and leaves every member null, while the check reports every problem. Bound layers are then
 * opened, cancelled and hidden through the manager.
 */
#include "puzzles/ui/ScreenWindows.h"

#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/Layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using UI::Window;
using UI::WindowScope;

namespace {

// Two windows are named "1", one directly under game and one under menu, so the table has to tell
// them apart by holder. The menu and note windows start hidden, which their slots require through
// `shownAtStart` false.
const char* const LAYOUT = R"(<Window className="Window" name="root">
  <Window className="Window" name="game" width="480" height="640">
    <Window className="FixedButton" name="undo"/>
    <Window className="Label" name="time"/>
    <Window className="FixedButton" name="1"/>
    <Window className="SimpleWindow" name="menu" visible="0">
      <Window className="FixedButton" name="back"/>
      <Window className="FixedButton" name="1"/>
    </Window>
    <Window className="SimpleWindow" name="note" visible="0"/>
  </Window>
</Window>)";

// A screen with typed members and the table that fills them.
struct Screen {
    UI::FixedButton* undo = nullptr;
    UI::Label* time = nullptr;
    // Filled by two `BoundAt` slots: index 0 from the "1" under game, index 1 from the "1" held by
    // menu.
    UI::FixedButton* digits[2] = {};
    Window* menu = nullptr;
    Window* note = nullptr;

    // The menu slot is `Modal` and names "back" as its cancel window, which is what
    // `CancelTopModal` presses later. The note slot is only a `Layer`, so `IsModal` is false for
    // it.
    static std::vector<UI::WindowSlot<Screen>> Table() {
        return {
            UI::Bound<&Screen::undo>({.name = u"undo", .className = "FixedButton"}),
            UI::Bound<&Screen::time>({.name = u"time", .className = "Label"}),
            UI::BoundAt<&Screen::digits, 0>({.name = u"1", .className = "FixedButton"}),
            UI::BoundAt<&Screen::digits, 1>(
                {.name = u"1", .className = "FixedButton", .holder = u"menu"}),
            UI::Bound<&Screen::menu>({.name = u"menu",
                                      .scope = WindowScope::Modal,
                                      .shownAtStart = false,
                                      .cancel = u"back"}),
            UI::Bound<&Screen::note>(
                {.name = u"note", .scope = WindowScope::Layer, .shownAtStart = false}),
        };
    }
};

// The layout built over a manager, with the screen window as its root.
struct Layout {
    Layout() {
        std::vector<uint8_t> compiled;
        // The compiled buffer is a local that is not kept after construction. The tree is owned
        // through `root`.
        root = UI::LoadLayout(LAYOUT, &manager, nullptr, compiled);
        game = root->FindChildByName(u"game");
        // Names are looked up under game, not under the outer root window.
        manager.SetRoot(game);
    }

    // Binds the table after edit changed the layout; the line of the failure, or "".
    std::string Bind(Screen& screen, const std::vector<UI::WindowSlot<Screen>>& table) {
        return UI::BindWindows<Screen>(*game, table, screen, layers);
    }

    // Declared before `root`, so `root` and its windows are destroyed before the manager.
    UI::WindowManager manager{nullptr, nullptr};
    std::unique_ptr<Window> root;
    Window* game = nullptr;
    UI::ScreenLayers layers;
};

// Inherits `Layout`, so tests reach game, manager and layers directly.
class ScreenWindowsTest : public ::testing::Test, public Layout {};

TEST_F(ScreenWindowsTest, EveryWindowLandsInItsTypedMember) {
    Screen screen;
    ASSERT_EQ(Bind(screen, Screen::Table()), "");
    EXPECT_EQ(screen.undo, game->FindChildByName(u"undo"));
    EXPECT_EQ(screen.time, game->FindChildByName(u"time"));
    EXPECT_EQ(screen.digits[0]->Parent(), game);
    EXPECT_EQ(screen.digits[1]->Parent(), screen.menu);
    EXPECT_TRUE(layers.IsModal(screen.menu));
    EXPECT_FALSE(layers.IsModal(screen.note));
}

TEST_F(ScreenWindowsTest, AMissingOrMistypedWindowFailsWithOneLineAndBindsNothing) {
    struct Case {
        const char16_t* remove; // a window taken out of the layout, or null
        const char16_t* retype; // a window replaced by a Label of the same name, or null
        std::string line;
    };
    const Case cases[] = {
        {u"undo", nullptr, "game: no window \"undo\" (FixedButton)"},
        {u"menu", nullptr,
         "game: no window \"menu\", which holds \"1\" below \"menu\" (FixedButton)"},
        {nullptr, u"undo", "game: window \"undo\" is a Label, the screen uses a FixedButton"},
    };
    for (const Case& c : cases) {
        // A fresh layout per case keeps removals from one case out of the next.
        Layout fresh;
        if (c.remove != nullptr) {
            Window* gone = fresh.game->FindChildByName(c.remove);
            // Removing menu also drops the "1" it holds, which is why that case's line names menu
            // as the holder of "1".
            gone->Parent()->RemoveChild(gone, true);
        }
        if (c.retype != nullptr) {
            Window* old = fresh.game->FindChildByName(c.retype);
            old->Parent()->RemoveChild(old, true);
            // The replacement keeps the name but has class `Label`, which gives the type-mismatch
            // line instead of a missing-window line.
            auto* label = new UI::Label(fresh.game, u"");
            label->SetName(c.retype);
        }
        Screen screen;
        EXPECT_EQ(fresh.Bind(screen, Screen::Table()), c.line);
        // Binding is all or nothing: time exists in every case, yet it stays null once any slot
        // fails.
        EXPECT_EQ(screen.undo, nullptr);
        EXPECT_EQ(screen.time, nullptr);
    }
}

// Unlike `Bind`, which stops at one line, the check gathers all problems: the missing `Label`, and
// note being visible although its slot starts hidden.
TEST_F(ScreenWindowsTest, TheCheckListsEveryProblemIncludingTheStartVisibility) {
    game->FindChildByName(u"time")->Parent()->RemoveChild(game->FindChildByName(u"time"), true);
    game->FindChildByName(u"note")->SetVisible(true);
    const std::vector<UI::WindowRequirement> needs = UI::RequirementsOf<Screen>(Screen::Table());
    const std::vector<std::string> problems = UI::CheckRequirements(*game, needs);
    EXPECT_EQ(problems, (std::vector<std::string>{"game: no window \"time\" (Label)",
                                                  "game: window \"note\" must start hidden"}));
}

TEST_F(ScreenWindowsTest, BoundLayersStartHiddenAndModalOnesOpenThroughTheManager) {
    // Made visible on purpose, to show that binding hides a layer whose slot has `shownAtStart`
    // false.
    game->FindChildByName(u"note")->SetVisible(true);
    Screen screen;
    ASSERT_EQ(Bind(screen, Screen::Table()), "");
    EXPECT_FALSE(screen.note->IsVisible());
    // A modal window opens through the manager, while a plain layer only becomes visible.
    layers.Show(&manager, screen.menu, true);
    EXPECT_TRUE(manager.IsModalOpen(screen.menu));
    layers.Show(&manager, screen.note, true);
    EXPECT_TRUE(screen.note->IsVisible());
    EXPECT_FALSE(manager.IsModalOpen(screen.note));
    // Escape answers with the layer's cancel button.
    bool backed = false;
    class Flag final : public UI::Subscriber {
    public:
        explicit Flag(bool& flag) : flag(flag) {}
        // The assignment yields true, so the handler reports the event as handled.
        bool invoke(const UI::EventArgs&) override { return flag = true; }

    private:
        bool& flag;
    };
    screen.menu->FindChildByName(u"back")->MouseUpEvent.Subscribe(std::make_unique<Flag>(backed));
    // Escape on the open menu sends a mouse-up to its cancel window "back", which sets `backed`.
    EXPECT_TRUE(manager.CancelTopModal());
    EXPECT_TRUE(backed);
    // Closes the open modal and hides the layer in one call.
    layers.HideAll(&manager);
    EXPECT_FALSE(manager.IsModalOpen(screen.menu));
    EXPECT_FALSE(screen.note->IsVisible());
}

} // namespace
