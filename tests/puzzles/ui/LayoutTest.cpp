#include "puzzles/ui/Layout.h"

#include "engine/core/Bytes.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowFactory.h"
#include "puzzles/ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using UI::Window;

namespace {

// A control-like class: the base keys, then two of its own, read again after the base keys the
// way controls do, so the compiled form depends on a longer query sequence.
class Caption final : public Window {
public:
    Caption(Window* parent, UI::WindowManager* manager, UI::UIParams* params)
        : Window(parent, manager, params) {
        if (params != nullptr) {
            text = params->GetString(u"text", text);
            align = params->GetInt(u"align", align);
            Window::LoadParams(params);
        }
    }
    [[nodiscard]] const char* ClassName() const override { return "EnPanel"; }

    String text;
    int32_t align = 2;
};

class Plain final : public Window {
public:
    using Window::Window;
    [[nodiscard]] const char* ClassName() const override { return "EnHHints"; }
};

// Stands in for the application's factory: "EnPanel" and "EnHHints" (classes the toolkit does
// not make) plus "Mystery" when asked to.
class TestFactory final : public UI::WindowFactory {
public:
    explicit TestFactory(bool knowsMystery = false) : knowsMystery(knowsMystery) {}

    Window* CreateWindow(const String& className, Window* parent, UI::WindowManager* manager,
                         UI::UIParams* params) override {
        if (className == u"EnPanel")
            return new Caption(parent, manager, params);
        if (className == u"EnHHints" || (knowsMystery && className == u"Mystery"))
            return new Plain(parent, manager, params);
        return nullptr;
    }

private:
    bool knowsMystery;
};

struct Built {
    std::unique_ptr<Window> root;
    std::vector<uint8_t> compiled;
};

class LayoutTest : public ::testing::Test {
protected:
    // The layout built from XML, with the compiled form it wrote.
    Built FromXml(const char* xml, UI::WindowFactory* with = nullptr) {
        Built built;
        built.root =
            UI::LoadLayout(xml, &manager, with != nullptr ? with : &factory, built.compiled);
        return built;
    }

    std::unique_ptr<Window> FromCompiled(std::vector<uint8_t> compiled,
                                         UI::WindowFactory* with = nullptr) {
        return UI::LoadLayout(nullptr, &manager, with != nullptr ? with : &factory, compiled);
    }

    // Manager first, so windows are gone before it is.
    UI::WindowManager manager{nullptr, nullptr};
    TestFactory factory;
};

const char* const screenXml = R"(<?xml version="1.0" encoding="utf-8"?>
<Window className="Window" name="root" width="480" height="640">
  <Window className="Window" name="menu" x="10" y="-12" width="200" height="x" clipChildren="1">
    <Window className="EnPanel" name="title" text="Grüße" align="0" width="120" alwaysOnTop="1"/>
    <Window className="EnHHints" name="ab" ghost="1" canActivate="1" captured="1"/>
    <Note>ignored</Note>
    <Window className="Window" visible="0" enabled="0" overlapped="0" maxX="300" minY="-40"/>
  </Window>
  <Window className="EnPanel" name="plain"/>
</Window>
)";

TEST_F(LayoutTest, CompiledFormRebuildsTheSameTree) {
    Built built = FromXml(screenXml);
    ASSERT_NE(built.root, nullptr);
    const std::string tree = UI::DescribeTree(*built.root);
    EXPECT_EQ(tree, "Window root 0 0 480 640 1 1 0 0 0 1 0 0\n"
                    "  Window menu 10 -12 200 0 1 1 0 0 0 1 0 1\n"
                    "    EnHHints ab 0 0 0 0 1 1 0 1 1 1 1 0\n"
                    "    Window - 0 0 0 0 0 0 0 0 0 0 0 0\n"
                    "    EnPanel title 0 0 120 0 1 1 1 0 0 1 0 0\n"
                    "  EnPanel plain 0 0 0 0 1 1 0 0 0 1 0 0\n");
    std::unique_ptr<Window> again = FromCompiled(built.compiled);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(UI::DescribeTree(*again), tree);

    auto* title = static_cast<Caption*>(again->FindChildByName(u"title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, String::FromUtf8("Grüße"));
    EXPECT_EQ(title->align, 0);
    EXPECT_EQ(again->FindChildByName(u"menu")->ChildAt(1)->MaxX(), 300);
    EXPECT_EQ(again->FindChildByName(u"menu")->ChildAt(1)->MinY(), -40);
}

// Reads the record at the reader's position: childCount, class name, entries as
// (queryIndex, size, data bytes).
struct Record {
    int32_t childCount = 0;
    std::string className;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> entries;
};

Record ReadRecord(ByteReader& reader) {
    Record record;
    record.childCount = reader.I32();
    const uint32_t nameSize = reader.U32();
    std::vector<char> name(nameSize);
    reader.Bytes(name.data(), nameSize);
    record.className = std::string(name.data());
    reader.Skip(((nameSize + 3) & ~3u) - nameSize);
    const uint32_t entryCount = reader.U32();
    for (uint32_t i = 0; i < entryCount && reader.Ok(); ++i) {
        const uint32_t queryIndex = reader.U32();
        const uint32_t size = reader.U32();
        std::vector<uint8_t> data(size);
        reader.Bytes(data.data(), size);
        reader.Skip(((size + 3) & ~3u) - size);
        record.entries.emplace_back(queryIndex, std::move(data));
    }
    return record;
}

TEST_F(LayoutTest, DefaultValuesAreNotStoredAndEmptyRecordsAreExact) {
    // width equal to the default stores nothing: the record is the bare header.
    Built built = FromXml(R"(<Window className="Window" width="0" height="x"/>)");
    ASSERT_NE(built.root, nullptr);
    const std::vector<uint8_t> expected = {0,   0,   0,   0,   7, 0, 0, 0, 'W', 'i',
                                           'n', 'd', 'o', 'w', 0, 0, 0, 0, 0,   0};
    EXPECT_EQ(built.compiled, expected);
    // Reading it back consumes exactly those bytes: one byte fewer fails.
    EXPECT_NE(FromCompiled(built.compiled), nullptr);
    std::vector<uint8_t> cut(built.compiled.begin(), built.compiled.end() - 1);
    EXPECT_EQ(FromCompiled(cut), nullptr);
}

TEST_F(LayoutTest, ClassNamesAndStringsArePaddedToFourBytes) {
    Built built = FromXml(R"(<Window className="Window">
        <Window className="EnPanel"/><Window className="EnHHints" name="ab" x="-12"/></Window>)");
    ASSERT_NE(built.root, nullptr);
    ByteReader reader(built.compiled);
    Record root = ReadRecord(reader);
    EXPECT_EQ(root.childCount, 2);
    const size_t labelAt = reader.Position();
    Record label = ReadRecord(reader);
    EXPECT_EQ(label.className, "EnPanel");
    // 4 childCount + 4 size + "EnPanel\0" (8) + 4 entryCount.
    EXPECT_EQ(reader.Position() - labelAt, 20u);
    EXPECT_TRUE(label.entries.empty());
    const size_t spinAt = reader.Position();
    Record spin = ReadRecord(reader);
    EXPECT_EQ(spin.className, "EnHHints");
    ASSERT_EQ(spin.entries.size(), 2u);
    // Query 0 is "element", then width, height, x: x is query 3.
    EXPECT_EQ(spin.entries[0].first, 3u);
    EXPECT_EQ(spin.entries[0].second, (std::vector<uint8_t>{0xF4, 0xFF, 0xFF, 0xFF}));
    // name is query 13: two characters and a zero, size 6 and 2 padding bytes.
    EXPECT_EQ(spin.entries[1].first, 13u);
    EXPECT_EQ(spin.entries[1].second, (std::vector<uint8_t>{'a', 0, 'b', 0, 0, 0}));
    // 4 + 4 + "EnHHints\0" (9) + 3 padding + 4 + (8 + 4) + (8 + 6 + 2).
    EXPECT_EQ(reader.Position() - spinAt, 52u);
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.Remaining(), 0u);

    std::unique_ptr<Window> again = FromCompiled(built.compiled);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ChildAt(1)->X(), -12);
    EXPECT_EQ(again->ChildAt(1)->Name().ToUtf8(), "ab");
}

TEST_F(LayoutTest, ASimpleWindowReadsTheBaseKeysTwiceLikeEveryControl) {
    // "element" is query 0, the first base keys 1-17 (width, height, x first, the name 13), the
    // second reading over the class's default geometry 18-34: each geometry value the layout
    // gives is stored twice (the name is not reset, so its second reading stores nothing).
    Built built =
        FromXml(R"(<Window className="SimpleWindow" name="panel" x="12" width="2" height="3"/>)");
    ASSERT_NE(built.root, nullptr);
    ByteReader reader(built.compiled);
    const Record record = ReadRecord(reader);
    EXPECT_EQ(record.className, "SimpleWindow");
    std::vector<uint32_t> queries;
    for (const auto& [query, data] : record.entries)
        queries.push_back(query);
    EXPECT_EQ(queries, (std::vector<uint32_t>{1, 2, 3, 13, 18, 19, 20}));
    std::unique_ptr<Window> again = FromCompiled(built.compiled);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(UI::DescribeTree(*again), UI::DescribeTree(*built.root));
    EXPECT_EQ(again->X(), 12);
    EXPECT_EQ(again->Height(), 3);
}

// Which queries of each toolkit class a layout's keys land on: query 0 is "element", 1-17 the
// first reading of the base keys, then the class's own queries in its order, with the second
// reading of the base keys (17 more) before or after them as the class makes it. Each case sets
// the first and the last of the class's own keys (or a base key, for classes without keys of
// their own), so a query added, dropped or moved anywhere in the sequence shows.
TEST_F(LayoutTest, EveryToolkitClassStoresItsKeysAtItsOwnQueries) {
    struct Case {
        const char* className;
        const char* attributes;
        std::vector<uint32_t> queries;
    };
    const Case cases[] = {
        {"SimpleWindow", R"(x="12")", {3, 20}},
        {"Thumb", R"(x="12")", {3, 20}},
        {"Spin", R"(x="12")", {3, 20}},
        {"FixedButton", R"(font="f" text="Go")", {18, 22}},
        {"StaticImage", R"(src="pic" x="12")", {3, 18, 21}},
        {"Label", R"(font="f" text="Go")", {18, 20}},
        {"Edit", R"(font="f" text="Go")", {35, 40}},
        {"CheckButton", R"(font="f" checkElement="c")", {18, 23}},
        {"Animation", R"(tickHeight="5" src="a")", {35, 37}},
        {"Scroller", R"(scrollerThumbDeltaYU="7" scrollerButtonDownElement="d")", {35, 45}},
        {"ListView", R"(listviewFont="f" listviewSelectionElement="s")", {35, 46}},
        {"ListBox", R"(listboxFont="f" listboxSelectionElement="s")", {35, 43}},
        {"TextBox", R"(listboxFont="f" listboxListbaseElement="b")", {35, 44}},
        {"ComboBox", R"(comboboxButtonHeight="7" comboboxEditElement="e")", {35, 41}},
        {"SpinEdit", R"(spinButtonDeltaY="7" text="Go" spinWidth="9")", {35, 45, 49}},
        {"Slider", R"(sliderDeltaX="7" sliderProgressElement="p")", {35, 39}},
        {"Keyboard", R"(kbdKeyWidth="7" kbdKey1="k")", {35, 39, 40, 41, 42}},
        {"ImageList", R"(imageListImage="i" imageListSelectionElement="s")", {35, 48}},
        {"ObjectGrid", R"(countElemX="3" countElemY="4")", {18, 19}},
    };
    // The program's own factory, which adds the figure grid to the toolkit's classes.
    UI::MyWndFactory programFactory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const std::string xml =
            std::string("<Window className=\"") + c.className + "\" " + c.attributes + "/>";
        Built built = FromXml(xml.c_str(), &programFactory);
        ASSERT_NE(built.root, nullptr);
        ByteReader reader(built.compiled);
        const Record record = ReadRecord(reader);
        EXPECT_EQ(record.className, c.className);
        std::vector<uint32_t> queries;
        for (const auto& [query, data] : record.entries)
            queries.push_back(query);
        EXPECT_EQ(queries, c.queries);
        // The compiled form builds the same window again.
        std::unique_ptr<Window> again = FromCompiled(built.compiled, &programFactory);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(UI::DescribeTree(*again), UI::DescribeTree(*built.root));
    }
}

TEST_F(LayoutTest, IntegerTextIsReadDigitByDigitWithoutValidation) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {{"42", 42}, {"-12", -12}, {"1a", 59}, {"-", 0}, {"x", 0}, {"xx", 792}};
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        UI::UIXMLParamsBinary params(out);
        params.AddAttribute(u"width", String::FromUtf8(c.text));
        EXPECT_EQ(params.GetInt(u"width", 0), c.value) << c.text;
        EXPECT_EQ(params.EntryCount(), c.value != 0 ? 1u : 0u) << c.text;
        EXPECT_EQ(params.QueryCount(), 1u);
    }
}

TEST_F(LayoutTest, LaterAttributeOfTheSameNameWinsAndEmptyOnesAreIgnored) {
    std::vector<uint8_t> out;
    UI::UIXMLParamsBinary params(out);
    params.AddAttribute(u"name", u"first");
    params.AddAttribute(u"name", u"second");
    params.AddAttribute(u"caption", u"");
    params.AddAttribute(u"", u"value");
    EXPECT_EQ(params.GetString(u"name", u"").ToUtf8(), "second");
    EXPECT_EQ(params.GetString(u"caption", u"keep").ToUtf8(), "keep");
    EXPECT_EQ(params.EntryCount(), 1u);
    // queryIndex 0, size 14, "second" and its zero, 2 padding bytes.
    ASSERT_EQ(out.size(), 8u + 16u);
    ByteReader reader(out);
    EXPECT_EQ(reader.U32(), 0u);
    EXPECT_EQ(reader.U32(), 14u);
}

TEST_F(LayoutTest, CutCompiledLayoutsFailCleanly) {
    Built built = FromXml(screenXml);
    ASSERT_NE(built.root, nullptr);
    for (size_t size = 1; size < built.compiled.size(); ++size) {
        std::vector<uint8_t> cut(built.compiled.begin(),
                                 built.compiled.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(FromCompiled(cut), nullptr) << size;
    }
}

TEST_F(LayoutTest, UnknownClassesAreSkippedWholeAndTheRestStaysAligned) {
    const char* xml = R"(<Window className="Window" name="root">
        <Window className="Mystery" name="m" width="5">
          <Window className="Window" name="inner" width="7"/>
        </Window>
        <Window className="EnHHints" name="after" x="3" y="4"/>
      </Window>)";
    // Built by a program that knows the class, read by one that does not.
    TestFactory knowing(true);
    Built built = FromXml(xml, &knowing);
    ASSERT_NE(built.root, nullptr);
    std::unique_ptr<Window> read = FromCompiled(built.compiled);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(UI::DescribeTree(*read), "Window root 0 0 0 0 1 1 0 0 0 1 0 0\n"
                                       "  EnHHints after 3 4 0 0 1 1 0 0 0 1 0 0\n");

    // From XML the unknown element yields no window and its children are not built; its
    // record remains as a bare header, so the compiled form still reads.
    Built skipped = FromXml(xml);
    ASSERT_NE(skipped.root, nullptr);
    EXPECT_EQ(UI::DescribeTree(*skipped.root), UI::DescribeTree(*read));
    ByteReader reader(skipped.compiled);
    EXPECT_EQ(ReadRecord(reader).childCount, 2);
    Record mystery = ReadRecord(reader);
    EXPECT_EQ(mystery.className, "Mystery");
    EXPECT_EQ(mystery.childCount, 0);
    EXPECT_TRUE(mystery.entries.empty());
    std::unique_ptr<Window> again = FromCompiled(skipped.compiled);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(UI::DescribeTree(*again), UI::DescribeTree(*read));
}

TEST_F(LayoutTest, EntriesAClassDoesNotAskForAreSteppedOver) {
    // An "EnPanel" record carries entries for its two extra queries (18, 19); read as a plain
    // window, those entries are never asked for and must not shift the next record.
    Built built = FromXml(R"(<Window className="Window">
        <Window className="EnPanel" text="hello" align="7" name="l"/>
        <Window className="Window" name="next" x="9"/></Window>)");
    ASSERT_NE(built.root, nullptr);
    struct PlainLabels final : UI::WindowFactory {
        Window* CreateWindow(const String& className, Window* parent, UI::WindowManager* manager,
                             UI::UIParams* params) override {
            return className == u"EnPanel" ? new Plain(parent, manager, params) : nullptr;
        }
    } plainLabels;
    std::unique_ptr<Window> read = FromCompiled(built.compiled, &plainLabels);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->ChildCount(), 2u);
    EXPECT_EQ(read->ChildAt(0)->Name().ToUtf8(), "l");
    EXPECT_EQ(read->ChildAt(1)->Name().ToUtf8(), "next");
    EXPECT_EQ(read->ChildAt(1)->X(), 9);
}

TEST_F(LayoutTest, ByteOrderMarkAndEntitiesAreAccepted) {
    Built built = FromXml("\xEF\xBB\xBF<Window className=\"Window\" name=\"a&amp;b&#x20AC;\"/>");
    ASSERT_NE(built.root, nullptr);
    EXPECT_EQ(std::u16string(built.root->Name().View()), u"a&b\u20AC");
    std::unique_ptr<Window> again = FromCompiled(built.compiled);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), built.root->Name());
}

TEST_F(LayoutTest, RefusedInputs) {
    std::vector<uint8_t> compiled;
    EXPECT_EQ(UI::LoadLayout("<Window className=", &manager, &factory, compiled), nullptr);
    EXPECT_TRUE(compiled.empty());
    EXPECT_EQ(UI::LoadLayout("<Screen className=\"Window\"/>", &manager, &factory, compiled),
              nullptr);
    EXPECT_EQ(UI::LoadLayout("<Window className=\"Nobody\"/>", &manager, &factory, compiled),
              nullptr);
    EXPECT_EQ(UI::LoadLayout(nullptr, &manager, &factory, compiled), nullptr);
}

TEST(IsCompiledLayoutTest, ZeroBytesMarkTheCompiledFormAndAnEmptyFileIsNeither) {
    const std::string xml = "<Window className=\"Window\"/>";
    EXPECT_FALSE(
        UI::IsCompiledLayout(std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size())));
    const std::vector<uint8_t> record{0, 0, 0, 0, 7, 0, 0, 0};
    EXPECT_TRUE(UI::IsCompiledLayout(record));
    // An empty file (whose buffer may be no buffer at all) is not a compiled layout.
    const std::vector<uint8_t> empty;
    EXPECT_FALSE(UI::IsCompiledLayout(empty));
    EXPECT_FALSE(UI::IsCompiledLayout({}));
}

TEST_F(LayoutTest, NestingDeeperThanTheLimitIsRefusedInBothForms) {
    auto nested = [](int32_t depth) {
        std::string xml;
        for (int32_t i = 0; i < depth; ++i)
            xml += "<Window className=\"Window\">";
        for (int32_t i = 0; i < depth; ++i)
            xml += "</Window>";
        return xml;
    };
    Built deepest = FromXml(nested(UI::MAX_LAYOUT_DEPTH).c_str());
    EXPECT_NE(deepest.root, nullptr);
    EXPECT_NE(FromCompiled(deepest.compiled), nullptr);
    EXPECT_EQ(FromXml(nested(UI::MAX_LAYOUT_DEPTH + 1).c_str()).root, nullptr);

    // The compiled form of the same chain one level deeper, written by hand.
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    for (int32_t i = 0; i <= UI::MAX_LAYOUT_DEPTH; ++i) {
        writer.U32(i < UI::MAX_LAYOUT_DEPTH ? 1 : 0);
        writer.U32(7);
        writer.Bytes("Window\0", 8);
        writer.U32(0);
    }
    EXPECT_EQ(FromCompiled(bytes), nullptr);
}

TEST(DecodeUtf8Test, Sequences) {
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"abc", u"abc"},
        {"\xC3\xBC", u"\u00FC"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"a\xF0\x9F\x98\x80z", u"az"},           // four-byte sequence dropped whole
        {"a\xF8\x88\x80\x80\x80z", u"az"},       // five bytes
        {"a\xFC\x84\x80\x80\x80\x80z", u"az"},   // six bytes
        {"\x80\xFE\xFF", u"\u0080\u00FE\u00FF"}, // strays stand for themselves
        {"\xC3\x41", u"\u00C1"},                 // continuation not validated
        {"ab\xE2\x82", u"ab"},                   // cut off at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(UI::DecodeUtf8(c.bytes).View()), c.text) << c.bytes;
}

} // namespace

namespace {

TEST(MyWndFactoryTest, MakesWhatItsModulesRegisteredAndRefusesAClassClaimedTwice) {
    UI::MyWndFactory factory;
    UI::WindowManager manager(nullptr, nullptr);
    std::vector<uint8_t> compiled;
    const char* xml = R"(<Window className="Window"><Window className="FifthPuzzleBoard" name="b"/>
        <Window className="ObjectGrid" name="c"/></Window>)";
    std::unique_ptr<Window> before = UI::LoadLayout(xml, &manager, &factory, compiled);
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->ChildCount(), 1u); // only the toolkit's own ObjectGrid
    EXPECT_EQ(before->ChildAt(0)->Name().ToUtf8(), "c");

    EXPECT_TRUE(factory.SetCreator(u"FifthPuzzleBoard", &UI::CreateWindowOf<Plain>));
    EXPECT_TRUE(factory.SetCreator(u"FifthPuzzleBoard", &UI::CreateWindowOf<Plain>));
    EXPECT_FALSE(factory.SetCreator(u"FifthPuzzleBoard", &UI::CreateWindowOf<Caption>));
    EXPECT_FALSE(factory.SetCreator(u"", &UI::CreateWindowOf<Plain>));
    EXPECT_TRUE(factory.Knows(u"FifthPuzzleBoard"));
    compiled.clear();
    std::unique_ptr<Window> after = UI::LoadLayout(xml, &manager, &factory, compiled);
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->ChildCount(), 2u);
    EXPECT_EQ(after->ChildAt(0)->Name().ToUtf8(), "b");
}

} // namespace
