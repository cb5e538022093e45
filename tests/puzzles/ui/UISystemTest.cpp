/*
 * Tests the style-file parser and the lookups on its result: `UISystem` holds styles, styles hold
 * elements, elements hold states, and states hold nested areas. Numeric attributes are read like
 * C's %i, and size attributes take a natural, proportional or fixed spelling.
 * `StyleElement::GetState` finds a state by id, caches its position in `statePositions`, and falls
 * back to "default" and then to the first state. `UIStyle::FindElement` returns the first element
 * whose name matches exactly.
 */
#include "puzzles/ui/UISystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

std::unique_ptr<UISystem> Parse(const std::string& text) {
    return ParseUIConfig(text.data(), text.size());
}

TEST(UISystemParse, BuildsStylesElementsStatesAndAreas) {
    // The input opens with a UTF-8 byte order mark and has a non-ASCII element name. A style,
    // element or state with no name attribute is dropped, as is a `Button` child, while an empty
    // name attribute is kept.
    auto config = Parse("\xEF\xBB\xBF<UISystem>"
                        "<UIStyle name=\"main\">"
                        "<Element name=\"Kn\xC3\xB6pfe\">"
                        "<State name=\"default\">"
                        "<Area imageName=\"btn\" srcX=\"0x10\" srcY=\"010\" srcW=\"*\" srcH=\"%7\""
                        " dstX=\"2\" dstY=\"1\" dstW=\"%100\" dstH=\"12\">"
                        "<Area imageName=\"inner\"/></Area>"
                        "<Area/>"
                        "</State>"
                        "<State><Area imageName=\"lost\"/></State>"
                        "<State name=\"pressed\"/>"
                        "</Element>"
                        "<Element><State name=\"default\"/></Element>"
                        "<Button name=\"notAnElement\"/>"
                        "</UIStyle>"
                        "<UIStyle><Element name=\"dropped\"/></UIStyle>"
                        "<UIStyle name=\"\"/>"
                        "</UISystem>");
    // The two kept styles are "main" and the one named "" at index 1. Indexes 2 and -1 are out of
    // range and give null.
    ASSERT_EQ(config->styles.size(), 2u);
    EXPECT_EQ(config->GetStyle(1)->name, String(u""));
    EXPECT_EQ(config->GetStyle(2), nullptr);
    EXPECT_EQ(config->GetStyle(-1), nullptr);
    UIStyle* style = config->GetStyle(0);
    EXPECT_EQ(style->name, String(u"main"));
    ASSERT_EQ(style->elements.size(), 1u);
    StyleElement* element = style->FindElement(u"Kn\u00F6pfe");
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->states.size(), 2u);
    EXPECT_EQ(element->states[1]->name, String(u"pressed"));
    ASSERT_EQ(element->states[0]->areas.size(), 2u);

    const Area& area = element->states[0]->areas[0];
    EXPECT_EQ(area.imageName, String(u"btn"));
    // Parsing leaves image names unresolved to indexes.
    EXPECT_EQ(area.imageIndex, Area::UNRESOLVED);
    // "0x10" is hex 16, "010" is octal 8, "*" is natural with -1, "%7" reads 7, and "%100" is
    // proportional 100.
    EXPECT_EQ(area.srcX, 16);
    EXPECT_EQ(area.srcY, 8);
    EXPECT_EQ(area.srcW, -1);
    EXPECT_EQ(area.srcWMode, SizeMode::Natural);
    EXPECT_EQ(area.srcH, 7);
    EXPECT_EQ(area.dstX, 2);
    EXPECT_EQ(area.dstY, 1);
    EXPECT_EQ(area.dstW, 100);
    EXPECT_EQ(area.dstWMode, SizeMode::Proportional);
    EXPECT_EQ(area.dstH, 12);
    EXPECT_EQ(area.dstHMode, SizeMode::Fixed);
    ASSERT_EQ(area.areas.size(), 1u);
    EXPECT_EQ(area.areas[0].imageName, String(u"inner"));

    // An area is kept even without attributes: empty name, zero sizes in natural mode.
    const Area& bare = element->states[0]->areas[1];
    EXPECT_TRUE(bare.imageName.IsEmpty());
    EXPECT_EQ(bare.dstW, 0);
    EXPECT_EQ(bare.dstWMode, SizeMode::Natural);
    EXPECT_EQ(bare.srcH, 0);
}

TEST(UISystemParse, AnythingButAStyleFileGivesAnEmptyConfiguration) {
    // A wrong root element, an unclosed tag, empty text and non-XML all still give a non-null but
    // empty configuration.
    for (const char* text : {"<Styles><UIStyle name=\"a\"/></Styles>",
                             "<UISystem><UIStyle name=\"a\">", "", "not xml at all"}) {
        auto config = Parse(text);
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(config->styles.empty()) << text;
    }
    UISystem system;
    const std::string good = "<UISystem><UIStyle name=\"a\"/></UISystem>";
    EXPECT_TRUE(system.Parse(good.data(), good.size()));
    EXPECT_EQ(system.styles.size(), 1u);
    // A failed `Parse` returns false and clears the styles of the earlier successful parse.
    EXPECT_FALSE(system.Parse("<UISystem>", 10));
    EXPECT_TRUE(system.styles.empty());
}

// Leading whitespace and "+" are skipped, and trailing text such as "px" ends the number.
// Out-of-range values clamp: 99999999999 gives `INT32_MAX` and -0xFFFFFFFFFF gives `INT32_MIN`.
TEST(UISystemParse, NumbersReadLikePercentI) {
    const struct {
        const char16_t* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {u"16", true, 16},
        {u"0x10", true, 16},
        {u"0X1f", true, 31},
        {u"010", true, 8},
        {u"0777", true, 511},
        {u"08", true, 0}, // 8 is no octal digit: the number is the leading 0
        {u"0", true, 0},
        {u"0x", true, 0}, // no hex digit follows, so only the 0 is read
        {u"0xg", true, 0},
        {u"-12", true, -12},
        {u"-0x10", true, -16},
        {u" \t+7", true, 7},
        {u"12px", true, 12},
        {u"99999999999", true, INT32_MAX},
        {u"-0xFFFFFFFFFF", true, INT32_MIN},
        {u"", false, 0},
        {u"abc", false, 0},
        {u"-", false, 0},
        {u"x10", false, 0},
        {u"\u0661", false, 0}, // digits of other scripts are not digits here
    };
    for (const auto& c : cases) {
        // Preset so the test can show that a failed parse leaves the output untouched.
        int32_t value = 12345;
        EXPECT_EQ(ParseCInt(c.text, value), c.ok) << String(c.text).ToUtf8();
        EXPECT_EQ(value, c.ok ? c.value : 12345) << String(c.text).ToUtf8();
    }
}

// "*" means natural with value -1. A leading "%" means proportional, with the rest read as a C
// integer, so "%" alone gives 0. Anything else is fixed, and unreadable text gives 0.
TEST(UISystemParse, SizesTakeThreeSpellings) {
    const struct {
        const char16_t* text;
        SizeMode mode;
        int32_t value;
    } cases[] = {
        {u"*", SizeMode::Natural, -1},          {u"%50", SizeMode::Proportional, 50},
        {u"%0x10", SizeMode::Proportional, 16}, {u"%", SizeMode::Proportional, 0},
        {u"20", SizeMode::Fixed, 20},           {u"0x10", SizeMode::Fixed, 16},
        {u"junk", SizeMode::Fixed, 0},          {u"**", SizeMode::Fixed, 0},
    };
    for (const auto& c : cases) {
        // Unlike `ParseCInt`, the value is overwritten even for junk, so the preset 99 never
        // survives.
        int32_t value = 99;
        SizeMode mode = SizeMode::Natural;
        ParseAreaSize(c.text, value, mode);
        EXPECT_EQ(mode, c.mode) << String(c.text).ToUtf8();
        EXPECT_EQ(value, c.value) << String(c.text).ToUtf8();
    }
}

// An element with states of the given names, in order.
StyleElement Element(std::initializer_list<const char16_t*> names) {
    StyleElement element;
    for (const char16_t* name : names) {
        element.states.push_back(std::make_unique<ElementState>());
        element.states.back()->name = name;
    }
    return element;
}

// The first lookup searches by name and stores the position. Later lookups trust the cached
// position, so a renamed state is still returned, and a cached position past the end gives null
// without searching again.
TEST(StyleElementGetState, FindsAndCachesEachState) {
    StyleElement element = Element({u"pressed", u"default", u"disabled"});
    EXPECT_EQ(element.GetState(STATE_PRESSED), element.states[0].get());
    EXPECT_EQ(element.GetState(STATE_DISABLED), element.states[2].get());
    EXPECT_EQ(element.statePositions[STATE_PRESSED], 0);
    EXPECT_EQ(element.statePositions[STATE_DISABLED], 2);
    // Cached: a renamed state is still found at its position.
    element.states[0]->name = u"renamed";
    EXPECT_EQ(element.GetState(STATE_PRESSED), element.states[0].get());
    // A cached position that no longer exists gives none.
    element.statePositions[STATE_DISABLED] = 7;
    EXPECT_EQ(element.GetState(STATE_DISABLED), nullptr);
}

// With no "pressed" state, lookup falls back to "default" and caches only `STATE_DEFAULT`. With no
// "default" either, the first state is used and `STATE_DEFAULT` is cached as 0. An element with no
// states gives null.
TEST(StyleElementGetState, MissingStatesFallBackToDefaultThenToTheFirst) {
    StyleElement withDefault = Element({u"active", u"default"});
    EXPECT_EQ(withDefault.GetState(STATE_PRESSED), withDefault.states[1].get());
    EXPECT_EQ(withDefault.statePositions[STATE_DEFAULT], 1);
    // The missing id stays uncached, so a state added later is found.
    EXPECT_EQ(withDefault.statePositions[STATE_PRESSED], StyleElement::NOT_CACHED);
    withDefault.states.push_back(std::make_unique<ElementState>());
    withDefault.states.back()->name = u"pressed";
    EXPECT_EQ(withDefault.GetState(STATE_PRESSED), withDefault.states[2].get());

    StyleElement noDefault = Element({u"active", u"disabled"});
    EXPECT_EQ(noDefault.GetState(STATE_PRESSED), noDefault.states[0].get());
    EXPECT_EQ(noDefault.GetState(STATE_DEFAULT), noDefault.states[0].get());
    EXPECT_EQ(noDefault.statePositions[STATE_DEFAULT], 0);
    EXPECT_EQ(noDefault.GetState(STATE_DISABLED), noDefault.states[1].get());

    StyleElement empty;
    EXPECT_EQ(empty.GetState(STATE_DEFAULT), nullptr);
    EXPECT_EQ(empty.GetState(STATE_PRESSED), nullptr);
    EXPECT_EQ(empty.FirstState(), nullptr);
}

// Matching is case-sensitive and whole-name: of the two "button" entries the first wins, and the
// prefix "butto" matches nothing.
TEST(UIStyleFindElement, FirstExactMatch) {
    UIStyle style;
    for (const char16_t* name : {u"button", u"Button", u"button"}) {
        style.elements.push_back(std::make_unique<StyleElement>());
        style.elements.back()->name = name;
    }
    EXPECT_EQ(style.FindElement(u"button"), style.elements[0].get());
    EXPECT_EQ(style.FindElement(u"Button"), style.elements[1].get());
    EXPECT_EQ(style.FindElement(u"butto"), nullptr);
}

} // namespace
