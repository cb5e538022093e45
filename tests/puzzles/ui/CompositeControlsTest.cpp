#include "ControlScreen.h"

#include "platform/Png.h"
#include "puzzles/ui/ComboBox.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/ImageList.h"
#include "puzzles/ui/Keyboard.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/ListBox.h"
#include "puzzles/ui/ListView.h"
#include "puzzles/ui/ObjectGrid.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/SimpleWindow.h"
#include "puzzles/ui/Slider.h"
#include "puzzles/ui/Spin.h"
#include "puzzles/ui/SpinEdit.h"
#include "puzzles/ui/TextBox.h"
#include "puzzles/ui/Thumb.h"

#include <fstream>
#include <sstream>

namespace {

using namespace UiTest;

class CompositeControlsTest : public ControlScreen {};

TEST_F(CompositeControlsTest, ScrollerThumbRangeArrowsAndDrag) {
    Show(R"(<Window className="Window" width="100" height="200">
      <Window className="Scroller" name="bar" x="10" y="20"/>
    </Window>)");
    auto* bar = Find<UI::Scroller>(u"bar");
    ASSERT_NE(bar, nullptr);
    UI::Thumb* thumb = bar->GetThumb();
    EXPECT_EQ(thumb->MinY(), 14);
    EXPECT_EQ(thumb->MaxY(), 76);
    EXPECT_EQ(thumb->Y(), 14);
    EXPECT_EQ(bar->GetFraction(), 0.0f);
    int changes = 0;
    int downs = 0;
    bar->PositionChangedEvent.Subscribe(std::make_unique<Counter>(changes));
    bar->ScrollDownEvent.Subscribe(std::make_unique<Counter>(downs));

    // The down arrow sits at (3, 87) inside the scroller; held for three ticks: 2 + 1 + 1 + 1.
    manager->StylusDown(10 + 5, 20 + 90);
    EXPECT_EQ(thumb->Y(), 16);
    Ticks(3);
    EXPECT_EQ(thumb->Y(), 19);
    EXPECT_EQ(downs, 4);
    EXPECT_GE(changes, 4);
    manager->StylusUp(10 + 5, 20 + 90);
    Ticks(2);
    EXPECT_EQ(thumb->Y(), 19);

    // Dragged far below: clamped at the bottom, fraction 1; dragged back to the top.
    manager->StylusDown(10 + 5, 20 + 21);
    EXPECT_TRUE(thumb->IsDragging());
    manager->StylusMove(10 + 5, 500);
    EXPECT_EQ(thumb->Y(), 76);
    EXPECT_EQ(bar->GetFraction(), 1.0f);
    EXPECT_EQ(bar->Describe(), "scroller 1.00");
    manager->StylusMove(10 + 5, -500);
    manager->StylusUp(10 + 5, -500);
    EXPECT_EQ(thumb->Y(), 14);
    EXPECT_FALSE(thumb->IsDragging());
    EXPECT_EQ(manager->CapturedWindow(), nullptr);

    bar->SetPositionForIndex(4, 3);
    EXPECT_EQ(bar->IndexAtPosition(4), 3);
    EXPECT_EQ(bar->IndexAtPosition(0), 0);
    bar->SetPositionForIndex(0, 1);
}

// A help page: a tall label in a clip window, moved by the scroller's position.
class HelpPage final : public UI::Subscriber {
public:
    HelpPage(UI::Scroller* bar, UI::Window* clip, UI::Window* text)
        : bar(bar), clip(clip), text(text) {}
    bool invoke(const UI::EventArgs&) override {
        const float range = static_cast<float>(text->Height() - clip->Height());
        text->MoveTo(0, -static_cast<int32_t>(bar->GetFraction() * range));
        return true;
    }

private:
    UI::Scroller* bar;
    UI::Window* clip;
    UI::Window* text;
};

TEST_F(CompositeControlsTest, ScrollerMovesATallLabelToItsLastLineAndBack) {
    Show(R"(<Window className="Window" width="60" height="40">
      <Window className="Window" name="clip" width="20" height="10" clipChildren="1">
        <Window className="Label" name="text" font="glyph" width="20" height="31"/>
      </Window>
      <Window className="Scroller" name="bar" x="30" height="40" scrollerThumbDeltaYU="0" scrollerThumbDeltaYD="0"/>
    </Window>)");
    auto* bar = Find<UI::Scroller>(u"bar");
    auto* text = Find<UI::Label>(u"text");
    UI::Window* clip = manager->Root()->FindChildByName(u"clip");
    ASSERT_TRUE(bar != nullptr && text != nullptr && clip != nullptr);
    // Ten lines, three pixels apart; the last is the only one with two glyphs.
    text->SetText(u"A\nA\nA\nA\nA\nA\nA\nA\nA\nAAA");
    bar->PositionChangedEvent.Subscribe(std::make_unique<HelpPage>(bar, clip, text));
    auto shows = [this](const char* expected) {
        Draw(24, 12);
        std::string rows;
        for (int32_t y = 0; y < 10; ++y)
            rows += Row(y).substr(0, 20) + "\n";
        return rows.find(expected) != std::string::npos;
    };
    // At the top the first lines show, not the wide last one.
    EXPECT_TRUE(shows(".WWW...."));
    EXPECT_FALSE(shows("WWWWWWWW"));
    // Drag the thumb (at the top of its 0..30 range) all the way down.
    manager->StylusDown(30 + 5, 2);
    manager->StylusMove(30 + 5, 100);
    manager->StylusUp(30 + 5, 100);
    EXPECT_EQ(bar->GetFraction(), 1.0f);
    EXPECT_EQ(text->Y(), -21);
    EXPECT_TRUE(shows("WWWWWWWW"));
    // And back to the first line.
    manager->StylusDown(30 + 5, 32);
    manager->StylusMove(30 + 5, -100);
    manager->StylusUp(30 + 5, -100);
    EXPECT_EQ(text->Y(), 0);
    EXPECT_FALSE(shows("WWWWWWWW"));
}

TEST_F(CompositeControlsTest, ListViewColumnsScrollerAndSelection) {
    Show(R"(<Window className="Window" width="400" height="200">
      <Window className="ListView" name="list" width="300" height="100"/>
    </Window>)");
    auto* list = Find<UI::ListView>(u"list");
    ASSERT_NE(list, nullptr);
    list->SetColumnCount(3);
    list->SetColumnWidths({40, -1, 120});
    EXPECT_EQ(list->ColumnWidths(), (std::vector<int32_t>{40, 140, 120}));
    list->SetSize(100, 100);
    EXPECT_EQ(list->ColumnWidths(), (std::vector<int32_t>{33, 33, 33}));

    for (int i = 0; i < 5; ++i)
        list->SetCell(list->AddRow(), 0, String::FromInt(i));
    list->UpdateScroll();
    EXPECT_EQ(list->VisibleRows(), 5);
    EXPECT_FALSE(list->GetScroller()->IsVisible());
    list->SetCell(9, 0, u"nowhere");
    EXPECT_TRUE(list->GetCell(9, 0).IsEmpty());

    int changes = 0;
    list->SelectionChangedEvent.Subscribe(std::make_unique<Counter>(changes));
    // The header band (row 0 and the gap below it) selects nothing.
    Tap(10, 19);
    EXPECT_EQ(list->Selected(), -1);
    EXPECT_EQ(changes, 0);
    Tap(10, 40);
    EXPECT_EQ(list->Selected(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->Describe(),
              "list rows=5 selected=2: \"0\"|\"\"|\"\"; \"1\"|\"\"|\"\"; \"2\"|\"\"|\"\"; "
              "\"3\"|\"\"|\"\"; \"4\"|\"\"|\"\"");

    // One more row than fits: the scroller appears and narrows the list base.
    list->AddRow();
    list->UpdateScroll();
    EXPECT_TRUE(list->GetScroller()->IsVisible());
    EXPECT_EQ(list->ListBase().width, 100 - 21 - 1);
}

TEST_F(CompositeControlsTest, AHundredThousandRowsScrollAndDrawOnlyWhatShows) {
    Show(R"(<Window className="Window" width="200" height="100">
      <Window className="ListView" name="list" width="200" height="100" listviewFont="glyph" head="0"/>
    </Window>)");
    auto* list = Find<UI::ListView>(u"list");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 100000; ++i)
        list->SetCell(list->AddRow(), 0, u"A");
    list->UpdateScroll();
    // Dragged to the bottom: the last rows show.
    UI::Thumb* thumb = list->GetScroller()->GetThumb();
    manager->StylusDown(thumb->AbsoluteX() + 2, thumb->AbsoluteY() + 2);
    manager->StylusMove(thumb->AbsoluteX() + 2, 10000);
    manager->StylusUp(thumb->AbsoluteX() + 2, 10000);
    EXPECT_EQ(list->ScrollOffset(), 18 * (100000 - 5));
    Draw(200, 100);
    Tap(10, 95);
    EXPECT_EQ(list->Selected(), 99999);
}

// A figure window of the chooser, as the Pentomino screen makes them.
class Figure final : public UI::Window, public UI::GridElement {
public:
    Figure(UI::Window* parent, int32_t number)
        : UI::Window(parent, static_cast<StyleElement*>(nullptr)), number(number) {}
    [[nodiscard]] int32_t FigureNumber() const override { return number; }
    void SetFigureNumber(int32_t value) override { number = value; }
    void SetSelectedFlag(bool value) override { selected = value; }
    int32_t number;
    bool selected = false;
};

TEST_F(CompositeControlsTest, ObjectGridPagesAndSelects) {
    UI::MyWndFactory factory;
    compiled.clear();
    std::unique_ptr<UI::Window> root = UI::LoadLayout(
        R"(<Window className="Window" width="200" height="100">
          <Window className="ObjectGrid" name="grid" width="200" height="100" countElemX="2" countElemY="1">
            <Window className="FixedButton" name="buttonPrev" element="button" width="20" height="20"/>
            <Window className="FixedButton" name="buttonNext" element="button" x="100" width="20" height="20"/>
          </Window></Window>)",
        manager.get(), &factory, compiled);
    ASSERT_NE(root, nullptr);
    manager->SetRoot(root.release());
    auto* grid = Find<UI::ObjectGrid>(u"grid");
    ASSERT_NE(grid, nullptr);
    grid->SetObjectCount(12);
    auto* first = new Figure(grid, 0);
    first->SetRect(0, 40, 40, 40);
    auto* second = new Figure(grid, 1);
    second->SetRect(50, 40, 40, 40);
    // Presses raise the pressed windows above their siblings, so the grid's children change
    // order with every tap; the grid finds its page buttons and elements by role.
    Tap(60, 60);
    EXPECT_TRUE(second->selected);
    EXPECT_EQ(grid->Selected(), second);
    // First page: back changes nothing but the selection.
    Tap(5, 5);
    EXPECT_FALSE(second->selected);
    EXPECT_EQ(grid->Selected(), nullptr);
    EXPECT_EQ(first->number, 0);
    Tap(105, 5);
    Tap(105, 5);
    EXPECT_EQ(first->number, 8);
    EXPECT_EQ(second->number, 9);
    // 8 >= 12 - 5: the last page stays.
    Tap(20, 60);
    Tap(105, 5);
    EXPECT_FALSE(first->selected);
    EXPECT_EQ(first->number, 8);
    Tap(5, 5);
    EXPECT_EQ(first->number, 4);
    EXPECT_EQ(grid->Describe(), "grid first=4 selected=-1");
    // Back to the first page past raised figures and buttons; the first page stays first.
    Tap(60, 60);
    Tap(5, 5);
    Tap(5, 5);
    Tap(5, 5);
    EXPECT_EQ(first->number, 0);
    EXPECT_EQ(second->number, 1);
    Tap(20, 60);
    EXPECT_EQ(grid->Describe(), "grid first=0 selected=0");
}

TEST_F(CompositeControlsTest, SmallerControlsDoWhatTheirNamesSay) {
    Show(R"(<Window className="Window" width="400" height="200">
      <Window className="SpinEdit" name="number" x="0" y="0"/>
      <Window className="Slider" name="slider" x="0" y="40" width="104" sliderDeltaX="2"/>
      <Window className="Keyboard" name="keys" x="0" y="70"/>
      <Window className="ComboBox" name="combo" x="250" y="0" comboboxButtonHeight="16"/>
      <Window className="ImageList" name="images" x="250" y="110" width="100" height="40" imageListImage="strip" imageListImageH="10" imageListFixedDX="5"/>
    </Window>)");
    // SpinEdit: the spin's up arrow steps the number shown in the edit.
    auto* number = Find<UI::SpinEdit>(u"number");
    ASSERT_NE(number, nullptr);
    UI::Window* up = number->GetSpin()->UpButton();
    Tap(up->AbsoluteX() + 1, up->AbsoluteY() + 1);
    Tap(up->AbsoluteX() + 1, up->AbsoluteY() + 1);
    EXPECT_EQ(number->Value(), 2);
    EXPECT_EQ(number->Describe(), "spinedit 2");

    auto* slider = Find<UI::Slider>(u"slider");
    ASSERT_NE(slider, nullptr);
    Tap(52, 45);
    EXPECT_EQ(slider->Value(), 50);
    manager->DispatchKeyDown(UI::Slider::KEY_RIGHT);
    EXPECT_EQ(slider->Value(), 60);
    EXPECT_EQ(slider->Progress()->Width(), 60);

    // Keyboard: "h" is row 2, column 5; a release elsewhere types nothing.
    auto* keys = Find<UI::Keyboard>(u"keys");
    ASSERT_NE(keys, nullptr);
    int typed = 0;
    keys->KeyDownEvent.Subscribe(std::make_unique<Counter>(typed));
    EXPECT_EQ(UI::Keyboard::KeyCode(keys->KeyAt(5 * 19 + 3, 2 * 17 + 3)), 'H');
    Tap(5 * 19 + 3, 70 + 2 * 17 + 3);
    EXPECT_EQ(typed, 1);
    manager->StylusDown(3, 73);
    manager->StylusMove(200, 73);
    manager->StylusUp(200, 73);
    EXPECT_EQ(typed, 1);

    // ComboBox: the arrow opens the list, a tap on an item chooses it and closes it.
    auto* combo = Find<UI::ComboBox>(u"combo");
    ASSERT_NE(combo, nullptr);
    combo->GetList()->AddItem(u"one");
    combo->GetList()->AddItem(u"two");
    UI::Window* arrow = combo->GetButton();
    Tap(arrow->AbsoluteX() + 2, arrow->AbsoluteY() + 2);
    EXPECT_TRUE(combo->IsOpen());
    UI::Window* items = combo->GetList();
    Tap(items->AbsoluteX() + 5, items->AbsoluteY() + 1 + 18 + 5);
    EXPECT_EQ(combo->Describe(), "combo \"two\" closed");

    // ImageList: a 10 x 30 strip is three pictures of 10 x 10, 15 pixels apart.
    renderer.AddImage(Solid(10, 30, BLUE), u"strip");
    auto* images = Find<UI::ImageList>(u"images");
    ASSERT_NE(images, nullptr);
    images->SetImage(u"strip", 10);
    EXPECT_EQ(images->Count(), 3);
    Tap(250 + 32, 110 + 5);
    EXPECT_EQ(images->Selection(), 2);
    Tap(250 + 12, 110 + 5);
    EXPECT_EQ(images->Selection(), 2);
}

// Five pictures of 2 x 1 (red, green, blue, white, yellow) in a list three pictures wide and one
// row high above its bottom border: the first visible picture moves what is drawn and what a tap
// selects, and stays on a picture; the next row does not show over the border.
TEST_F(CompositeControlsTest, ImageListShowsAndSelectsFromItsFirstVisiblePicture) {
    auto strip = Solid(2, 5, RED);
    const uint16_t colours[5] = {RED, GREEN, BLUE, WHITE, YELLOW};
    for (int32_t i = 0; i < 10; ++i)
        strip->Pixels()[i] = colours[i / 2];
    renderer.AddImage(std::move(strip), u"steps");
    Show(R"(<Window className="Window" width="8" height="2">
      <Window className="ImageList" name="list" width="6" height="2" imageListImage="steps" imageListImageH="1" imageListBorderB="1"/>
    </Window>)");
    auto* list = Find<UI::ImageList>(u"list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 5);
    Draw(8, 2);
    EXPECT_EQ(Row(0), "RRGGBB..");
    EXPECT_EQ(Row(1), "........");

    list->SetFirstVisible(3);
    Draw(8, 2);
    EXPECT_EQ(Row(0), "WWYY....");
    Tap(1, 0);
    EXPECT_EQ(list->Selection(), 3);
    Tap(3, 0);
    EXPECT_EQ(list->Selection(), 4);
    // The cell after the last picture holds nothing to select.
    Tap(5, 0);
    EXPECT_EQ(list->Selection(), 4);
    EXPECT_EQ(list->Describe(), "images \"steps\" count=5 first=3 selected=4");
    Graphics::Rect cell;
    EXPECT_FALSE(list->CellOf(2, cell));

    list->SetFirstVisible(99);
    EXPECT_EQ(list->FirstVisible(), 4);
    list->SetFirstVisible(-3);
    EXPECT_EQ(list->FirstVisible(), 0);
    Tap(5, 0);
    EXPECT_EQ(list->Selection(), 2);
}

TEST_F(CompositeControlsTest, TextBoxWrapsAtSpacesAndLineBreaks) {
    Show(R"(<Window className="Window" width="100" height="100">
      <Window className="TextBox" name="text" width="24" height="60" listboxFont="glyph"/>
    </Window>)");
    auto* box = Find<UI::TextBox>(u"text");
    ASSERT_NE(box, nullptr);
    // Room for 24 - 2 - 2 - 2 = 18 pixels: "AAAA" measures 18, "AAAAA" 22; the font has no
    // space, so a space is a box as wide as a missing glyph.
    box->SetText(u"AA AAAA AAAAA\nA");
    std::vector<std::string> lines;
    for (const String& line : box->Lines())
        lines.push_back(line.ToUtf8());
    EXPECT_EQ(lines, (std::vector<std::string>{"AA", "AAAA", "AAAAA", "A"}));
}

// Every control of the toolkit, with simple looks, drawn into one picture: a change to any look
// shows there. The layout also goes through the compiled form and back.
TEST_F(CompositeControlsTest, GalleryDrawsEveryControl) {
    renderer.AddImage(Solid(20, 20, GREEN), u"picture");
    renderer.AddImage(Solid(20, 30, BLUE), u"frames");
    std::ifstream file(std::string(VANTOREL_UI_TEST_DATA) + "/Gallery.xml");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    UI::MyWndFactory factory;
    compiled.clear();
    std::unique_ptr<UI::Window> root =
        UI::LoadLayout(text.str().c_str(), manager.get(), &factory, compiled);
    ASSERT_NE(root, nullptr);
    std::vector<uint8_t> again = compiled;
    std::unique_ptr<UI::Window> rebuilt = UI::LoadLayout(nullptr, manager.get(), &factory, again);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(UI::DescribeTree(*rebuilt), UI::DescribeTree(*root));
    // Every class of the toolkit's table is there.
    const std::string tree = UI::DescribeTree(*root);
    for (const UI::ToolkitClass& entry : UI::ToolkitClasses()) {
        ASSERT_NE(entry.create, nullptr) << entry.className;
        const std::string name = std::string(entry.className) + " ";
        EXPECT_TRUE(tree.starts_with(name) || tree.find(" " + name) != std::string::npos)
            << entry.className;
    }
    manager->SetRoot(root.release());
    auto* list = Find<UI::ListView>(u"list");
    ASSERT_NE(list, nullptr);
    list->SetColumnCount(2);
    for (int i = 0; i < 8; ++i)
        list->SetCell(list->AddRow(), 0, u"AA");
    list->SetSelected(2);
    list->UpdateScroll();
    Find<UI::ListBox>(u"listbox")->AddItem(u"A");
    Find<UI::TextBox>(u"text")->SetText(u"AAA AAA AAA AAA");
    Find<UI::Slider>(u"slider")->SetValue(40);
    Draw(480, 320);
    // The picture holds every look; the black background shows only between them.
    EXPECT_EQ(Row(10)[10], 'Y');
    EXPECT_EQ(Row(10)[60], 'R');
    EXPECT_EQ(Row(10)[215], 'G');
    std::string error;
    const std::string path = std::string(VANTOREL_BIN_DIR) + "/ui-gallery.png";
    EXPECT_TRUE(
        Platform::WritePng565(path, target.Pixels(), target.Width(), target.Height(), error))
        << error;
}

} // namespace
