/*
 * Checks the window tree on its own, without input routing: child order with always-on-top
 * windows, raising, removal and re-parenting, hit testing, name lookup, position clamping,
 * subscription, enabling, clipped visible rectangles and named notifications. Make builds a child
 * under a parent. Order lists a parent's children by name in array order, index 0 first, so each
 * expected string reads from the bottom of the stacking order to the top. Probe is bound to a
 * member function and counts its calls with a settable answer. Tracked is a Subscriber subclass
 * that also reports its own deletion.
 */
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using UI::Window;

namespace {

// A plain window under parent with a name and a rectangle.
Window* Make(Window* parent, const char16_t* name, int32_t x = 0, int32_t y = 0, int32_t w = 0,
             int32_t h = 0) {
    // Passing the parent to the constructor places the window among that parent's children.
    auto* window = new Window(parent, static_cast<StyleElement*>(nullptr));
    window->SetName(name);
    window->SetRect(x, y, w, h);
    return window;
}

// Children are separated by single spaces, and a parent without children gives "".
std::string Order(const Window& parent) {
    std::string names;
    for (uint32_t i = 0; i < parent.ChildCount(); ++i) {
        if (!names.empty())
            names += ' ';
        names += parent.ChildAt(i)->Name().ToUtf8();
    }
    return names;
}

// Counts its calls and records its own destruction, so a test can see which subscriber ran and
// which one was deleted.
struct Probe {
    int calls = 0;
    // The value the handler returns; tests change it to see the event's result follow it.
    bool answer = true;
    bool Handle(const UI::EventArgs&) {
        ++calls;
        return answer;
    }
};

class Tracked final : public UI::Subscriber {
public:
    Tracked(int& calls, bool& deleted) : calls(calls), deleted(deleted) {}
    ~Tracked() override { deleted = true; }
    bool invoke(const UI::EventArgs&) override {
        ++calls;
        // Always declines, so a test can tell its result apart from a Probe that answers true.
        return false;
    }

private:
    int& calls;
    bool& deleted;
};

TEST(WindowTest, AddChildKeepsAlwaysOnTopChildrenAbove) {
    Window root(nullptr, static_cast<StyleElement*>(nullptr));
    Make(&root, u"a");
    Window* top1 = new Window(nullptr, static_cast<StyleElement*>(nullptr));
    top1->SetName(u"t1");
    top1->SetAlwaysOnTop(true);
    root.AddChild(top1);
    Window* top2 = new Window(nullptr, static_cast<StyleElement*>(nullptr));
    top2->SetName(u"t2");
    top2->SetAlwaysOnTop(true);
    root.AddChild(top2);
    // Added after t1 and t2, b still lands below them, so always-on-top windows stay at the end of
    // the array.
    Make(&root, u"b");
    EXPECT_EQ(Order(root), "a b t1 t2");
    Window* top3 = new Window(nullptr, static_cast<StyleElement*>(nullptr));
    top3->SetName(u"t3");
    top3->SetAlwaysOnTop(true);
    root.AddChild(top3);
    EXPECT_EQ(Order(root), "a b t1 t2 t3");
    for (uint32_t i = 0; i < root.ChildCount(); ++i)
        EXPECT_EQ(root.ChildAt(i)->Parent(), &root);
}

TEST(WindowTest, BringToFrontStaysBelowAlwaysOnTopAndRaisesAncestors) {
    Window root(nullptr, static_cast<StyleElement*>(nullptr));
    Window* group = Make(&root, u"g");
    Make(&root, u"other");
    Window* a = Make(group, u"a");
    Make(group, u"b");
    Make(group, u"c");
    Window* top = new Window(nullptr, static_cast<StyleElement*>(nullptr));
    top->SetName(u"top");
    top->SetAlwaysOnTop(true);
    group->AddChild(top);

    // A is raised only to just below the always-on-top child, and its parent g is raised above its
    // own sibling.
    a->BringToFront();
    EXPECT_EQ(Order(*group), "b c a top");
    EXPECT_EQ(Order(root), "other g");

    top->BringToFront();
    // Raising a window that is already topmost leaves the order as it is.
    EXPECT_EQ(Order(*group), "b c a top");
}

TEST(WindowTest, BringToFrontOfNonOverlappedWindowChangesNothing) {
    Window root(nullptr, static_cast<StyleElement*>(nullptr));
    Window* group = Make(&root, u"g");
    Make(&root, u"other");
    Window* a = Make(group, u"a");
    Make(group, u"b");
    a->SetOverlapped(false);
    // A window that is not overlapped moves neither itself nor its ancestors.
    a->BringToFront();
    EXPECT_EQ(Order(*group), "a b");
    EXPECT_EQ(Order(root), "g other");
}

TEST(WindowTest, RemoveChildAtIgnoresBadIndicesAndDetachKeepsParent) {
    Window root(nullptr, static_cast<StyleElement*>(nullptr));
    Make(&root, u"a");
    Window* b = Make(&root, u"b");
    // Neither index is treated as valid here, and the children stay unchanged.
    root.RemoveChildAt(0, true);
    root.RemoveChildAt(3, true);
    EXPECT_EQ(Order(root), "a b");
    // Detaching without destroying leaves b out of the array but still pointing at root.
    root.RemoveChild(b, false);
    EXPECT_EQ(Order(root), "a");
    EXPECT_EQ(b->Parent(), &root);
    // Owned deletes b if the test stops early. The following RemoveChild must therefore not
    // destroy b, since b is no longer a child.
    std::unique_ptr<Window> owned(b);
    root.RemoveChild(b, true); // not a child any more: nothing
    EXPECT_EQ(Order(root), "a");
    // Re-parenting puts b back, and release hands ownership back to the tree.
    owned->SetParent(&root);
    owned.release();
    EXPECT_EQ(Order(root), "a b");
}

TEST(WindowTest, RemovedWindowOutlivingItsParentCanJoinAnother) {
    // A window removed without being destroyed keeps its parent pointer; that parent is deleted
    // before the window is added elsewhere.
    auto* first = new Window(nullptr, static_cast<StyleElement*>(nullptr));
    Window* child = Make(first, u"c");
    first->RemoveChild(child, false);
    // Child still points at first, which no longer exists. Adding it to second must not rely on
    // that pointer.
    delete first;
    Window second(nullptr, static_cast<StyleElement*>(nullptr));
    second.AddChild(child);
    EXPECT_EQ(child->Parent(), &second);
    EXPECT_EQ(Order(second), "c");

    // The same through SetParent.
    auto* third = new Window(nullptr, static_cast<StyleElement*>(nullptr));
    child->SetParent(third);
    EXPECT_EQ(Order(second), "");
    // Detaches child without destroying it before third is deleted.
    third->RemoveAllChildren(false);
    delete third;
    child->SetParent(&second);
    EXPECT_EQ(Order(second), "c");

    // A window still held elsewhere leaves that array when added here.
    Window* other = Make(&second, u"o");
    Window fourth(nullptr, static_cast<StyleElement*>(nullptr));
    // Adding a window to another parent removes it from its current parent's children.
    fourth.AddChild(other);
    EXPECT_EQ(Order(second), "c");
    EXPECT_EQ(Order(fourth), "o");
}

TEST(WindowTest, FindWindowAtBoundsAndZeroSizedWindows) {
    struct Case {
        int32_t w, h, px, py;
        const char* found;
    };
    const Case cases[] = {
        {0, 0, 105, 105, "child"},  // a window without extent does not bound the search
        {10, 10, 105, 105, "none"}, // the same window with an extent does
        {0, 0, 50, 50, "holder"},   // no child there: the holder itself
    };
    for (const Case& c : cases) {
        Window holder(nullptr, static_cast<StyleElement*>(nullptr));
        holder.SetName(u"holder");
        // Holder sits at 0,0 with the case's size. The child covers 100..110 on both axes.
        holder.SetSize(c.w, c.h);
        Make(&holder, u"child", 100, 100, 10, 10);
        Window* hit = holder.FindWindowAt(c.px, c.py);
        EXPECT_EQ(hit != nullptr ? hit->Name().ToUtf8() : "none", c.found) << c.w << " " << c.px;
    }
    // The far corner belongs to the window, one pixel beyond does not.
    Window box(nullptr, static_cast<StyleElement*>(nullptr));
    box.SetSize(20, 10);
    // Both edges are inclusive: a width of 20 covers x from 0 to 20, which is 21 columns.
    EXPECT_EQ(box.FindWindowAt(20, 10), &box);
    EXPECT_EQ(box.FindWindowAt(21, 10), nullptr);
    EXPECT_EQ(box.FindWindowAt(-1, 0), nullptr);
}

TEST(WindowTest, FindWindowAtPrefersTopmostVisibleAndHonoursGhost) {
    Window root(nullptr, static_cast<StyleElement*>(nullptr));
    root.SetSize(100, 100);
    Make(&root, u"low", 0, 0, 50, 50);
    Window* high = Make(&root, u"high", 0, 0, 50, 50);
    Window* inner = Make(high, u"inner", 10, 10, 5, 5);
    // High was added later, so it lies above low, and its child inner covers 10..15, which
    // contains 12,12.
    EXPECT_EQ(root.FindWindowAt(12, 12), inner);
    high->SetGhost(true);
    // A ghost hides its whole subtree from hit testing, so the search continues to low beneath it.
    EXPECT_EQ(root.FindWindowAt(12, 12)->Name().ToUtf8(), "low");
    high->SetCanActivate(true);
    EXPECT_EQ(root.FindWindowAt(12, 12), inner);
    high->SetGhost(false);
    high->SetVisible(false);
    EXPECT_EQ(root.FindWindowAt(12, 12)->Name().ToUtf8(), "low");
}

TEST(WindowTest, FindChildByNameIsDepthFirstAndIgnoresVisibility) {
    Window root(nullptr, static_cast<StyleElement*>(nullptr));
    Window* a = Make(&root, u"a");
    Window* deep = Make(a, u"x");
    Make(&root, u"x");
    a->SetVisible(false);
    // The search goes depth first, so a's hidden child x is found before root's second child of
    // the same name. Matching is case sensitive.
    EXPECT_EQ(root.FindChildByName(u"x"), deep);
    EXPECT_EQ(root.FindChildByName(u"X"), nullptr);
    EXPECT_EQ(root.FindChildByName(u"a"), a);
}

TEST(WindowTest, SetPositionClampsAndRaisesMoved) {
    Window w(nullptr, static_cast<StyleElement*>(nullptr));
    int calls = 0;
    bool deleted = false;
    w.MovedEvent.Subscribe(std::make_unique<Tracked>(calls, deleted));
    // Coordinates are clamped to the range -65535..65535, and the single call shows Moved was
    // raised once for both axes.
    w.SetPosition(70000, -70000);
    EXPECT_EQ(w.X(), 65535);
    EXPECT_EQ(w.Y(), -65535);
    EXPECT_EQ(calls, 1);
    // Setting a bound moves the window at once: 65535 becomes 100, and below, -65535 becomes 5.
    w.SetMaxX(100);
    EXPECT_EQ(w.X(), 100);
    w.SetMinY(5);
    EXPECT_EQ(w.Y(), 5);
    // 100-300 gives -200 because no minimum x exists yet, while 5+3 gives 8.
    w.MoveBy(-300, 3);
    EXPECT_EQ(w.X(), -200);
    EXPECT_EQ(w.Y(), 8);
    // Crossed bounds: the minimum is applied last and wins.
    w.SetMinX(50);
    w.SetMaxX(10);
    // 30 is clamped to the maximum of 10, then raised to the minimum of 50.
    w.MoveTo(30, 8);
    EXPECT_EQ(w.X(), 50);
}

TEST(WindowTest, SubscribingAgainDeletesThePreviousSubscriber) {
    Window w(nullptr, static_cast<StyleElement*>(nullptr));
    int firstCalls = 0;
    bool firstDeleted = false;
    w.MouseUpEvent.Subscribe(std::make_unique<Tracked>(firstCalls, firstDeleted));
    Probe probe;
    w.MouseUpEvent.Subscribe(UI::Bind(&Probe::Handle, &probe));
    // A second subscription deletes the first subscriber, so that subscriber never runs.
    EXPECT_TRUE(firstDeleted);
    probe.answer = false;
    // Raising the event returns the subscriber's answer.
    EXPECT_FALSE(w.OnMouseUp(UI::MouseEventArgs(&w, 0, 0, 0)));
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(probe.calls, 1);
    // No subscriber: raising answers true.
    EXPECT_TRUE(w.OnMouseMove(UI::MouseEventArgs(&w, 0, 0, 0)));
}

TEST(WindowTest, HandlerMayReplaceItsOwnSubscriber) {
    struct Replacer final : UI::Subscriber {
        Window* window;
        Probe* next;
        explicit Replacer(Window* window, Probe* next) : window(window), next(next) {}
        bool invoke(const UI::EventArgs&) override {
            // Replacing the running subscriber must leave it alive until its invoke returns, as
            // the return statement below relies on.
            window->MouseDownEvent.Subscribe(UI::Bind(&Probe::Handle, next));
            // Still running after being replaced: the members are still there.
            return window != nullptr && next != nullptr;
        }
    };
    Window w(nullptr, static_cast<StyleElement*>(nullptr));
    Probe probe;
    w.MouseDownEvent.Subscribe(std::make_unique<Replacer>(&w, &probe));
    EXPECT_TRUE(w.MouseDownEvent.Fire(UI::MouseEventArgs(&w, 0, 0, 1)));
    // The first Fire does not reach the replacement installed during it.
    EXPECT_EQ(probe.calls, 0);
    EXPECT_TRUE(w.MouseDownEvent.Fire(UI::MouseEventArgs(&w, 0, 0, 1)));
    EXPECT_EQ(probe.calls, 1);
}

TEST(WindowTest, DisabledAncestorSilencesEvents) {
    Window root(nullptr, static_cast<StyleElement*>(nullptr));
    Window* child = Make(&root, u"c");
    Probe probe;
    child->KeyDownEvent.Subscribe(UI::Bind(&Probe::Handle, &probe));
    root.SetEnabled(false);
    // A disabled ancestor makes the event answer false without calling the subscriber.
    EXPECT_FALSE(child->OnKeyDown(UI::KeyboardEventArgs(child, 13)));
    EXPECT_EQ(probe.calls, 0);
    root.SetEnabled(true);
    EXPECT_TRUE(child->OnKeyDown(UI::KeyboardEventArgs(child, 13)));
    EXPECT_EQ(probe.calls, 1);
}

TEST(WindowTest, VisibleRectFollowsClippingAncestors) {
    Window root(nullptr, static_cast<StyleElement*>(nullptr));
    root.MoveTo(10, 20);
    Window* panel = Make(&root, u"p", 5, 5, 50, 40);
    Window* child = Make(panel, u"c", 40, 30, 30, 30);
    // Without a clipping ancestor there is no visible rectangle. The cases below give one once the
    // window itself or an ancestor clips its children.
    EXPECT_FALSE(child->GetVisibleRect().has_value());
    panel->SetClipChildren(true);
    ASSERT_TRUE(child->GetVisibleRect().has_value());
    // The panel lies at 10+5, 20+5 and covers 15..65 by 25..65. The child lies at 55,55 and covers
    // 55..85, and clipping to the panel leaves 55..65 on both axes, which is 10 by 10.
    EXPECT_EQ(*child->GetVisibleRect(), (Graphics::Rect{55, 55, 10, 10}));
    EXPECT_EQ(*panel->GetVisibleRect(), (Graphics::Rect{15, 25, 50, 40}));
    EXPECT_FALSE(root.GetVisibleRect().has_value());
    EXPECT_EQ(child->AbsoluteX(), 55);
}

TEST(WindowTest, NotifyNamedReachesEveryNamedDescendant) {
    struct Counting : Window {
        using Window::Window;
        int notes = 0;
        void OnNotify(int32_t a, int32_t b) override { notes += a + b; }
    };
    Window root(nullptr, static_cast<StyleElement*>(nullptr));
    auto* first = new Counting(&root, static_cast<StyleElement*>(nullptr));
    first->SetName(u"n");
    auto* nested = new Counting(first, static_cast<StyleElement*>(nullptr));
    nested->SetName(u"n");
    auto* other = new Counting(&root, static_cast<StyleElement*>(nullptr));
    other->SetName(u"m");
    // Every window named n receives the call, including one nested under another match, and each
    // adds 2+3.
    root.NotifyNamed(u"n", 2, 3);
    EXPECT_EQ(first->notes, 5);
    EXPECT_EQ(nested->notes, 5);
    EXPECT_EQ(other->notes, 0);
}

} // namespace
