#pragma once

#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UISystem.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

#include <memory>

class FileSystem;
class Folder;

namespace UI {

class WindowFactory;

// What the UI start-up makes and the program keeps until it exits: the style configuration, the
// renderer every look draws through, the window manager and the layout's top window.
struct UIContext {
    UIContext() = default;
    UIContext(const UIContext&) = delete;
    UIContext& operator=(const UIContext&) = delete;
    // Frees the window tree while the manager can still forget its windows, then the manager,
    // the renderer and the configuration.
    ~UIContext();

    std::unique_ptr<UISystem> config;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<WindowManager> manager;
    std::unique_ptr<Window> layoutRoot;
};

// The UI start-up: parses "uiconfig.xml" from xmlFolder, keeps renderer (the program passes a
// ManagedSurfaceRenderer over its registries), creates the manager, and builds the layout from
// "MainMenu.xml" (then writing "MainMenu.dat" beside it) or, when there is no XML form, from
// "MainMenu.dat". False when the style file or both layout forms are missing, or the layout does
// not load; ui then holds what was made so far.
[[nodiscard]] bool InitUI(FileSystem& files, Folder* xmlFolder, WindowFactory* factory,
                          std::unique_ptr<Renderer> renderer, UIContext& ui);

} // namespace UI
