/*
 * Exercises ResourceRegistry and its image and font registries over an in-memory disk. Each test
 * puts files under /game/ and calls Open to scan them, then reads XML/resources.xml with
 * LoadDescription before LoadGroup loads one named group. Registration hands out indices that stay
 * put, slot 0 being kept back, and data is read only by LoadGroup or LoadPending. Unload and
 * ReleaseAll drop loaded data but keep names and indices, so LoadPending refills the same slots.
 */
#include "puzzles/resources/ResourceRegistry.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "engine/io/FileSystem.h"
#include "platform/files/MemoryFiles.h"
#include "tests/common/ScopedFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the characters as bytes, without a terminating zero.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// An opaque w x h picture of one colour.
std::vector<uint8_t> Picture(int32_t w, int32_t h, uint16_t colour) {
    // Every one of the w*h 16-bit pixels gets the colour before EncodeImage writes the file bytes;
    // a failed step marks the test failed, but whatever bytes were made are still returned.
    Graphics::Surface16 surface;
    EXPECT_EQ(surface.Create(w, h, false), Graphics::SurfaceResult::Ok);
    for (int32_t i = 0; i < w * h; ++i)
        surface.Pixels()[i] = colour;
    std::vector<uint8_t> out;
    EXPECT_TRUE(Graphics::EncodeImage(surface, out));
    return out;
}

// A one-glyph font ('A', two pixels wide) whose strip is white.
std::vector<uint8_t> FontMetricsFile() {
    Utils::FontMetrics metrics;
    metrics.ranges.push_back({0, 1, u'A'});
    metrics.extents.push_back({0, 2});
    metrics.kernIndex.push_back({0, 0});
    metrics.lineHeight = 1;
    std::vector<uint8_t> out;
    EXPECT_TRUE(Utils::EncodeFontMetrics(metrics, out));
    return out;
}

class ResourceRegistryTest : public ::testing::Test {
protected:
    // Scans the in-memory program folder; call after the files are in place.
    ResourceRegistry& Open() {
        // Init scans the folder here, so files put on disk afterwards are not seen; registry is
        // declared after files, so it is destroyed first.
        files = std::make_unique<FileSystem>(String(u"/game/"));
        EXPECT_EQ(files->Init(), IO::IO_OK);
        registry = std::make_unique<ResourceRegistry>(*files);
        return *registry;
    }

    void PutFont(const std::string& base) {
        // A font needs both files: the .fnt metrics and the .mgf strip, here 2 x 1 and white
        // (0xFFFF).
        disk.Put("/game/Images/" + base + ".fnt", FontMetricsFile());
        disk.Put("/game/Images/" + base + ".mgf", Picture(2, 1, 0xFFFF));
    }

    Platform::MemoryFiles disk;
    // Built from disk and declared after it, so it is destroyed before the memory files it was
    // given.
    TestSupport::ScopedFiles installed{disk};
    std::unique_ptr<FileSystem> files;
    std::unique_ptr<ResourceRegistry> registry;
};

TEST_F(ResourceRegistryTest, LoadsTheNamedGroupOnly) {
    // Menu is group 0 and Game group 1, in file order; the Sound entry is skipped, so Game lists
    // two images and one font.
    disk.Put("/game/XML/resources.xml",
             Bytes("<Resources>"
                   "<Group name=\"Menu\"><Image name=\"menuBack\" fileName=\"menu.mgf\"/></Group>"
                   "<Group name=\"Game\"><Image name=\"frame\" fileName=\"frame.mgf\"/>"
                   "<Sound name=\"ignored\"/><Image name=\"gone\" fileName=\"gone.mgf\"/>"
                   "<Font name=\"Small\" fileName=\"small\"/></Group>"
                   "</Resources>"));
    disk.Put("/game/Images/frame.mgf", Picture(3, 2, 0x1234));
    disk.Put("/game/Images/menu.mgf", Picture(1, 1, 0));
    PutFont("small");
    ResourceRegistry& resources = Open();
    ASSERT_TRUE(resources.LoadDescription());
    ASSERT_EQ(resources.GroupCount(), 2);
    EXPECT_EQ(resources.GroupAt(1).images.Count(), 2);

    EXPECT_FALSE(resources.LoadGroup(u"game")); // names are case-sensitive
    // The failed call loads nothing: the image registry stays empty.
    EXPECT_EQ(resources.Images().Count(), 0);
    ASSERT_TRUE(resources.LoadGroup(u"Game"));

    ImageRegistry& images = resources.Images();
    // menuBack belongs to the unloaded Menu group, so it is unknown; frame is 1 because slot 0 is
    // kept back.
    EXPECT_EQ(images.IndexOf(u"menuBack"), -1);
    ASSERT_EQ(images.IndexOf(u"frame"), 1);
    ASSERT_NE(images.GetImage(u"frame"), nullptr);
    EXPECT_EQ(images.GetImage(1)->Width(), 3);
    EXPECT_EQ(images.GetImage(1)->Pixels()[0], 0x1234);
    // A missing picture keeps its index and gives the placeholder's null picture.
    EXPECT_EQ(images.IndexOf(u"gone"), 2);
    EXPECT_EQ(images.GetImage(u"gone"), nullptr);
    EXPECT_EQ(images.GetImage(u"unknown"), nullptr);
    // An index past the end gives null, as an unknown name does.
    EXPECT_EQ(images.GetImage(99), nullptr);
    EXPECT_EQ(resources.GroupAt(1).imageIndices.Count(), 2);

    ASSERT_EQ(resources.Fonts().IndexOf(u"Small"), 1);
    ASSERT_NE(resources.Fonts().GetFont(1), nullptr);
    EXPECT_TRUE(resources.Fonts().GetFont(1)->IsLoaded());
}

// With no resources.xml on disk, LoadDescription fails and LoadGroup then finds no group by any
// name.
TEST_F(ResourceRegistryTest, MissingOrBrokenDescriptionGivesNoGroups) {
    ResourceRegistry& resources = Open();
    EXPECT_FALSE(resources.LoadDescription());
    EXPECT_EQ(resources.GroupCount(), 0);
    EXPECT_FALSE(resources.LoadGroup(u"Game"));

    // A description cut off before its closing tags is rejected and adds no group.
    const std::string broken = "<Resources><Group name=\"Game\">";
    EXPECT_FALSE(resources.ParseDescription(broken.data(), broken.size()));
    EXPECT_EQ(resources.GroupCount(), 0);
}

TEST_F(ResourceRegistryTest, SameImageNameTwiceKeepsOneIndexAndReplacesThePicture) {
    disk.Put("/game/Images/a.mgf", Picture(4, 4, 1));
    disk.Put("/game/Images/b.mgf", Picture(5, 1, 2));
    Open();
    Folder* folder = files->FindFolder(files->Root(), u"Images");
    ImageRegistry images(*files);
    // The same file under two names gets two slots; nothing is read until LoadPending.
    const int32_t first = images.Register(u"pic", folder, u"a.mgf");
    images.Register(u"other", folder, u"a.mgf");
    images.LoadPending();
    ASSERT_NE(images.GetImage(u"pic"), nullptr);
    EXPECT_EQ(images.GetImage(u"pic")->Width(), 4);
    EXPECT_TRUE(images.IsLoaded());

    // Registering a known name with another file reuses its index and marks the registry unloaded
    // until the next LoadPending reads b.mgf.
    EXPECT_EQ(images.Register(u"pic", folder, u"b.mgf"), first);
    EXPECT_FALSE(images.IsLoaded());
    EXPECT_EQ(images.Count(), 3); // dummy, pic, other
    images.LoadPending();
    ASSERT_NE(images.GetImage(first), nullptr);
    EXPECT_EQ(images.GetImage(first)->Width(), 5);

    // Unload frees only that name's picture; other, though made from the same file, stays loaded.
    images.Unload(u"pic");
    EXPECT_EQ(images.GetImage(u"pic"), nullptr);
    EXPECT_NE(images.GetImage(u"other"), nullptr);
    // The name keeps its slot: registering it again fills the same index.
    EXPECT_EQ(images.Register(u"pic", folder, u"a.mgf"), first);
    images.LoadPending();
    EXPECT_NE(images.GetImage(u"pic"), nullptr);
}

TEST_F(ResourceRegistryTest, UnregisteredFontIsIndexZeroWhichIsTheFirstFont) {
    PutFont("big");
    PutFont("small");
    Open();
    Folder* folder = files->FindFolder(files->Root(), u"Images");
    FontRegistry fonts(*files);
    // Before any font is registered, slot 0 has nothing to return and gives null.
    EXPECT_EQ(fonts.GetFont(0), nullptr);
    EXPECT_EQ(fonts.Register(u"Big", folder, u"big", -1), 1);
    EXPECT_EQ(fonts.Register(u"Small", folder, u"small", -1), 2);
    fonts.LoadPending();
    EXPECT_EQ(fonts.IndexOf(u"Small"), 2);
    // An unknown name gives 0, and slot 0 returns the first registered font, so a lookup by a
    // missing name falls back to Big.
    EXPECT_EQ(fonts.IndexOf(u"Missing"), 0);
    EXPECT_EQ(fonts.GetFont(0), fonts.GetFont(1));
    EXPECT_NE(fonts.GetFont(1), fonts.GetFont(2));
    // Indices past the last font or below zero give null.
    EXPECT_EQ(fonts.GetFont(3), nullptr);
    EXPECT_EQ(fonts.GetFont(-1), nullptr);
    // Re-registering keeps the index.
    EXPECT_EQ(fonts.Register(u"Big", folder, u"small", -1), 1);
    EXPECT_EQ(fonts.Count(), 3);
}

TEST_F(ResourceRegistryTest, ColourMasksRecolourTheStrip) {
    // 63488 is 0xF800 and 2016 is 0x07E0, red and green in 5-6-5 bits; a font with no color
    // attribute keeps -1.
    disk.Put("/game/XML/resources.xml", Bytes("<R><Group name=\"Game\">"
                                              "<Font name=\"White\" fileName=\"f\"/>"
                                              "<Font name=\"Red\" fileName=\"f\" color=\"63488\"/>"
                                              "<Font name=\"Green\" fileName=\"f\" color=\"2016\"/>"
                                              "<Font name=\"Junk\" fileName=\"f\" color=\"junk\"/>"
                                              "<Font name=\"NoFile\" fileName=\"nothing\"/>"
                                              "</Group></R>"));
    PutFont("f");
    ResourceRegistry& resources = Open();
    ASSERT_TRUE(resources.LoadDescription());
    const ResourceGroup& group = resources.GroupAt(0);
    ASSERT_EQ(group.fonts.Count(), 5);
    EXPECT_EQ(group.fonts[0].color, -1);
    EXPECT_EQ(group.fonts[1].color, 63488);
    // Junk is stored as UNREADABLE_COLOUR, and the pixel checks below show that such a font keeps
    // its white strip.
    EXPECT_EQ(group.fonts[3].color, ResourceRegistry::UNREADABLE_COLOUR);
    ASSERT_TRUE(resources.LoadGroup(u"Game"));

    const struct {
        const char16_t* name;
        uint16_t pixel;
    } cases[] = {{u"White", 0xFFFF}, {u"Red", 0xF800}, {u"Green", 0x07E0}, {u"Junk", 0xFFFF}};
    for (const auto& c : cases) {
        Utils::BitmapFont* font = resources.Fonts().GetFont(resources.Fonts().IndexOf(c.name));
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(font->IsLoaded());
        // Both pixels of the 2 x 1 strip are checked, so the recolour covers the whole strip.
        EXPECT_EQ(font->Strip()->Pixels()[0], c.pixel) << String(c.name).ToUtf8();
        EXPECT_EQ(font->Strip()->Pixels()[1], c.pixel) << String(c.name).ToUtf8();
    }
    // A font whose files are missing is kept, empty.
    Utils::BitmapFont* missing = resources.Fonts().GetFont(resources.Fonts().IndexOf(u"NoFile"));
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->IsLoaded());
}

TEST_F(ResourceRegistryTest, ReleaseAllFreesPicturesAndFontsButKeepsNamesAndIndices) {
    disk.Put("/game/XML/resources.xml",
             Bytes("<R><Group name=\"Game\"><Image name=\"pic\" fileName=\"a.mgf\"/>"
                   "<Font name=\"body\" fileName=\"f\"/></Group></R>"));
    disk.Put("/game/Images/a.mgf", Picture(4, 4, 1));
    PutFont("f");
    ResourceRegistry& resources = Open();
    ASSERT_TRUE(resources.LoadDescription());
    ASSERT_TRUE(resources.LoadGroup(u"Game"));
    const int32_t picture = resources.Images().IndexOf(u"pic");
    const int32_t font = resources.Fonts().IndexOf(u"body");
    ASSERT_NE(resources.Images().GetImage(picture), nullptr);

    // ReleaseAll empties every slot of both registries without removing a name, so indices read
    // before it still find the same entries.
    resources.ReleaseAll();
    EXPECT_EQ(resources.Images().GetImage(picture), nullptr);
    EXPECT_EQ(resources.Fonts().GetFont(font), nullptr);
    EXPECT_EQ(resources.Images().IndexOf(u"pic"), picture);
    EXPECT_EQ(resources.Fonts().IndexOf(u"body"), font);
    EXPECT_FALSE(resources.Images().IsLoaded());
    // Twice in a row queues nothing twice; loading brings everything back at the same places.
    resources.ReleaseAll();
    resources.LoadPending();
    ASSERT_NE(resources.Images().GetImage(picture), nullptr);
    EXPECT_EQ(resources.Images().GetImage(picture)->Width(), 4);
    ASSERT_NE(resources.Fonts().GetFont(font), nullptr);
    EXPECT_TRUE(resources.Fonts().GetFont(font)->IsLoaded());
}

// ParseColour skips leading spaces and takes one sign, then digits up to the first other
// character, so "12abc" gives 12 and "0x1F" stops after its 0. Text with no digits gives 0xFFFF,
// and values beyond int32 clamp to INT32_MAX or INT32_MIN.
TEST(ResourceColour, ReadsLikePercentD) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"63488", 63488},
        {"  -5", -5},
        {"+7", 7},
        {"12abc", 12},
        {"0x1F", 0},
        {"abc", 0xFFFF},
        {"", 0xFFFF},
        {"-", 0xFFFF},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceRegistry::ParseColour(c.text), c.value) << c.text;
}

} // namespace
