/*
 * Owns and sequences the program's long-lived services behind one lazily created, process-wide
 * instance. Start-up calls BaseLoad, LoadGameData, InitUI and AddScreens in that order. Each later
 * step relies on what the earlier ones set up (the file tree and its folders, the resource
 * registry, the layout), and LoadGameData and InitUI report a missing prerequisite as a reason.
 * Game screens are built through screenCreators and take their services from the *Services
 * functions, which hand out pointers into this object. Destroy tears everything down in dependency
 * order, and the destructor saves only once AddScreens has set running.
 */
#include "puzzles/shell/AppContext.h"

#include "puzzles/cubeui/GameCuState.h"
#include "puzzles/logicgridui/GameEnState.h"
#include "puzzles/pentominoui/GamePmState.h"
#include "puzzles/shell/ExitState.h"
#include "puzzles/shell/LogicApp.h"
#include "puzzles/shell/MenuState.h"
#include "puzzles/shell/PuzzleModules.h"
#include "puzzles/shell/RewardsState.h"
#include "puzzles/sudokuui/GameSuState.h"
#include "puzzles/ui/ManagedSurfaceRenderer.h"

#include <cstdio>

namespace {

AppContext* context = nullptr;
// Set while the context is being destroyed: Get then answers with the dying context.
bool destroying = false;

} // namespace

// Creates the context on the first call. During Destroy the pointer still holds the dying object
// until delete returns, so a screen calling Get while unloading receives that object rather than a
// new context.
AppContext& AppContext::Get() {
    if (context == nullptr)
        context = new AppContext();
    return *context;
}

AppContext* AppContext::Existing() {
    return context;
}

void AppContext::Destroy() {
    if (context == nullptr || destroying)
        return;
    // The flag makes a Destroy reached again from inside the destructor return at once instead of
    // deleting twice.
    destroying = true;
    delete context;
    context = nullptr;
    destroying = false;
}

AppContext::AppContext()
    : settings(std::make_unique<SettingsRecord>()), stateManager(std::make_unique<StateManager>()) {
    // One creator per puzzle module, keyed by its state name. Each creator captures this and the
    // module entry, and calls the module's createScreen with this context.
    for (const PuzzleModule& module : PuzzleModules())
        screenCreators.emplace_back(module.stateName,
                                    [this, &module] { return module.createScreen(*this); });
    InstallPuzzleWindows(windowFactory);
}

AppContext::~AppContext() {
    if (UI::WindowManager* manager = Manager()) {
        // The whole layout becomes the root again, so the screens hear that they were left and
        // the tree is freed as one.
        manager->SetRoot(LayoutRoot());
    }
    // The screens' windows still exist, so the screen on display can hand in its game first.
    if (running)
        SaveSettings();
    // Screens first: they may still use the services below while they unload.
    stateManager.reset();
    resourceRegistry.reset();
    settings.reset();
    ui.reset();
    sudokuStore.reset();
    // The sounds go before the file tree that their data came from.
    soundManager.reset();
    // Both folders came from fileSystem's tree, so they are cleared before that tree is freed.
    imagesFolder = nullptr;
    xmlFolder = nullptr;
    userFiles.reset();
    fileSystem.reset();
    figures.clear();
    comics = ComicList();
}

bool AppContext::BaseLoad(std::string& missing) {
    // A desktop start-up has chosen the folders; a test names its program folder itself.
    const GameFolders* folders =
        programFolder.IsEmpty() && app != nullptr && !app->Folders().Data().empty()
            ? &app->Folders()
            : nullptr;
    fileSystem = folders != nullptr
                     ? std::make_unique<FileSystem>(String::FromUtf8(folders->Data()))
                 : programFolder.IsEmpty() ? std::make_unique<FileSystem>()
                                           : std::make_unique<FileSystem>(programFolder);
    // Dropped so that a repeated BaseLoad keeps no old user tree. A new one is made only when the
    // player's folder is not the data folder, and its Init result is ignored.
    userFiles.reset();
    if (folders != nullptr && !folders->UserIsData()) {
        userFiles = std::make_unique<FileSystem>(String::FromUtf8(folders->User()));
        static_cast<void>(userFiles->Init());
    }
    // On this failure fileSystem stays set but resourceRegistry stays null, which is what
    // LoadGameData and InitUI test for.
    if (fileSystem->Init() < 0 || fileSystem->Root() == nullptr) {
        missing = "cannot read the program folder " + fileSystem->BasePath().ToUtf8();
        return false;
    }
    imagesFolder = fileSystem->FindFolder(fileSystem->Root(), u"Images");
    xmlFolder = fileSystem->FindFolder(fileSystem->Root(), u"XML");
    for (const auto& [folder, name] :
         {std::pair{imagesFolder, "Images"}, std::pair{xmlFolder, "XML"}}) {
        if (folder == nullptr) {
            missing = std::string("data pack missing: no \"") + name + "\" folder in " +
                      fileSystem->BasePath().ToUtf8();
            return false;
        }
    }
    resourceRegistry = std::make_unique<ResourceRegistry>(*fileSystem);
    sudokuStore = std::make_unique<SudokuPuzzleStore>();
    sudokuStore->LoadPuzzleFiles(*fileSystem);
    // Tests without an application get no sound manager, so soundManager may stay null.
    if (app != nullptr) {
        soundManager = std::make_unique<SoundManager>(app->GetSound(), *fileSystem);
        // Without sounds the program runs silent; that is no reason to refuse to start.
        if (soundManager->Init())
            soundManager->LoadSamples(u"sound");
    }
    return true;
}

bool AppContext::LoadGameData(std::string& missing) {
    if (fileSystem == nullptr || resourceRegistry == nullptr) {
        missing = "the program folder was not opened";
        return false;
    }
    if (!resourceRegistry->LoadDescription()) {
        missing =
            "data pack missing: no \"XML/resources.xml\" in " + fileSystem->BasePath().ToUtf8();
        return false;
    }
    // The result is not checked: a missing "Game" group loads nothing and start-up goes on.
    resourceRegistry->LoadGroup(u"Game");
    std::vector<std::string> skipped;
    LoadPentominoFigures(*fileSystem, figures, &skipped);
    for (const std::string& line : skipped)
        std::fprintf(stderr, "cogitarn: %s\n", line.c_str());
    comics.Load(*fileSystem);
    std::string warning;
    // Settings and progress are both read from SaveFiles, the user tree when there is one. A
    // settings warning is printed only after progress has been read.
    SettingsFile::Read(SaveFiles(), *settings, figures, rewards, warning);
    ReadProgressFile(SaveFiles(), screenProgress);
    if (!warning.empty())
        std::fprintf(stderr, "cogitarn: %s\n", warning.c_str());
    return true;
}

bool AppContext::InitUI(std::string& missing) {
    if (resourceRegistry == nullptr || xmlFolder == nullptr) {
        missing = "the program folder was not opened";
        return false;
    }
    // uiconfig.xml must exist, while MainMenu.xml may be absent when MainMenu.dat is there. For
    // example, a pack with only MainMenu.dat passes, but a missing uiconfig.xml fails whatever
    // else exists.
    for (const char16_t* name : {u"uiconfig.xml", u"MainMenu.xml"}) {
        // Only the compiled layout may stand in for the XML form.
        if (fileSystem->FindFile(xmlFolder, name) == nullptr &&
            (String(name) == u"uiconfig.xml" ||
             fileSystem->FindFile(xmlFolder, u"MainMenu.dat") == nullptr)) {
            missing = "data pack missing: no \"XML/" + String(name).ToUtf8() + "\" in " +
                      fileSystem->BasePath().ToUtf8();
            return false;
        }
    }
    ui = std::make_unique<UI::UIContext>();
    auto renderer = std::make_unique<UI::ManagedSurfaceRenderer>(resourceRegistry->Images(),
                                                                 resourceRegistry->Fonts());
    if (!UI::InitUI(*fileSystem, xmlFolder, &windowFactory, std::move(renderer), *ui)) {
        missing = "data pack damaged: the layout in \"XML/MainMenu\" does not load";
        return false;
    }
    return true;
}

void AppContext::AddScreens() {
    // Looks a module's state name up in screenCreators, so creators replaced through
    // SetScreenCreator are the ones used; an unknown name yields null.
    auto creator = [this](const char16_t* name) -> std::unique_ptr<State> {
        for (auto& [key, create] : screenCreators) {
            if (key == name)
                return create();
        }
        return nullptr;
    };
    stateManager->AddState(std::make_unique<MenuState>());
    for (const PuzzleModule& module : PuzzleModules())
        stateManager->AddState(creator(module.stateName));
    stateManager->AddState(std::make_unique<RewardsState>());
    // The menu comes first, then the modules in PuzzleModules order, then the rewards screen.
    // MenuState is pushed before ExitState is added, and running is set last, so the exit save
    // only happens once this point is reached.
    stateManager->PushState(u"MenuState");
    stateManager->AddState(std::make_unique<ExitState>());
    running = true;
}

bool AppContext::SaveSettings() {
    if (fileSystem == nullptr || settings == nullptr)
        return false;
    if (State* current = stateManager != nullptr ? stateManager->Current() : nullptr)
        current->SaveProgress();
    // The pieces and clocks first: a cut between the two files leaves them at most one save
    // ahead of the settings, never behind. A folder that takes no file is told once, below.
    const bool progressWritten = WriteProgressFile(SaveFiles(), screenProgress);
    // The result depends on the settings file alone. A failed progress write is reported only when
    // settings succeeded, so a folder that refuses files gives a single message.
    if (SettingsFile::Write(SaveFiles(), *settings, figures, rewards)) {
        if (!progressWritten)
            std::fprintf(stderr, "cogitarn: progress.dat could not be written; the previous one "
                                 "is kept\n");
        return true;
    }
    std::fprintf(stderr, "cogitarn: settings.dat could not be written; the previous one is kept\n");
    return false;
}

// Every pointer handed out points into this context, so each stays valid until Destroy; clock is
// null without an application.
void AppContext::FillGameScreenServices(GameScreenServices& services) {
    services.manager = Manager();
    services.layoutRoot = LayoutRoot();
    services.states = stateManager.get();
    services.clock = app != nullptr ? &app->GetClock() : nullptr;
    services.availablePoints = &rewards.availablePoints;
    services.totalPoints = &rewards.totalPoints;
    services.points = &points;
}

CubeScreenServices AppContext::CubeServices() {
    CubeScreenServices services;
    FillGameScreenServices(services);
    services.files = fileSystem.get();
    services.images = resourceRegistry != nullptr ? &resourceRegistry->Images() : nullptr;
    services.settings = settings != nullptr ? &settings->cube : nullptr;
    return services;
}

LogicGridScreenServices AppContext::LogicGridServices() {
    LogicGridScreenServices services;
    FillGameScreenServices(services);
    services.save = settings != nullptr ? &settings->logicGrid : nullptr;
    services.size = &logicGridSize;
    services.elapsedMs = &screenProgress.logicGridElapsedMs;
    return services;
}

PentominoScreenServices AppContext::PentominoServices() {
    PentominoScreenServices services;
    FillGameScreenServices(services);
    services.figures = &figures;
    services.currentFigure = settings != nullptr ? &settings->sudoku.pentominoFigure : nullptr;
    services.progress = &screenProgress.pentomino;
    return services;
}

SudokuScreenServices AppContext::SudokuServices() {
    SudokuScreenServices services;
    FillGameScreenServices(services);
    services.files = fileSystem.get();
    // The user tree when there is one, else the program tree, the same choice as for settings.dat.
    services.userFiles = fileSystem != nullptr ? &SaveFiles() : nullptr;
    services.store = sudokuStore.get();
    services.settings = settings != nullptr ? &settings->sudoku : nullptr;
    services.sounds = soundManager.get();
    return services;
}

// An unknown name changes nothing. A replacement takes effect only if it is in place when
// AddScreens runs, since that is where the creators are called.
void AppContext::SetScreenCreator(const String& name, ScreenCreator creator) {
    for (auto& [key, create] : screenCreators) {
        if (key == name) {
            create = std::move(creator);
            return;
        }
    }
}

UI::Window* AppContext::FindWindow(const String& screenName, const String& name) const {
    UI::Window* root = LayoutRoot();
    UI::Window* screen = root != nullptr ? root->FindChildByName(screenName) : nullptr;
    return screen != nullptr ? screen->FindChildByName(name) : nullptr;
}
