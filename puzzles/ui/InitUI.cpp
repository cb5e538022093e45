#include "puzzles/ui/InitUI.h"

#include "engine/io/FileSystem.h"
#include "puzzles/ui/Layout.h"
#include "puzzles/ui/UISystem.h"

#include <utility>
#include <vector>

namespace UI {

namespace {

// The whole content of folder\name, with a zero byte after it so XML text can be parsed in
// place. False when the file is missing or cannot be read whole. Any size the file tree can
// report is accepted.
bool ReadText(FileSystem& files, Folder* folder, const String& name, std::vector<uint8_t>& out) {
    if (!files.ReadAll(folder, name, INT32_MAX, out))
        return false;
    out.push_back(0);
    return true;
}

} // namespace

UIContext::~UIContext() {
    if (manager != nullptr) {
        // The manager deletes whatever is its root; the layout tree is deleted here instead, so
        // a root inside that tree must not be deleted twice.
        Window* root = manager->TakeRoot();
        if (root != nullptr && (layoutRoot == nullptr || !root->IsChildOf(layoutRoot.get())))
            delete root;
    }
    layoutRoot.reset();
    manager.reset();
    renderer.reset();
    config.reset();
}

bool InitUI(FileSystem& files, Folder* xmlFolder, WindowFactory* factory,
            std::unique_ptr<Renderer> renderer, UIContext& ui) {
    std::vector<uint8_t> text;
    if (!ReadText(files, xmlFolder, u"uiconfig.xml", text))
        return false;
    ui.config = ParseUIConfig(reinterpret_cast<const char*>(text.data()), text.size() - 1);
    ui.renderer = std::move(renderer);
    ui.manager = std::make_unique<WindowManager>(ui.renderer.get(), ui.config.get());

    std::vector<uint8_t> compiled;
    if (files.FindFile(xmlFolder, u"MainMenu.xml") != nullptr) {
        if (!ReadText(files, xmlFolder, u"MainMenu.xml", text))
            return false;
        ui.layoutRoot = LoadLayout(reinterpret_cast<const char*>(text.data()), ui.manager.get(),
                                   factory, compiled);
        if (ui.layoutRoot == nullptr)
            return false;
        // Replaced whole through a temporary file, so a failed write never leaves a cut-off
        // compiled layout behind. The program runs on without it: the XML form is still there
        // and is read again at the next start.
        static_cast<void>(files.ReplaceFile(xmlFolder, u"MainMenu.dat", compiled.data(),
                                            static_cast<int32_t>(compiled.size())));
        return true;
    }
    if (!files.ReadAll(xmlFolder, u"MainMenu.dat", INT32_MAX, compiled))
        return false;
    if (compiled.empty())
        return false;
    ui.layoutRoot = LoadLayout(nullptr, ui.manager.get(), factory, compiled);
    return ui.layoutRoot != nullptr;
}

} // namespace UI
