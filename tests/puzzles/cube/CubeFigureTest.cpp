/*
 * Checks the figure table reader. ParseCubeFigures turns an XML buffer into CubeFigure entries,
 * ParseFigureId reads the imageId attribute, and LoadCubeFigures reads the table from the XML
 * folder of a mounted file tree. The buffer tests cover document order, what counts as empty, and
 * which broken documents fail without touching the caller's table. The file tests show that
 * loading, unlike parsing, empties the list when it fails.
 */
#include "puzzles/cube/CubeFigure.h"

#include "engine/io/FileSystem.h"
#include "platform/files/MemoryFiles.h"
#include "tests/common/ScopedFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text as a buffer of exactly its bytes, with no terminator behind it.
std::vector<uint8_t> Bytes(std::string_view text) {
    // Passing exactly these bytes makes the parser rely on the size, not on a terminating zero.
    return {text.begin(), text.end()};
}

bool Parse(std::string_view text, Array<CubeFigure>& figures) {
    std::vector<uint8_t> bytes = Bytes(text);
    return ParseCubeFigures(bytes.data(), bytes.size(), figures);
}

TEST(CubeFigureTest, ReadsFiguresInDocumentOrder) {
    Array<CubeFigure> figures;
    // Only direct Figure children of the root count: the Note tag and the Figure nested inside
    // another are skipped, and the unknown colour attribute is ignored.
    ASSERT_TRUE(Parse("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Figures>\n"
                      "  <Figure imageId=\"0\" command=\"R2L2\" name=\"Stripes\" colour=\"x\"/>\n"
                      "  <Note imageId=\"5\"/>\n"
                      "  <Figure name=\"W\xC3\xBCrfel &amp; \xE2\x82\xAC\" imageId=\"-7\"/>\n"
                      "  <Figure imageId=\"12\" command=\"F\"><Figure imageId=\"99\"/></Figure>\n"
                      "</Figures>",
                      figures));
    ASSERT_EQ(figures.Count(), 3);
    EXPECT_EQ(figures[0].imageId, 0);
    EXPECT_EQ(figures[0].command, String(u"R2L2"));
    EXPECT_EQ(figures[0].name, String(u"Stripes"));
    EXPECT_EQ(figures[1].imageId, -7);
    EXPECT_TRUE(figures[1].command.IsEmpty());
    // Multi-byte UTF-8 and the &amp; entity both reach the name decoded.
    EXPECT_EQ(figures[1].name, String(u"W\u00FCrfel & \u20AC"));
    EXPECT_EQ(figures[2].imageId, 12);
    EXPECT_EQ(figures[2].command, String(u"F"));
}

TEST(CubeFigureTest, TinyFilesHoldNoFigures) {
    // Inputs too short to hold a tag count as empty: parsing succeeds and clears the prefilled
    // entry.
    for (std::string_view text : {"", "<", "<a"}) {
        Array<CubeFigure> figures;
        figures.Append(CubeFigure{});
        EXPECT_TRUE(Parse(text, figures));
        EXPECT_EQ(figures.Count(), 0);
    }
    Array<CubeFigure> figures;
    // A null buffer of size zero also succeeds.
    EXPECT_TRUE(ParseCubeFigures(nullptr, 0, figures));
}

TEST(CubeFigureTest, BrokenDocumentsFailAndKeepTheTable) {
    // Each case fails: the three prefix bytes alone, an unclosed Figure, a repeated attribute, an
    // unterminated quote, a wrong root, and text with no tag.
    const std::string_view cases[] = {
        "\xEF\xBB\xBF",
        "<Figures><Figure imageId=\"1\"></Figures>",
        "<Figures><Figure imageId=\"1\" imageId=\"2\"/></Figures>",
        "<Figures><Figure imageId=\"1/></Figures>",
        "<Shapes><Figure imageId=\"1\"/></Shapes>",
        "just some text",
    };
    for (std::string_view text : cases) {
        Array<CubeFigure> figures;
        CubeFigure kept;
        kept.imageId = 77;
        figures.Append(kept);
        // A failure leaves the earlier entry in place.
        EXPECT_FALSE(Parse(text, figures)) << text;
        ASSERT_EQ(figures.Count(), 1);
        EXPECT_EQ(figures[0].imageId, 77);
    }
}

TEST(CubeFigureTest, AnIdThatIsNoNumberKeepsTheDefault) {
    Array<CubeFigure> figures;
    // Letters, no digits, a value beyond 32 bits and a leading space all leave imageId at its
    // default of -1, while the figures themselves still parse.
    ASSERT_TRUE(Parse("<Figures><Figure imageId=\"abc\"/><Figure imageId=\"\"/>"
                      "<Figure imageId=\"99999999999\"/><Figure imageId=\" 4\"/></Figures>",
                      figures));
    ASSERT_EQ(figures.Count(), 4);
    for (const CubeFigure& figure : figures)
        EXPECT_EQ(figure.imageId, -1);
}

TEST(CubeFigureTest, FigureIdsAreDecimalWithAnOptionalMinus) {
    struct Case {
        const char16_t* text;
        bool ok;
        int32_t value;
    };
    // Each case gives the text, whether it parses, and the value. The accepted range is exactly
    // that of a 32-bit signed integer, and anything other than decimal digits with at most one
    // leading minus fails.
    const Case cases[] = {
        {u"0", true, 0},
        {u"42", true, 42},
        {u"007", true, 7},
        {u"-15", true, -15},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, -2147483647 - 1},
        {u"2147483648", false, 0},
        {u"-2147483649", false, 0},
        {u"", false, 0},
        {u"-", false, 0},
        {u"+3", false, 0},
        {u"1e3", false, 0},
        {u"--1", false, 0},
        {u"\uFF11", false, 0},
    };
    for (const Case& c : cases) {
        int32_t value = 123;
        EXPECT_EQ(ParseFigureId(String(c.text), value), c.ok) << String(c.text).ToUtf8();
        // A rejected text leaves value at 123.
        EXPECT_EQ(value, c.ok ? c.value : 123) << String(c.text).ToUtf8();
    }
}

// The file tree over an in-memory folder, installed for the test's lifetime.
class CubeFigureFileTest : public ::testing::Test {
protected:
    // Loads the table with a prefilled list, which a failure must leave empty.
    bool Load(Array<CubeFigure>& figures) {
        // The tree is rooted at /game/, so the table is looked up as /game/XML/figures.xml.
        FileSystem files(String(u"/game/"));
        EXPECT_EQ(files.Init(), IO::IO_OK);
        // The stale entry shows that a failed load empties the list rather than keeping it.
        figures.Append(CubeFigure{});
        return LoadCubeFigures(files, figures);
    }

    Platform::MemoryFiles disk;
    TestSupport::ScopedFiles installed{disk};
};

TEST_F(CubeFigureFileTest, ReadsTheTableFromTheXmlFolder) {
    disk.Put("/game/XML/figures.xml",
             Bytes("\xEF\xBB\xBF<Figures><Figure imageId=\"2\" command=\"U2\"/></Figures>"));
    Array<CubeFigure> figures;
    ASSERT_TRUE(Load(figures));
    ASSERT_EQ(figures.Count(), 1);
    EXPECT_EQ(figures[0].imageId, 2);
    EXPECT_EQ(figures[0].command, String(u"U2"));
}

TEST_F(CubeFigureFileTest, AMissingOrBrokenTableLeavesTheListEmpty) {
    Array<CubeFigure> figures;
    // A table outside the XML folder is not found.
    disk.Put("/game/figures.xml", Bytes("<Figures><Figure/></Figures>"));
    EXPECT_FALSE(Load(figures));
    EXPECT_EQ(figures.Count(), 0);

    // An unclosed Figure in the right place fails the same way.
    disk.Put("/game/XML/figures.xml", Bytes("<Figures><Figure></Figures>"));
    EXPECT_FALSE(Load(figures));
    EXPECT_EQ(figures.Count(), 0);
}

} // namespace
