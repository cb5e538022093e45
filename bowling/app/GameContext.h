#pragma once

#include "bowling/screens/ScreenServices.h"

#include <memory>
#include <string>

class CBowling;
class FileSystem;
class String;

namespace Platform {
class Sound;
}

// The bowling program's composition root: it builds, owns and tears down every screen, game and
// resource, and hands them to each other as services. The running program has one, behind Get
// (only the program's main, its application object and the script commands reach for it);
// Initialise builds it and TearDown empties it again, so that a test can run a fresh program in
// the same process, and a test may build more of them to play two link endpoints side by side.
class GameContext final : public ScreenServices {
public:
    [[nodiscard]] static GameContext& Get();

    GameContext();
    ~GameContext() override;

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

    std::unique_ptr<FileSystem> files;
    // The player's folder when it is not the program folder (an installed game); else null and
    // "Settings.dat" lives in files.
    std::unique_ptr<FileSystem> userFiles;
};
