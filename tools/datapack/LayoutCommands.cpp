#include "puzzles/shell/PuzzleModules.h"
#include "puzzles/ui/InitUI.h"
#include "puzzles/ui/Layout.h"
#include "puzzles/ui/SurfaceRenderer.h"
#include "puzzles/ui/UISystem.h"
#include "puzzles/ui/WindowFactory.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Tool::Args;

// The UI objects a layout is built with, made the way the program's start-up makes them: a
// style configuration (empty unless --style names a file), the renderer and a window manager.
// The factory is the program's; classes not linked into the tool are skipped like unknown ones.
bool MakeUI(Args args, UI::UIContext& ui, std::string& error) {
    std::string stylePath;
    std::vector<uint8_t> style;
    if (Tool::Option(args, "--style", stylePath)) {
        if (!Tool::ReadHostFile(stylePath, style)) {
            error = "cannot read " + stylePath;
            return false;
        }
    }
    ui.config = ParseUIConfig(reinterpret_cast<const char*>(style.data()), style.size());
    // Without a screen there is nothing to draw on, but controls may measure text: the
    // renderer with its own (empty) registries answers like a program with no fonts.
    ui.renderer = std::make_unique<UI::SurfaceRenderer>();
    ui.manager = std::make_unique<UI::WindowManager>(ui.renderer.get(), ui.config.get());
    return true;
}

// Builds a layout from XML with the toolkit's classes and writes the compiled form it produced.
int RunLayout(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--style"});
    if (pos.size() != 2)
        return Tool::Fail("layout needs IN.xml OUT.dat");
    std::vector<uint8_t> xml;
    if (!Tool::ReadHostFile(pos[0], xml))
        return Tool::Fail("cannot read " + pos[0]);
    xml.push_back(0);
    UI::UIContext ui;
    std::string error;
    if (!MakeUI(args, ui, error))
        return Tool::Fail(error);
    UI::MyWndFactory factory;
    InstallPuzzleWindows(factory);
    std::vector<uint8_t> compiled;
    ui.layoutRoot = UI::LoadLayout(reinterpret_cast<const char*>(xml.data()), ui.manager.get(),
                                   &factory, compiled);
    if (ui.layoutRoot == nullptr)
        return Tool::Fail(pos[0] + ": not a layout (unparsable, top window of unknown class, or " +
                          "nested deeper than " + std::to_string(UI::MAX_LAYOUT_DEPTH) + ")");
    std::FILE* out = std::fopen(pos[1].c_str(), "wb");
    if (out == nullptr)
        return Tool::Fail("cannot create " + pos[1]);
    const bool written = std::fwrite(compiled.data(), 1, compiled.size(), out) == compiled.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed)
        return Tool::Fail("cannot write " + pos[1]);
    return 0;
}

// Prints the window tree of a layout in either form.
int RunLayoutDump(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--style"});
    if (pos.size() != 1)
        return Tool::Fail("layout-dump needs FILE");
    std::vector<uint8_t> bytes;
    if (!Tool::ReadHostFile(pos[0], bytes))
        return Tool::Fail("cannot read " + pos[0]);
    UI::UIContext ui;
    std::string error;
    if (!MakeUI(args, ui, error))
        return Tool::Fail(error);
    UI::MyWndFactory factory;
    InstallPuzzleWindows(factory);
    if (UI::IsCompiledLayout(bytes)) {
        ui.layoutRoot = UI::LoadLayout(nullptr, ui.manager.get(), &factory, bytes);
    } else {
        bytes.push_back(0);
        std::vector<uint8_t> compiled;
        ui.layoutRoot = UI::LoadLayout(reinterpret_cast<const char*>(bytes.data()),
                                       ui.manager.get(), &factory, compiled);
    }
    if (ui.layoutRoot == nullptr)
        return Tool::Fail(pos[0] + ": not a loadable layout");
    const std::string tree = UI::DescribeTree(*ui.layoutRoot);
    std::fwrite(tree.data(), 1, tree.size(), stdout);
    return 0;
}

const Tool::Command layoutCommand{"layout", "IN.xml OUT.dat [--style uiconfig.xml]",
                                  "compile a window layout the way the puzzle program does",
                                  RunLayout};
const Tool::Command layoutDumpCommand{"layout-dump", "FILE [--style uiconfig.xml]",
                                      "print the window tree of a layout (XML or compiled)",
                                      RunLayoutDump};

} // namespace
