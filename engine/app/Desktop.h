#pragma once

#include "engine/app/ProgramDocs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Clock;
class GameApp;

namespace Platform {
class Sound;
}

// What the desktop start-up needs to know about a program.
struct ProgramInfo {
    const char* name = "";  // command and messages: "cogitarn"
    const char* title = ""; // window title: "Cogitarn"
    const char* version = "";
    int32_t width = 0; // the program's screen in pixels
    int32_t height = 0;
    bool topmost = false;
    // Escape is a key of the program (it backs out of its screens) rather than a close request.
    bool escapeIsKey = false;
    // A file every data pack of the program holds (relative to the pack's folder): how the
    // program tells a folder with its pack from one without.
    const char* packFile = "";
    // The progress file a copy run from an unpacked archive kept beside itself.
    const char* settingsFile = "";
    // The player's other files kept beside it, which move to the user folder with it.
    std::vector<const char*> companionFiles;
    // For --help and the manual page: a line on what the program is, a paragraph more, the
    // program's own options (it parses them itself) and its keys.
    const char* summary = "";
    const char* description = "";
    std::vector<OptionDoc> options;
    std::vector<KeyDoc> keys;
    // Builds the application object over the given services.
    std::function<std::unique_ptr<GameApp>(const Clock&, Platform::Sound&)> makeApp;
};

// The desktop options. The programs take none on the handheld; these are for people (scale, full
// screen) and for tests and tools (headless, scripted and screenshot runs).
struct DesktopOptions {
    int32_t scale = 0; // 0: the largest whole scale that fits the desktop, at most 2
    bool fullscreen = false;
    bool headless = false;
    int32_t frames = -1; // -1: no limit
    std::string script;
    std::string screenshot;
    std::string dataFolder; // --data
    std::string userFolder; // --user-dir
    bool help = false;
    bool version = false;
    bool man = false;
};

// Exit codes of a desktop run.
constexpr int EXIT_OK = 0;
constexpr int EXIT_START_FAILED = 1; // a second copy, or start-up failed
constexpr int EXIT_USAGE = 2;        // bad options or a bad script
constexpr int EXIT_CHECK_FAILED = 3; // a script assertion failed
constexpr int EXIT_NO_SHUTDOWN = 4;  // the program did not close when asked

// Parses argv[1..]; false with a reason in error.
[[nodiscard]] bool ParseDesktopOptions(const std::vector<std::string>& args,
                                       DesktopOptions& options, std::string& error);

// The program's process entry: options, single-instance guard, window, display, Init, the frame
// loop, and the exit code.
int RunDesktop(int argc, char** argv, const ProgramInfo& info);
