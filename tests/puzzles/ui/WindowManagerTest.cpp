/*
 * Checks how the window manager routes stylus, key and focus input through a small window tree,
 * and how it runs tasks, ticks and draws. A Journal puts one recording subscriber on each event of
 * every watched window and turns each firing into a "name:Event" line, with local coordinates
 * added for mouse events. Each test can then compare the exact sequence a call produced by calling
 * Take. RoutingTest builds the tree and empties the journal before each test, so every expectation
 * starts from an empty record. Several tests destroy windows from inside handlers and then check
 * that the manager's focus, hover, capture and modal references no longer point at them.
 */
#include "puzzles/ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using UI::Window;
using UI::WindowManager;

namespace {

// Records every event a window raises as "name:Event", in order.
class Journal {
public:
    // Replaces whatever subscriber each of these ten events held. A test that later subscribes its
    // own handler to one of these events also removes the journal's entry, so that event stops
    // appearing in the record.
    void Watch(Window* window) {
        // The name is read once, here, so a window renamed later is still recorded under its old
        // name.
        const std::string name = window->Name().ToUtf8();
        Hook(window->MouseDownEvent, name + ":Down");
        Hook(window->MouseUpEvent, name + ":Up");
        Hook(window->MouseMoveEvent, name + ":Move");
        Hook(window->GotFocusEvent, name + ":GotFocus");
        Hook(window->LostFocusEvent, name + ":LostFocus");
        Hook(window->MouseEnterEvent, name + ":Enter");
        Hook(window->MouseLeaveEvent, name + ":Leave");
        Hook(window->KeyDownEvent, name + ":KeyDown");
        Hook(window->ActivatedEvent, name + ":Activated");
        Hook(window->DeactivatedEvent, name + ":Deactivated");
    }

    // Joins the recorded lines with single spaces and empties the record, so each call returns
    // only what happened since the previous one. When nothing was raised it returns "", which
    // tests use to assert silence.
    std::string Take() {
        std::string all;
        for (const std::string& line : lines)
            all += (all.empty() ? "" : " ") + line;
        lines.clear();
        return all;
    }

    // Public so that Entry can append to it directly.
    std::vector<std::string> lines;

private:
    // Holds a reference to the journal, so the journal must outlive the windows it watches. The
    // fixture declares journal before manager, so it is destroyed after the manager.
    class Entry final : public UI::Subscriber {
    public:
        Entry(Journal& journal, std::string text) : journal(journal), text(std::move(text)) {}
        // Mouse events carry coordinates local to the receiving window. For example, a press at
        // 15,20 on left, which sits at 10,10, is recorded as "left:Down@5,10". Answering true
        // marks the event as handled.
        bool invoke(const UI::EventArgs& args) override {
            std::string line = text;
            if (const auto* mouse = dynamic_cast<const UI::MouseEventArgs*>(&args))
                line += "@" + std::to_string(mouse->x) + "," + std::to_string(mouse->y);
            journal.lines.push_back(line);
            return true;
        }

    private:
        Journal& journal;
        std::string text;
    };

    // The event takes ownership of the new entry.
    void Hook(UI::Event& event, std::string text) {
        event.Subscribe(std::make_unique<Entry>(*this, std::move(text)));
    }
};

// A screen of 480 x 640 with two buttons, and a dialog layer holding one button, all wired to a
// journal. The manager owns the screen as its root.
class RoutingTest : public ::testing::Test {
protected:
    // SetRoot runs before the children exist, and the final Take discards every event the set-up
    // raised, such as the root switch.
    RoutingTest() {
        // Layout in screen coordinates: left covers 10..110 by 10..60 and right covers 200..300 by
        // 10..60. The dialog covers 100..300 by 300..400, and ok, placed at 20,20 inside it,
        // covers 120..180 by 320..350, so the stylus at 125,325 is ok-local 5,5.
        screen = Add(nullptr, u"screen", 0, 0, 480, 640);
        manager.SetRoot(screen);
        left = Add(screen, u"left", 10, 10, 100, 50);
        right = Add(screen, u"right", 200, 10, 100, 50);
        dialog = Add(screen, u"dialog", 100, 300, 200, 100);
        ok = Add(dialog, u"ok", 20, 20, 60, 30);
        journal.Take();
    }

    Window* Add(Window* parent, const char16_t* name, int32_t x, int32_t y, int32_t w, int32_t h) {
        auto* window = new Window(parent, static_cast<StyleElement*>(nullptr));
        window->SetManager(&manager);
        window->SetName(name);
        window->SetRect(x, y, w, h);
        // Must follow SetName, because Watch reads the name at the time it is called.
        journal.Watch(window);
        return window;
    }

    Journal journal;
    WindowManager manager{nullptr, nullptr};
    Window* screen = nullptr;
    Window* left = nullptr;
    Window* right = nullptr;
    Window* dialog = nullptr;
    Window* ok = nullptr;
};

// A press at 15,20 lands on left at local 5,10, and the focus arrives before the Down event. The
// press also makes left the hovered window without recording an Enter.
TEST_F(RoutingTest, PressFocusesHoversAndUsesLocalCoordinates) {
    EXPECT_TRUE(manager.StylusDown(15, 20));
    EXPECT_EQ(journal.Take(), "left:GotFocus left:Down@5,10");
    EXPECT_EQ(manager.Focus(), left);
    EXPECT_EQ(manager.Hovered(), left);
    EXPECT_TRUE(manager.StylusUp(15, 20));
    EXPECT_EQ(journal.Take(), "left:Up@5,10");
    manager.StylusDown(210, 15);
    // Left's Leave carries left-local coordinates (210-10, 15-10). The focus change then happens
    // before right receives its Down at 210-200, 15-10.
    EXPECT_EQ(journal.Take(), "left:Leave@200,5 left:LostFocus right:GotFocus right:Down@10,5");
}

TEST_F(RoutingTest, ModalLayerSwallowsPressesOutsideIt) {
    manager.PushModal(dialog);
    // While the dialog is modal, a press outside it answers false, raises nothing and leaves the
    // focus empty.
    EXPECT_FALSE(manager.StylusDown(15, 20));
    EXPECT_FALSE(manager.StylusUp(15, 20));
    EXPECT_EQ(journal.Take(), "");
    EXPECT_EQ(manager.Focus(), nullptr);

    EXPECT_TRUE(manager.StylusDown(125, 325));
    EXPECT_EQ(journal.Take(), "ok:GotFocus ok:Down@5,5");

    // A hidden layer is skipped: the root takes input again.
    dialog->SetVisible(false);
    manager.StylusDown(15, 20);
    // Ok's Leave is given in ok-local coordinates: 15-120 = -105 and 20-320 = -300.
    EXPECT_EQ(journal.Take(), "ok:Leave@-105,-300 ok:LostFocus left:GotFocus left:Down@5,10");
    manager.RemoveModal(dialog);
    // A count of zero after a single removal shows that the one PushModal added exactly one layer.
    EXPECT_EQ(manager.ModalCount(), 0u);
}

TEST_F(RoutingTest, CapturedWindowReceivesReleaseOutsideItself) {
    // Capturing is requested before the press, and the press then makes left the captured window.
    left->SetCaptured(true);
    manager.StylusDown(15, 20);
    EXPECT_EQ(manager.CapturedWindow(), left);
    journal.Take();
    manager.StylusMove(250, 30); // over right: hover moves, but the move goes to the capture
    // The move is reported to left at 250-10, 30-10, while hover passes from left to right at
    // right-local 250-200, 30-10.
    EXPECT_EQ(journal.Take(), "left:Move@240,20 left:Leave@240,20 right:Enter@50,20");
    EXPECT_TRUE(manager.StylusUp(400, 600));
    // The release far outside left still goes to left (400-10, 600-10) and ends the capture.
    EXPECT_EQ(journal.Take(), "left:Up@390,590");
    EXPECT_EQ(manager.CapturedWindow(), nullptr);
    manager.StylusUp(250, 30);
    // With the capture over, a release goes to the window under the stylus.
    EXPECT_EQ(journal.Take(), "right:Up@50,20");
}

TEST_F(RoutingTest, HoverLeaveAndEnterFollowTheStylus) {
    manager.StylusMove(15, 20);
    // The first move over a window raises Enter before Move. A second move within the same window
    // raises only Move.
    EXPECT_EQ(journal.Take(), "left:Enter@5,10 left:Move@5,10");
    manager.StylusMove(16, 20);
    EXPECT_EQ(journal.Take(), "left:Move@6,10");
    manager.StylusMove(150, 200);
    // No child covers 150,200, so the screen itself becomes hovered. The screen sits at 0,0, so
    // its local coordinates equal the stylus position.
    EXPECT_EQ(journal.Take(), "left:Leave@140,190 screen:Enter@150,200 screen:Move@150,200");
    EXPECT_EQ(manager.Hovered(), screen);
}

TEST_F(RoutingTest, GhostAndCanActivateDecideHitsAndFocus) {
    left->SetGhost(true);
    EXPECT_TRUE(manager.StylusDown(15, 20));
    // The press falls through the ghost to the screen underneath.
    EXPECT_EQ(manager.Hovered(), screen); // the ghost is transparent to the stylus
    journal.Take();

    // A ghost cannot take the focus.
    manager.SetFocus(left);
    EXPECT_EQ(manager.Focus(), screen);

    // A window that may be activated hands the focus to its nearest ancestor that may not.
    ok->SetCanActivate(true);
    dialog->SetCanActivate(true);
    // Right cannot activate, so it takes the focus itself. This gives the next step a LostFocus to
    // record.
    manager.SetFocus(right);
    journal.Take();
    manager.SetFocus(ok);
    EXPECT_EQ(manager.Focus(), screen);
    // Neither ok nor dialog raises anything; the focus moves straight from right to the screen.
    EXPECT_EQ(journal.Take(), "right:LostFocus screen:GotFocus");

    // Ghost with canActivate is hit-testable again.
    left->SetCanActivate(true);
    manager.StylusDown(15, 20);
    EXPECT_EQ(manager.Hovered(), left);
}

TEST_F(RoutingTest, DisabledWindowIgnoresPressesButKeysGoToFocus) {
    left->SetEnabled(false);
    // The press on a disabled window answers false and is not passed to the screen beneath it
    // either.
    EXPECT_FALSE(manager.StylusDown(15, 20));
    EXPECT_EQ(journal.Take(), "");
    EXPECT_FALSE(manager.DispatchKeyDown(13)); // no focus yet
    manager.SetFocus(right);
    journal.Take();
    // Keys go to the focused window whatever is under the stylus.
    EXPECT_TRUE(manager.DispatchKeyDown(13));
    EXPECT_EQ(journal.Take(), "right:KeyDown");
}

TEST_F(RoutingTest, DestroyingSubtreeClearsManagerReferences) {
    ok->SetCaptured(true);
    manager.PushModal(dialog);
    manager.StylusDown(125, 325);
    ASSERT_EQ(manager.Focus(), ok);
    ASSERT_EQ(manager.Hovered(), ok);
    ASSERT_EQ(manager.CapturedWindow(), ok);
    // Destroying the dialog also destroys ok, which held the focus, the hover and the capture. It
    // also removes the dialog from the modal layers.
    screen->RemoveChild(dialog, true);
    EXPECT_EQ(manager.Focus(), nullptr);
    EXPECT_EQ(manager.Hovered(), nullptr);
    EXPECT_EQ(manager.CapturedWindow(), nullptr);
    EXPECT_EQ(manager.ModalCount(), 0u);
    // Input after the destruction reaches the remaining windows only.
    journal.Take();
    // The release now reaches the screen at the same absolute coordinates, since nothing else
    // covers 125,325.
    manager.StylusUp(125, 325);
    manager.StylusMove(15, 20);
    EXPECT_EQ(journal.Take(), "screen:Up@125,325 left:Enter@5,10 left:Move@5,10");
}

TEST_F(RoutingTest, HandlerThatDestroysItsWindowDuringAPressIsSafe) {
    // Removes its victim from the victim's parent and destroys it.
    struct Killer final : UI::Subscriber {
        Window* victim;
        explicit Killer(Window* victim) : victim(victim) {}
        bool invoke(const UI::EventArgs&) override {
            victim->Parent()->RemoveChild(victim, true);
            return true;
        }
    };
    manager.StylusMove(15, 20);
    // This replaces the journal's Leave entry on left.
    left->MouseLeaveEvent.Subscribe(std::make_unique<Killer>(right));
    // Leaving left destroys right, the window being entered.
    EXPECT_FALSE(manager.StylusMove(210, 15));
    EXPECT_EQ(manager.Hovered(), nullptr);
    EXPECT_EQ(screen->FindChildByName(u"right"), nullptr);

    // Losing the focus destroys the window being pressed: the press ends there.
    manager.SetFocus(left);
    // Drops the Killer whose victim is already destroyed, so no later Leave on left can reach it.
    left->MouseLeaveEvent.Subscribe(nullptr);
    left->LostFocusEvent.Subscribe(std::make_unique<Killer>(ok));
    // The press answers false and leaves neither focus nor hover on the destroyed ok.
    EXPECT_FALSE(manager.StylusDown(125, 325));
    EXPECT_EQ(manager.Focus(), nullptr);
    EXPECT_EQ(manager.Hovered(), nullptr);
    EXPECT_EQ(dialog->ChildCount(), 0u);
}

TEST_F(RoutingTest, HandlerMayDestroyTheWindowRaisingTheEvent) {
    // Closes the window whose event it handles; the event (and this subscriber) go with it, so
    // the answer is taken first.
    struct SelfDestruct final : UI::Subscriber {
        Window* self;
        bool answer;
        SelfDestruct(Window* self, bool answer) : self(self), answer(answer) {}
        bool invoke(const UI::EventArgs&) override {
            const bool result = answer;
            self->Parent()->RemoveChild(self, true);
            return result;
        }
    };
    // A press that closes the window pressed.
    left->MouseDownEvent.Subscribe(std::make_unique<SelfDestruct>(left, false));
    // The press answers false, which is the handler's answer, and leaves no focus or hover on the
    // removed window.
    EXPECT_FALSE(manager.StylusDown(15, 20));
    EXPECT_EQ(screen->FindChildByName(u"left"), nullptr);
    EXPECT_EQ(manager.Focus(), nullptr);
    EXPECT_EQ(manager.Hovered(), nullptr);
    EXPECT_TRUE(manager.Redraw());

    // A captured button whose release closes it, with the stylus elsewhere.
    right->SetCaptured(true);
    // With the stylus elsewhere, the captured window still gets the release, and StylusUp returns
    // the handler's answer, true.
    right->MouseUpEvent.Subscribe(std::make_unique<SelfDestruct>(right, true));
    manager.StylusDown(210, 15);
    ASSERT_EQ(manager.CapturedWindow(), right);
    EXPECT_TRUE(manager.StylusUp(400, 600));
    EXPECT_EQ(manager.CapturedWindow(), nullptr);
    EXPECT_EQ(screen->FindChildByName(u"right"), nullptr);

    // Later input reaches what is left.
    journal.Take();
    EXPECT_TRUE(manager.StylusDown(125, 325));
    EXPECT_EQ(journal.Take(), "ok:GotFocus ok:Down@5,5");
}

TEST_F(RoutingTest, LostFocusHandlerThatMovesTheFocusLeavesItOnTheWindowPressed) {
    // The losing window hands the focus to another window once (as a pop-up returning the focus
    // to its owner would); the press that started the change still ends on the pressed window.
    struct Redirect final : UI::Subscriber {
        WindowManager& manager;
        Window* to;
        bool done = false;
        Redirect(WindowManager& manager, Window* to) : manager(manager), to(to) {}
        bool invoke(const UI::EventArgs&) override {
            if (!done) {
                done = true;
                manager.SetFocus(to);
            }
            return true;
        }
    };
    manager.SetFocus(left);
    // This replaces the journal's LostFocus entry on left, so left's loss of focus is not
    // recorded.
    left->LostFocusEvent.Subscribe(std::make_unique<Redirect>(manager, right));
    journal.Take();
    EXPECT_TRUE(manager.StylusDown(125, 325));
    EXPECT_EQ(manager.Focus(), ok);
    // Right briefly gains the focus from the redirect, then the press completes on ok.
    EXPECT_EQ(journal.Take(), "right:GotFocus ok:GotFocus ok:Down@5,5");
    // Keys reach the window that holds the focus.
    EXPECT_TRUE(manager.DispatchKeyDown(13));
    EXPECT_EQ(journal.Take(), "ok:KeyDown");

    // Destroying the window being focused while the focus was moved elsewhere keeps that focus.
    struct RedirectAndDestroy final : UI::Subscriber {
        WindowManager& manager;
        Window* to;
        Window* victim;
        RedirectAndDestroy(WindowManager& manager, Window* to, Window* victim)
            : manager(manager), to(to), victim(victim) {}
        bool invoke(const UI::EventArgs&) override {
            Window* target = to;
            to = nullptr;
            if (target != nullptr) {
                manager.SetFocus(target);
                victim->Parent()->RemoveChild(victim, true);
            }
            return true;
        }
    };
    // Ok must hold the focus so that focusing right makes ok lose it.
    manager.SetFocus(ok);
    ok->LostFocusEvent.Subscribe(std::make_unique<RedirectAndDestroy>(manager, left, right));
    journal.Take();
    // The handler moves the focus to left and destroys right, the window this call was focusing,
    // so the focus stays on left.
    manager.SetFocus(right);
    EXPECT_EQ(manager.Focus(), left);
    EXPECT_EQ(screen->FindChildByName(u"right"), nullptr);
}

TEST_F(RoutingTest, SetRootSwitchesActivationAndDrawsOnlyAfterAChange) {
    EXPECT_TRUE(manager.Redraw()); // the constructor's root switch marked a change
    // A local window, not created with new, that belongs to this test.
    Window other(nullptr, static_cast<StyleElement*>(nullptr));
    other.SetName(u"other");
    journal.Watch(&other);
    manager.SetRoot(&other);
    EXPECT_EQ(journal.Take(), "screen:Deactivated other:Activated");
    // Setting the same root again raises nothing.
    manager.SetRoot(&other);
    EXPECT_EQ(journal.Take(), "");
    // Switching back before other goes out of scope leaves the manager's root on a live window
    // when the fixture is torn down.
    manager.SetRoot(screen);
    journal.Take();
}

TEST(WindowManagerTest, TasksRunNewestFirstAndFinishedOnesAreDeleted) {
    struct Counted final : UI::Task {
        Counted(std::string& log, char id, int steps, bool& deleted)
            : log(log), id(id), left(steps), deleted(deleted) {}
        ~Counted() override { deleted = true; }
        void Step() override {
            log += id;
            --left;
        }
        bool Finished() override { return left <= 0; }
        std::string& log;
        char id;
        int left;
        bool& deleted;
    };
    WindowManager manager(nullptr, nullptr);
    std::string log;
    bool aDeleted = false;
    bool bDeleted = false;
    // Task a needs two steps and task b needs one. B is added last, so it runs first.
    manager.AddTask(std::make_unique<Counted>(log, 'a', 2, aDeleted));
    manager.AddTask(std::make_unique<Counted>(log, 'b', 1, bDeleted));
    EXPECT_TRUE(manager.Busy());
    manager.TickWindows();
    // One tick steps every task once, newest first. B finishes and is deleted within that same
    // tick.
    EXPECT_EQ(log, "ba");
    EXPECT_TRUE(bDeleted);
    EXPECT_FALSE(aDeleted);
    EXPECT_TRUE(manager.Busy());
    manager.TickWindows();
    // A's second step finishes it. With no tasks left, Busy answers false.
    EXPECT_EQ(log, "baa");
    EXPECT_TRUE(aDeleted);
    EXPECT_FALSE(manager.Busy());
}

TEST(WindowManagerTest, TickReachesEveryChildOfTheRootAndDrawNeedsVisibleRoot) {
    struct Counter final : Window {
        using Window::Window;
        int ticks = 0;
        int draws = 0;
        // Both overrides count and then defer to Window, so normal ticking and drawing still
        // happen.
        bool OnTick(const UI::EventArgs& args) override {
            ++ticks;
            return Window::OnTick(args);
        }
        void Draw() override {
            ++draws;
            Window::Draw();
        }
    };
    WindowManager manager(nullptr, nullptr);
    auto* root = new Counter(nullptr, static_cast<StyleElement*>(nullptr));
    auto* hidden = new Counter(root, static_cast<StyleElement*>(nullptr));
    hidden->SetVisible(false);
    manager.SetRoot(root);
    manager.TickWindows();
    manager.DrawWindows();
    EXPECT_EQ(root->ticks, 1);
    // Ticking visits hidden children. Drawing skips them, and a hidden root draws nothing at all.
    EXPECT_EQ(hidden->ticks, 1); // ticked although hidden
    EXPECT_EQ(root->draws, 1);
    EXPECT_EQ(hidden->draws, 0);
    root->SetVisible(false);
    manager.DrawWindows();
    EXPECT_EQ(root->draws, 1);
}

} // namespace
