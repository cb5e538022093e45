/*
 * Exercises the basic controls (fixed button, check button, edit, animation, static image, label)
 * through the ControlScreen fixture. Each test shows a window tree from markup, looks controls up
 * by name, then drives them with taps, stylus moves, key codes and ticks. It checks their state,
 * their Describe() text and, after Draw, single characters of the rendered rows. The order
 * matters: Show before Find, and Draw before Row.
 */
#include "ControlScreen.h"

#include "puzzles/ui/Animation.h"
#include "puzzles/ui/CheckButton.h"
#include "puzzles/ui/Edit.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/SimpleWindow.h"
#include "puzzles/ui/StaticImage.h"

namespace {

using namespace UiTest;

// Adds nothing to ControlScreen; manager, renderer and the Show, Tap, Ticks, Draw and Row helpers
// all come from the fixture.
class BasicControlsTest : public ControlScreen {};

TEST_F(BasicControlsTest, ButtonClicksOnReleaseOverItAndShowsAQuickTapForTwoFrames) {
    Show(R"(<Window className="Window" width="200" height="100">
      <Window className="FixedButton" name="ok" element="button" x="10" y="10" text="OK"/>
    </Window>)");
    auto* ok = Find<UI::FixedButton>(u"ok");
    ASSERT_NE(ok, nullptr);
    // The class defaults were read again after the base keys: the size is the button's.
    EXPECT_EQ(ok->Width(), 115);
    EXPECT_EQ(ok->Height(), 28);
    int clicks = 0;
    ok->MouseUpEvent.Subscribe(std::make_unique<Counter>(clicks));

    // Tap presses and releases at the same point, so the click counts once and the button is no
    // longer held.
    Tap(20, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ok->IsPressed());
    // Pressed and released within one frame: still drawn pressed in the next two frames.
    EXPECT_TRUE(ok->ShowsPressed());
    Ticks(1);
    EXPECT_TRUE(ok->ShowsPressed());
    Draw(200, 100);
    // In the second frame after the tap the pressed look still draws; one tick later it is gone
    // and the normal look returns.
    EXPECT_EQ(Row(20)[20], 'G');
    Ticks(1);
    EXPECT_FALSE(ok->ShowsPressed());
    Draw(200, 100);
    EXPECT_EQ(Row(20)[20], 'R');
    EXPECT_EQ(ok->Describe(), "button \"OK\"");

    // Dragged off: no longer pressed, and the release there is no click.
    manager->StylusDown(20, 20);
    EXPECT_TRUE(ok->IsPressed());
    manager->StylusMove(180, 90);
    EXPECT_FALSE(ok->IsPressed());
    // Back on while still held: pressed again.
    manager->StylusMove(30, 20);
    EXPECT_TRUE(ok->IsPressed());
    manager->StylusMove(180, 90);
    manager->StylusUp(180, 90);
    EXPECT_EQ(clicks, 1);
    // Releasing off the button still ends the stylus capture.
    EXPECT_EQ(manager->CapturedWindow(), nullptr);

    // Disabled: drawn grey and deaf.
    ok->SetEnabled(false);
    Ticks(2);
    Tap(20, 20);
    EXPECT_EQ(clicks, 1);
    Draw(200, 100);
    EXPECT_EQ(Row(20)[20], '-');
    EXPECT_EQ(ok->Describe(), "button \"OK\" disabled");
}

TEST_F(BasicControlsTest, ButtonOutsideTheShownScreenIgnoresPresses) {
    Show(R"(<Window className="Window" width="200" height="100"/>)");
    // A layer that is not part of the screen shown (a dialog of another screen).
    auto* layer = new UI::Window(nullptr, static_cast<StyleElement*>(nullptr));
    layer->SetManager(manager.get());
    layer->SetSize(200, 100);
    auto* other = new UI::FixedButton(layer, String(u"button"));
    int clicks = 0;
    other->MouseUpEvent.Subscribe(std::make_unique<Counter>(clicks));
    manager->PushModal(layer);
    Tap(5, 5);
    EXPECT_FALSE(other->IsPressed());
    // The counter still holds PRESS_TICKS, so the button never entered its quick-tap display.
    EXPECT_EQ(other->TicksSincePress(), UI::ButtonBase::PRESS_TICKS);
    EXPECT_EQ(clicks, 0);
    manager->RemoveModal(layer);
    // Taken off the modal stack before deletion so the manager keeps no pointer to the freed
    // layer.
    delete layer;
}

TEST_F(BasicControlsTest, CheckButtonTogglesAfterEachClickAndDrawsItsCheckElement) {
    Show(R"(<Window className="Window" width="200" height="100">
      <Window className="CheckButton" name="sound" element="button" text="Sound"/>
      <Window className="CheckButton" name="own" element="button" checkElement="panel" y="50"/>
    </Window>)");
    auto* sound = Find<UI::CheckButton>(u"sound");
    ASSERT_NE(sound, nullptr);
    int changes = 0;
    int clicks = 0;
    sound->CheckChangedEvent.Subscribe(std::make_unique<Counter>(changes));
    sound->MouseUpEvent.Subscribe(std::make_unique<Counter>(clicks));
    Tap(5, 5);
    EXPECT_TRUE(sound->IsChecked());
    // Right after the tap the button is both checked and still shown pressed, because the
    // quick-tap look lasts two frames.
    EXPECT_EQ(sound->Describe(), "check \"Sound\" checked pressed");
    // Two ticks let the pressed look lapse, so the drawn colour reflects only the checked state.
    Ticks(2);
    Draw(200, 100);
    EXPECT_EQ(Row(5)[5], 'B');
    // The key "checkElement" replaces the style's check element.
    EXPECT_EQ(Row(55)[5], 'R');
    // Checking the second button switches its panel check element to the checked look.
    Tap(5, 55);
    Ticks(2);
    Draw(200, 100);
    EXPECT_EQ(Row(55)[5], 'Y');

    Tap(5, 5);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(sound->IsChecked());
    // A release off the button neither clicks nor toggles.
    manager->StylusDown(5, 5);
    manager->StylusMove(190, 40);
    manager->StylusUp(190, 40);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(sound->IsChecked());
    // Set from saved options: no event.
    sound->SetChecked(true);
    EXPECT_EQ(changes, 2);
}

TEST_F(BasicControlsTest, EditTypesByKeyCodeAndBlinksItsCaret) {
    Show(R"(<Window className="Window" width="200" height="100">
      <Window className="Edit" name="name" element="panel" x="0" y="0" border="1"/>
    </Window>)");
    auto* edit = Find<UI::Edit>(u"name");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Width(), 115);
    EXPECT_EQ(edit->Border(), 1);
    int keys = 0;
    edit->KeyDownEvent.Subscribe(std::make_unique<Counter>(keys));
    Tap(5, 5);
    ASSERT_EQ(manager->Focus(), edit);
    // 72 and 73 are the codes for H and I, and 8 erases the last character, which leaves the
    // lowercase "h".
    for (int32_t key : {72, 73, 8})
        manager->DispatchKeyDown(key);
    EXPECT_EQ(edit->Text(), String(u"h"));
    // After the five characters before Enter, six backspaces empty the text and 66 types "b". All
    // 16 keys raise KeyDownEvent, whether or not they changed the text.
    for (int32_t key : {48, 57, 32, 189, 190, 13, 8, 8, 8, 8, 8, 8, 66})
        manager->DispatchKeyDown(key);
    EXPECT_EQ(edit->Text(), String(u"b"));
    EXPECT_EQ(keys, 16);

    edit->SetReadOnly(true);
    manager->DispatchKeyDown(67);
    EXPECT_EQ(edit->Text(), String(u"b"));
    // Read-only drops the character but still raises KeyDownEvent, so the count goes from 16 to
    // 17.
    EXPECT_EQ(keys, 17);
    EXPECT_EQ(edit->Describe(), "edit \"b\" read-only");

    // The caret shows in ticks 1 to 4 of every 11.
    std::string blink;
    for (int i = 0; i < 22; ++i) {
        Ticks(1);
        blink += edit->CaretVisible() ? '1' : '0';
    }
    // The period is 11 ticks: four visible and then seven hidden, repeated twice over 22 ticks.
    EXPECT_EQ(blink, "1111000000011110000000");

    edit->SetPasswordMode(true);
    // Password mode masks each character, so the one-letter text shows as a single star.
    EXPECT_EQ(edit->ShownText(), String(u"*"));
}

TEST_F(BasicControlsTest, AnimationCutsItsStripIntoFramesAndAdvancesEvenWhenDisabled) {
    renderer.AddImage(Solid(40, 100, BLUE), u"strip");
    Show(R"(<Window className="Window" width="200" height="200">
      <Window className="Animation" name="spin" src="strip" tickHeight="20" apt="3"/>
      <Window className="Animation" name="zero" src="strip" tickHeight="0"/>
      <Window className="Animation" name="tall" src="strip" tickHeight="101"/>
      <Window className="Animation" name="none" src="nothing" tickHeight="20"/>
    </Window>)");
    auto* spin = Find<UI::Animation>(u"spin");
    ASSERT_NE(spin, nullptr);
    // The 100-pixel strip cut into 20-pixel frames gives 100 / 20 = 5 frames, and the control
    // takes one frame's size.
    EXPECT_EQ(spin->FrameCount(), 5);
    EXPECT_EQ(spin->Width(), 40);
    EXPECT_EQ(spin->Height(), 20);
    spin->SetEnabled(false);
    std::string frames;
    for (int i = 0; i < 16; ++i) {
        Ticks(1);
        frames += std::to_string(spin->CurrentFrame());
    }
    // With apt 3, the frame after t ticks is (t / 3) mod 5. At t = 1, 2 that is 0, at t = 3 it is
    // 1, and at t = 15 it wraps back to 0. Being disabled does not stop it.
    EXPECT_EQ(frames, "0011122233344400");
    for (const char16_t* name : {u"zero", u"tall", u"none"}) {
        auto* idle = Find<UI::Animation>(name);
        ASSERT_NE(idle, nullptr);
        // A zero frame height, a frame taller than the strip, or a missing image gives no frames.
        // The size stays at the 100 × 100 default and the frame stays 0.
        EXPECT_EQ(idle->FrameCount(), 0);
        EXPECT_EQ(idle->Width(), 100);
        EXPECT_EQ(idle->Height(), 100);
        Ticks(2);
        EXPECT_EQ(idle->CurrentFrame(), 0);
    }
}

TEST_F(BasicControlsTest, StaticImageTakesItsPictureSizeAndDrawsIt) {
    renderer.AddImage(Solid(3, 2, GREEN), u"pic");
    Show(R"(<Window className="Window" width="20" height="10">
      <Window className="StaticImage" name="pic" src="pic" x="1" y="1"/>
      <Window className="StaticImage" name="gone" src="nope" x="10"/>
    </Window>)");
    auto* pic = Find<UI::StaticImage>(u"pic");
    ASSERT_NE(pic, nullptr);
    // The control takes the 3 × 2 size of its picture.
    EXPECT_EQ(pic->Width(), 3);
    EXPECT_EQ(pic->Height(), 2);
    auto* gone = Find<UI::StaticImage>(u"gone");
    ASSERT_NE(gone, nullptr);
    // A missing picture leaves the default width and is reported in Describe.
    EXPECT_EQ(gone->Width(), 100);
    EXPECT_EQ(gone->Describe(), "image \"nope\" missing");
    Draw(8, 4);
    EXPECT_EQ(Row(0), "........");
    // The picture starts at (1, 1), one pixel in from the top-left corner.
    EXPECT_EQ(Row(1), ".GGG....");
    EXPECT_EQ(Row(2), ".GGG....");
    // Only the top-left source pixel is drawn, so the second row comes out empty.
    pic->SetSourceRect(Graphics::Rect{0, 0, 1, 1});
    Draw(8, 4);
    EXPECT_EQ(Row(1), ".G......");
    EXPECT_EQ(Row(2), "........");
}

TEST_F(BasicControlsTest, LabelDrawsOneLinePerLineBreak) {
    Show(R"(<Window className="Window" width="20" height="20">
      <Window className="Label" name="help" font="glyph" width="10" height="12"/>
      <Window className="SimpleWindow" name="panel" element="panel" x="12" width="2" height="2"/>
    </Window>)");
    auto* help = Find<UI::Label>(u"help");
    ASSERT_NE(help, nullptr);
    // "\n" and "\r\n" each end a line, so the text holds three lines of A with an empty line
    // before the last.
    help->SetText(u"A\nA\r\n\nA");
    // Describe escapes the line-break characters instead of printing them.
    EXPECT_EQ(help->Describe(), "label \"A\\nA\\r\\n\\nA\"");
    Draw(16, 12);
    // Glyphs are 2 pixels high and lines 3 apart; the label's clip starts one pixel in, and an
    // empty line leaves its gap.
    const std::vector<std::string> expected = {
        "............YY..", ".WWW........YY..", "................", ".WWW............",
        ".WWW............", "................", "................", "................",
        "................", ".WWW............", ".WWW............", "................"};
    // The row index goes into each failure message so a mismatch names its row.
    for (int32_t y = 0; y < 12; ++y)
        EXPECT_EQ(Row(y), expected[static_cast<size_t>(y)]) << "row " << y;
}

} // namespace
