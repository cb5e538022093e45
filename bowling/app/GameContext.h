#pragma once

#include "bowling/app/ScreenSwitcher.h"
#include "bowling/net/LinkChoice.h"
#include "engine/graphics/BitmapFont.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class BwlGame;
class CBowling;
class CCalculateSystemStatus;
class Clock;
class EnterHighScoreForm;
class FileSystem;
class GenericAnimMng;
class HelpViewer;
class HighScoreViewer;
class ImageTable;
class Keyboard;
class Menu;
class MultiPlayer;
class NetGameHandler;
class Settings;
class SingleGame;
class SoundBank;
class State;
class TextTable;
class TrigTables;
class String;

namespace Graphics {
class Surface16;
}
namespace Platform {
class Sound;
}

// The one object that owns every screen, game and resource of the bowling program. Created on
// first use of Get; Initialise builds it and TearDown empties it again, so that a test can run
// a fresh program in the same process.
class GameContext {
public:
    [[nodiscard]] static GameContext& Get();

    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
    ~GameContext();

    // The start-up steps that build the context, in order: file tree, settings, games and main
    // menu, trig tables, fonts, texts, the other screens, sound bank and simulation. False at
    // the first failure, with one line for the player in failure. note receives a line to print
    // without failing (a damaged settings file kept aside).
    [[nodiscard]] bool Initialise(const String& programFolder, CBowling* app,
                                  Platform::Sound& sound, std::string& failure, std::string& note);
    // Prepares the screens that need the loaded pictures (the last start-up step); with
    // `--link-join` the connection screen opens joining that computer.
    void PrepareScreens();
    // Once per frame after the current screen: a linked game covered by another screen (the
    // name entry) still hears its link.
    void PollLinkInBackground();
    // Destroys everything in shutdown order: keyboard, trig tables, sounds, screens and games;
    // writes "Settings.dat" (when asked); then texts and the file tree. False when the settings
    // could not be written (the file on disk is then untouched).
    [[nodiscard]] bool TearDown(bool saveSettings = true);
    [[nodiscard]] bool IsInitialised() const { return files != nullptr; }

    // Draws a text with a font (nothing when the font is not loaded) and remembers it, so that
    // scripted runs can ask what a screen shows.
    void DrawString(Graphics::Surface16& surface, const Utils::BitmapFont* with, int32_t x,
                    int32_t y, std::u16string_view text);
    // The texts drawn since the last ClearDrawnTexts.
    [[nodiscard]] const std::vector<std::u16string>& DrawnTexts() const { return drawnTexts; }
    void ClearDrawnTexts() { drawnTexts.clear(); }

    // Milliseconds of the program's clock (0 while no clock is set, as in tests of one screen).
    [[nodiscard]] uint32_t TickCount() const;
    // The games' random choices (the lamp's messages) come from one generator, so that the two
    // devices of a linked game, seeded alike, choose alike.
    void SeedRandom(uint32_t seed) { random.seed(seed == 0 ? 1u : seed); }
    // A uniform number in [0, 1), computed without library distributions so that every build
    // draws the same sequence from the same seed.
    [[nodiscard]] double RandomUnit();

    // The screen that receives frames and input; every switch goes through it.
    ScreenSwitcher screens;
    std::unique_ptr<Menu> mainMenu;
    BwlGame* currentGame = nullptr;
    std::unique_ptr<SingleGame> singleGame;
    // The two-device game; the connection screen makes it current once the link is up.
    std::unique_ptr<MultiPlayer> multiPlayer;
    // The protocol handler of the two-device game; a new host or join replaces it.
    std::unique_ptr<NetGameHandler> netHandler;
    std::unique_ptr<SoundBank> sounds;
    std::unique_ptr<ImageTable> images;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<HelpViewer> helpViewer;
    std::unique_ptr<HighScoreViewer> highScoreViewer;
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<EnterHighScoreForm> enterHighScore;
    std::unique_ptr<TextTable> texts;
    std::unique_ptr<GenericAnimMng> animations;
    std::unique_ptr<CCalculateSystemStatus> simulation;
    std::unique_ptr<TrigTables> trig;
    Utils::BitmapFont font, selectedFont, smallFont, font20;
    std::unique_ptr<FileSystem> files;
    // The player's folder when it is not the program folder (an installed game); else null and
    // "Settings.dat" lives in files.
    std::unique_ptr<FileSystem> userFiles;
    // The application's clock; set by the application after Initialise.
    const Clock* clock = nullptr;
    // How this run plays over a link (`--link`, `--link-port`, `--link-join`...); the
    // application sets it before Initialise.
    LinkChoice link;

private:
    GameContext();

    std::vector<std::u16string> drawnTexts;
    std::minstd_rand random;
};
