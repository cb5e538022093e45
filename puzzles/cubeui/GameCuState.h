#pragma once

#include "engine/core/Array.h"
#include "engine/core/Stopwatch.h"
#include "puzzles/app/GameScreenServices.h"
#include "puzzles/app/State.h"
#include "puzzles/cube/CubeDrag.h"
#include "puzzles/cube/CubeFigure.h"
#include "puzzles/cube/CubeModel.h"
#include "puzzles/cubeui/CubePicture.h"
#include "puzzles/ui/ScreenWindows.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Clock;
class FileSystem;
class ImageRegistry;
class StateManager;
struct CubeSettings;
class CubeView;

namespace UI {
class EventArgs;
class FixedButton;
class ImageList;
class Label;
class Scroller;
class Window;
class WindowManager;
} // namespace UI

// What the cube screen uses of the program: the program owns all of it and hands it over when
// the screen loads, so the screen needs nothing from the program's own module.
struct CubeScreenServices : GameScreenServices {
    FileSystem* files = nullptr;
    ImageRegistry* images = nullptr;
    // The cube's items of the settings record.
    CubeSettings* settings = nullptr;
};

// The cube play screen: the picture of the cube's three visible faces with its animated quarter
// turns, the drag gesture, the rotation and sequence buttons, undo, reset, quick save and load,
// the new-game, chooser, help and win layers and the clock; the game is kept in the settings
// record between visits.
class GameCuState final : public State {
public:
    using ServicesSource = std::function<CubeScreenServices()>;
    explicit GameCuState(ServicesSource source);
    ~GameCuState() override;

    // The windows of "GameCuMenu" the screen binds, with their classes and layers.
    [[nodiscard]] static std::span<const UI::WindowSlot<GameCuState>> WindowTable();
    [[nodiscard]] static std::vector<UI::WindowRequirement> Windows();

    // Binds the table (a missing window fails the load with its name) and reads the cube's
    // pictures and figures.
    void Load() override;
    void Unload() override;
    void Enter() override;
    // Closes every layer; the progress was handed in by SaveProgress just before.
    void Leave() override;
    void Update() override;
    void Render(Graphics::Surface16& target) override;
    // A turn in progress moves every frame; otherwise the play clock's next second.
    [[nodiscard]] int64_t MillisecondsToNextChange() const override;
    // The cube and the figure's thumbnail, drawn over the windows, when they change.
    void CollectDamage(Graphics::DamageList& damage) override;
    // The cube, its history and the clock into the settings.
    void SaveProgress() override;
    // Escape with no layer open: leaves the screen.
    bool Back() override;

    // The desktop keys: a face letter turns that face clockwise (counter-clockwise with shift),
    // X, Y and Z the whole cube, Backspace undoes; in the chooser the arrows choose a figure.
    bool KeyDown(int32_t key, bool shift) override;

    [[nodiscard]] const CubeModel& Model() const { return model; }

private:
    // Shows or hides one of the bound layers (the modal ones through the window manager).
    void ShowLayer(UI::Window* layer, bool shown);
    [[nodiscard]] bool Playing() const;
    // A layer (new game, chooser, help, win box) lies open over the cube.
    [[nodiscard]] bool LayerOpen() const;
    // The cube takes turns, undo, reset and the save slot: a game on, not won, nothing over it.
    [[nodiscard]] bool TakesMoves() const;
    void ShowCube(bool shown);
    void StartPlaying();
    void UpdateTime();
    // The arrow keys choose a figure in the chooser; false for other keys.
    bool ChooserKey(int32_t key);

    bool OnNewGame(const UI::EventArgs&);
    bool OnNewClassic(const UI::EventArgs&);
    bool OnNewPuzzle(const UI::EventArgs&);
    bool OnPuzzleStart(const UI::EventArgs&);
    bool OnChooserNext(const UI::EventArgs&);
    bool OnChooserPrevious(const UI::EventArgs&);
    bool OnChooserBack(const UI::EventArgs&);
    bool OnNewGameBack(const UI::EventArgs&);
    bool OnHelpBack(const UI::EventArgs&);
    bool OnHelp(const UI::EventArgs&);
    bool OnHelpScroll(const UI::EventArgs&);
    bool OnExit(const UI::EventArgs&);
    bool OnNewGameButton(const UI::EventArgs&);
    bool OnExitButton(const UI::EventArgs&);
    bool OnWinOk(const UI::EventArgs&);
    bool OnMoveButton(const UI::EventArgs&);
    bool OnUndo(const UI::EventArgs&);
    bool OnReset(const UI::EventArgs&);
    bool OnQuickSave(const UI::EventArgs&);
    bool OnQuickLoad(const UI::EventArgs&);
    bool OnCubeDown(const UI::EventArgs&);
    bool OnCubeUp(const UI::EventArgs&);

    ServicesSource source;
    CubeScreenServices services;
    CubeModel model;
    CubeDrag drag;
    CubeFrameSets frameSets;
    Array<CubeFigure> figures;
    std::optional<Stopwatch> clock;
    UI::ScreenLayers layers;
    CubeView* view = nullptr;
    // The cube picture is shown (not hidden behind the new-game or chooser layer).
    bool cubeVisible = false;
    // The game on display was won (the win box was shown for it).
    bool won = false;
    // Step (1-8) of the front move's animation shown in this frame, and whether the front move
    // has started animating.
    int step = 1;
    bool animating = false;
    // Playing time at a quick save, restored with the cube by a quick load. The settings record
    // has no place for it, so a game continued from there (or reset) loads without moving the
    // clock.
    std::optional<uint32_t> savedSeconds;
    // What the picture over the windows showed when it was last drawn: a change damages it.
    struct PictureShown {
        bool drawn = false;
        CubeStickers stickers{};
        uint32_t move = 0;
        int step = 1;
        int32_t x = 0;
        int32_t y = 0;
        int32_t thumbnail = -1;
        bool operator==(const PictureShown&) const = default;
    };
    PictureShown pictureShown;
    // What Render draws now.
    [[nodiscard]] PictureShown Picture() const;
    // Where a picture at that origin may change pixels (the cube and the thumbnail).
    [[nodiscard]] Graphics::Rect PictureArea(const PictureShown& picture) const;

    // The windows of the table, bound at load.
    UI::Window* screen = nullptr;
    UI::Window* cubeWindow = nullptr;
    UI::Label* typeLabel = nullptr;
    UI::Label* timeLabel = nullptr;
    // The rotation buttons, then the sequence buttons, as the model names them.
    UI::FixedButton* moveButtons[10] = {};
    UI::FixedButton* undoButton = nullptr;
    UI::FixedButton* resetButton = nullptr;
    UI::FixedButton* quickSaveButton = nullptr;
    UI::FixedButton* quickLoadButton = nullptr;
    UI::FixedButton* newGameButton = nullptr;
    UI::FixedButton* helpButton = nullptr;
    UI::FixedButton* exitButton = nullptr;
    UI::Window* newGameLayer = nullptr;
    UI::FixedButton* classicButton = nullptr;
    UI::FixedButton* puzzleButton = nullptr;
    UI::FixedButton* newGameBack = nullptr;
    UI::Window* chooser = nullptr;
    UI::ImageList* chooserList = nullptr;
    UI::FixedButton* chooserPrevious = nullptr;
    UI::FixedButton* chooserNext = nullptr;
    UI::FixedButton* chooserStart = nullptr;
    UI::FixedButton* chooserBack = nullptr;
    UI::Window* helpPage = nullptr;
    UI::Window* helpClip = nullptr;
    UI::Window* helpText = nullptr;
    UI::Scroller* helpScroller = nullptr;
    UI::FixedButton* helpBack = nullptr;
    UI::Window* winBox = nullptr;
    UI::Label* wonPoints = nullptr;
    UI::Label* availablePoints = nullptr;
    UI::FixedButton* winOk = nullptr;
};
