#pragma once

#include "engine/core/String.h"
#include "engine/io/FileSystem.h"
#include "puzzles/resources/ResourceRegistry.h"
#include "puzzles/app/SoundManager.h"
#include "puzzles/app/StateManager.h"

#include <memory>
#include <string>

class LogicApp;

// The puzzle program's owner of every long-lived service, one per process. It is made on first
// use (the application's constructor asks first) and destroyed by the application's Quit, which
// is how the program saves its settings and frees everything at exit.
class AppContext {
public:
    // Loads the program's screens and their data on the first frame; installed by the program.
    using ContentLoader = void (*)(AppContext& context);

    // The context, created when missing.
    static AppContext& Get();
    // The context, or null when there is none.
    [[nodiscard]] static AppContext* Existing();
    // Destroys the context when there is one.
    static void Destroy();

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Opens the program folder as the file tree and finds its "Images" and "XML" folders, then
    // creates the resource registry and (when an application is attached) the sound manager with
    // the sounds of the "sound" folder. False with a one-line reason in missing when the data pack
    // is not there.
    [[nodiscard]] bool BaseLoad(std::string& missing);

    // The folder the file tree is built from: the executable's folder unless set (tests).
    void SetProgramFolder(const String& folder) { programFolder = folder; }

    std::unique_ptr<FileSystem> fileSystem;
    std::unique_ptr<ResourceRegistry> resourceRegistry;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<StateManager> stateManager;
    LogicApp* app = nullptr;
    Folder* imagesFolder = nullptr;
    Folder* xmlFolder = nullptr;
    int32_t logicGridSize = 6;
    ContentLoader contentLoader = nullptr;

private:
    AppContext();
    ~AppContext();

    String programFolder;
};
