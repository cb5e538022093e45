#include "puzzles/ui/InitUI.h"

#include "engine/io/FileSystem.h"
#include "platform/files/MemoryFiles.h"
#include "puzzles/ui/Layout.h"
#include "puzzles/ui/StyleElement.h"
#include "puzzles/ui/SurfaceRenderer.h"
#include "puzzles/ui/WindowFactory.h"
#include "tests/common/ScopedFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

const char* const styleXml = R"(<UISystem><UIStyle name="main">
  <Element name="button"><State name="default"><Area imageName="b"/></State></Element>
</UIStyle></UISystem>)";

const char* const menuXml = R"(<Window className="Window" name="root" width="480" height="640">
  <Window className="Window" name="MainMenu" element="button" x="4"/>
  <Window className="Window" name="plain" element="missing"/>
</Window>)";

// A program folder in memory with the given files below "XML".
class InitUITest : public ::testing::Test {
protected:
    void Put(const std::string& name, std::vector<uint8_t> data) {
        memory.Put("/game/XML/" + name, std::move(data));
    }

    // Runs the start-up over a fresh scan of the folder; the tree (or "failed") as text.
    std::string Start(UI::UIContext& ui) {
        files = std::make_unique<FileSystem>(String(u"/game/"));
        if (files->Init() != IO::IO_OK)
            return "no files";
        Folder* xml = files->FindFolder(files->Root(), u"XML");
        if (!UI::InitUI(*files, xml, &factory, std::make_unique<UI::SurfaceRenderer>(), ui))
            return "failed";
        return UI::DescribeTree(*ui.layoutRoot);
    }

    Platform::MemoryFiles memory;
    TestSupport::ScopedFiles installed{memory};
    std::unique_ptr<FileSystem> files;
    UI::MyWndFactory factory;
};

TEST_F(InitUITest, BuildsFromXmlWritesTheCompiledFormAndRebuildsFromIt) {
    Put("uiconfig.xml", Bytes(styleXml));
    Put("MainMenu.xml", Bytes(menuXml));
    std::string fromXml;
    {
        UI::UIContext ui;
        fromXml = Start(ui);
        ASSERT_NE(fromXml, "failed");
        // "element" reached the style in use through the manager.
        UI::Window* menu = ui.layoutRoot->FindChildByName(u"MainMenu");
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->Element(), nullptr);
        EXPECT_EQ(menu->Element()->name, String(u"button"));
        EXPECT_EQ(ui.layoutRoot->FindChildByName(u"plain")->Element(), nullptr);
        // A window made in code by element name finds the manager through its ancestors.
        auto* made = new UI::Window(menu, String(u"button"));
        EXPECT_EQ(made->Manager(), ui.manager.get());
        EXPECT_EQ(made->Element(), menu->Element());
        EXPECT_EQ(made->Parent(), menu);
        // The manager deletes the layout root when it is its root at shutdown; the context
        // must not delete it a second time.
        ui.manager->SetRoot(ui.layoutRoot.get());
    }
    const std::vector<uint8_t>* compiled = memory.Get("/game/XML/MainMenu.dat");
    ASSERT_NE(compiled, nullptr);
    EXPECT_TRUE(UI::IsCompiledLayout(*compiled));

    memory.Delete("/game/XML/MainMenu.xml");
    UI::UIContext ui;
    EXPECT_EQ(Start(ui), fromXml);
    EXPECT_NE(ui.layoutRoot->FindChildByName(u"MainMenu")->Element(), nullptr);
    // A screen inside the tree as root at shutdown is freed once, with the tree.
    ui.manager->SetRoot(ui.layoutRoot->FindChildByName(u"MainMenu"));
}

TEST_F(InitUITest, MissingOrBrokenFilesFail) {
    Put("MainMenu.xml", Bytes(menuXml));
    UI::UIContext noStyle;
    EXPECT_EQ(Start(noStyle), "failed");

    memory.Delete("/game/XML/MainMenu.xml");
    Put("uiconfig.xml", Bytes(styleXml));
    UI::UIContext noLayout;
    EXPECT_EQ(Start(noLayout), "failed");

    Put("MainMenu.dat", Bytes(std::string("\0\0\0\0\x07\0\0\0Wind", 12)));
    UI::UIContext cut;
    EXPECT_EQ(Start(cut), "failed");

    // An unparsable XML layout fails and leaves the old compiled form alone.
    Put("MainMenu.xml", Bytes("<Window className=\"Window\""));
    UI::UIContext broken;
    EXPECT_EQ(Start(broken), "failed");
    EXPECT_EQ(memory.Get("/game/XML/MainMenu.dat")->size(), 12u);
}

} // namespace
