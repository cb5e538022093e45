#pragma once

#include "engine/core/String.h"
#include "engine/io/FileSystem.h"
#include "puzzles/app/SoundManager.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/points/PointsLedger.h"
#include "puzzles/resources/ResourceRegistry.h"
#include "puzzles/shell/ComicList.h"
#include "puzzles/shell/ProgressFile.h"
#include "puzzles/shell/SettingsRecord.h"
#include "puzzles/sudoku/SudokuPuzzleStore.h"
#include "puzzles/ui/InitUI.h"
#include "puzzles/ui/WindowFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LogicApp;
struct CubeScreenServices;
struct GameScreenServices;
struct LogicGridScreenServices;
struct PentominoScreenServices;
struct SudokuScreenServices;

// The puzzle program's owner of every long-lived service, one per process: the window toolkit
// (style, renderer, window manager, layout), the file tree and its folders, the pictures, fonts
// and sounds, the screens, the Sudoku puzzles, the Pentomino figures, the comics and the player's
// progress. It is made on first use (the application's constructor asks first) and destroyed by
// the application's Quit, which is how the program saves its progress and frees everything.
class AppContext {
public:
    // Makes the screen registered under a name; the screen modules install their own.
    using ScreenCreator = std::function<std::unique_ptr<State>()>;

    // The context, created when missing. While the context is being destroyed this is still the
    // dying one (a screen unloading at shutdown sees the services that are left), never a new,
    // empty context.
    static AppContext& Get();
    // The context, or null when there is none.
    [[nodiscard]] static AppContext* Existing();
    // Saves the progress and destroys the context when there is one.
    static void Destroy();

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Opens the program folder as the file tree and finds its "Images" and "XML" folders, creates
    // the resource registry, the Sudoku puzzle store and (when an application is attached) the
    // sound manager with the sounds of the "sound" folder. False with a one-line reason in missing
    // when the data pack is not there.
    [[nodiscard]] bool BaseLoad(std::string& missing);
    // The pictures and fonts of the group "Game", the Pentomino figures, the comics and
    // "settings.dat". False with a reason when the resource description is missing.
    [[nodiscard]] bool LoadGameData(std::string& missing);
    // The style, the renderer over the registries, the window manager and the layout. False with
    // a reason naming the file when one is missing or does not load.
    [[nodiscard]] bool InitUI(std::string& missing);
    // Adds the screens, in the order the menu offers them.
    void AddScreens();

    // Writes "settings.dat" after the current screen has copied its game in progress into the
    // record. False when the file could not be written (the old one is then untouched).
    bool SaveSettings();

    // The folder the file tree is built from: the executable's folder unless set (tests).
    void SetProgramFolder(const String& folder) { programFolder = folder; }
    // Replaces the screen registered under name (one of the game screens) with another kind.
    void SetScreenCreator(const String& name, ScreenCreator creator);

    [[nodiscard]] UI::WindowManager* Manager() const { return ui ? ui->manager.get() : nullptr; }
    [[nodiscard]] UI::Window* LayoutRoot() const { return ui ? ui->layoutRoot.get() : nullptr; }
    [[nodiscard]] UI::Renderer* Renderer() const { return ui ? ui->renderer.get() : nullptr; }
    // The window of that name below the screen window screenName (below the layout root), or null.
    [[nodiscard]] UI::Window* FindWindow(const String& screenName, const String& name) const;

    std::unique_ptr<UI::UIContext> ui;
    UI::MyWndFactory windowFactory;
    std::unique_ptr<FileSystem> fileSystem;
    // The player's folder when it is not the program folder (an installed game); else null and
    // "settings.dat" lives in fileSystem.
    std::unique_ptr<FileSystem> userFiles;
    std::unique_ptr<ResourceRegistry> resourceRegistry;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<SettingsRecord> settings;
    std::unique_ptr<StateManager> stateManager;
    LogicApp* app = nullptr;
    Folder* imagesFolder = nullptr;
    Folder* xmlFolder = nullptr;
    std::unique_ptr<SudokuPuzzleStore> sudokuStore;
    std::vector<PentominoFigure> figures;
    int32_t logicGridSize = 6;
    // What the screens show that settings.dat has no place for ("progress.dat").
    ScreenProgress screenProgress;
    ComicList comics;
    RewardProgress rewards;
    // The only way points are paid or spent; it keeps them in rewards.
    PointsLedger points{rewards.availablePoints, rewards.totalPoints};

    // What every game screen takes from the program; the functions below add each screen's own.
    void FillGameScreenServices(GameScreenServices& services);
    // What the cube screen takes from the program when it loads.
    [[nodiscard]] CubeScreenServices CubeServices();
    // What the logic grid screen takes from the program when it loads.
    [[nodiscard]] LogicGridScreenServices LogicGridServices();
    // What the Pentomino screen takes from the program when it loads.
    [[nodiscard]] PentominoScreenServices PentominoServices();
    // What the Sudoku screen takes from the program when it loads.
    [[nodiscard]] SudokuScreenServices SudokuServices();

private:
    AppContext();
    ~AppContext();

    // The tree "settings.dat" is read from and written to.
    [[nodiscard]] FileSystem& SaveFiles() { return userFiles ? *userFiles : *fileSystem; }

    String programFolder;
    // The program came up with its screens: only then does the exit replace "settings.dat", so a
    // start-up that failed never writes over the player's file.
    bool running = false;
    std::vector<std::pair<String, ScreenCreator>> screenCreators;
};
