#include "engine/app/Desktop.h"

#include "engine/app/GameApp.h"
#include "engine/app/GameFolders.h"
#include "engine/app/Script.h"
#include "engine/core/Clock.h"
#include "engine/core/NumberText.h"
#include "platform/InstanceLock.h"
#include "platform/Png.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "platform/sdl/SdlWindow.h"

#include <charconv>
#include <csignal>
#include <cstdio>

namespace {

// How many frames a program may take to shut down after it was asked to close.
constexpr int32_t ShutdownFrames = 100;

void Complain(const ProgramInfo& info, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", info.name, line.c_str());
}

// Set by SIGTERM, SIGINT or SIGHUP in a headless run (a windowed run hears them from SDL as a
// close request): the run then closes the way the window's close button does, so the program
// stores its progress as on any other way out.
volatile std::sig_atomic_t terminationAsked = 0;

void AskToTerminate(int) {
    terminationAsked = 1;
}

void CloseOnTermination() {
    struct sigaction action {};
    action.sa_handler = AskToTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        (void)sigaction(signal, &action, nullptr);
}

// Counts frames, feeds the script, and asks the program to close when the run is over.
class RunControl {
public:
    RunControl(GameApp& app, Platform::Window& window, const DesktopOptions& options,
               Script* script, const ScriptChecks& checks)
        : app(app), window(window), options(options), script(script), checks(checks) {}

    // Before the first frame and after each one.
    void Step() {
        if (exitCode != EXIT_OK)
            return;
        if (terminationAsked != 0 && !closeAsked) {
            closeAsked = true;
            window.PostMessage({Platform::MSG_CLOSE, 0, 0});
            return;
        }
        if (frames > 0 && closeAsked) {
            if (++framesSinceClose > ShutdownFrames) {
                failure = "did not close within " + std::to_string(ShutdownFrames) + " frames";
                exitCode = EXIT_NO_SHUTDOWN;
                window.PostQuit(0);
                return;
            }
            // A program may ignore a close that comes too early (before it can shut down).
            window.PostMessage({Platform::MSG_CLOSE, 0, 0});
            return;
        }
        if (script != nullptr && !script->Step(app, checks, failure)) {
            exitCode = EXIT_CHECK_FAILED;
            window.PostQuit(0);
            return;
        }
        // A headless run has no one to close it, so a hold ends it there.
        const bool scriptDone =
            script != nullptr && (script->Finished() || (options.headless && script->Holding()));
        const bool framesDone = options.frames >= 0 && frames >= options.frames;
        if (scriptDone || framesDone) {
            closeAsked = true;
            window.PostMessage({Platform::MSG_CLOSE, 0, 0});
        }
    }
    void FrameRan() {
        ++frames;
        Step();
    }
    // Whether the run needs every frame (a script or a frame count drives it, or it is closing)
    // rather than letting an idle program sleep.
    [[nodiscard]] bool WantsFrames() const {
        return closeAsked || options.frames >= 0 || (script != nullptr && !script->Holding());
    }

    [[nodiscard]] int ExitCode() const { return exitCode; }
    [[nodiscard]] const std::string& Failure() const { return failure; }

private:
    GameApp& app;
    Platform::Window& window;
    const DesktopOptions& options;
    Script* script;
    const ScriptChecks& checks;
    int32_t frames = 0;
    bool closeAsked = false;
    int32_t framesSinceClose = 0;
    int exitCode = EXIT_OK;
    std::string failure;
};

// The name of the single-instance lock, shared by both programs (application id 0).
std::string InstanceName(uint32_t appId) {
    char name[32];
    std::snprintf(name, sizeof name, "Vantorel_%08X", appId);
    return name;
}

int Run(const ProgramInfo& info, const DesktopOptions& options, const GameFolders& folders) {
    // Services: a headless run gets a clock that moves one frame at a time, a screen in memory
    // and no sound; a desktop run the real ones.
    ManualClock manualClock;
    SteadyClock steadyClock;
    const Clock& clock = options.headless ? static_cast<const Clock&>(manualClock) : steadyClock;
    std::unique_ptr<Platform::Sound> sound =
        options.headless ? std::make_unique<Platform::SilentSound>() : Platform::OpenSound();

    std::unique_ptr<GameApp> app = info.makeApp(clock, *sound);
    app->SetFolders(folders);
    ScriptChecks checks;
    app->RegisterScriptChecks(checks);
    Script script;
    std::string error;
    if (!options.script.empty() && !script.Load(options.script, checks, error)) {
        Complain(info, error);
        return EXIT_USAGE;
    }

    // A headless run is a test or a tool; it may run beside the game and beside other headless
    // runs, so only desktop runs take the single-instance lock.
    Platform::InstanceLock lock;
    if (!options.headless) {
        const Platform::InstanceLock::Result result = lock.Acquire(InstanceName(app->AppId()));
        if (result == Platform::InstanceLock::Result::OtherRunning) {
            Complain(info, lock.RaiseAnswered() ? "already running; asked it to come to the front"
                                                : "already running (it did not answer)");
            return EXIT_START_FAILED;
        }
    }

    std::unique_ptr<Platform::Window> window;
    if (options.headless) {
        CloseOnTermination();
        window = std::make_unique<Platform::OffscreenWindow>(info.width, info.height, &manualClock);
    } else {
        Platform::WindowOptions w;
        w.title = info.title;
        w.width = info.width;
        w.height = info.height;
        w.scale = options.scale > 0 ? options.scale
                                    : Platform::SdlWindow::FittingScale(info.width, info.height, 2);
        w.fullscreen = options.fullscreen;
        w.topmost = info.topmost;
        w.escapeIsKey = info.escapeIsKey;
        window = Platform::SdlWindow::Create(w, error);
        if (!window) {
            Complain(info, error);
            return EXIT_START_FAILED;
        }
        window->SetIdleService([&lock, raw = window.get()] {
            if (lock.Poll() > 0)
                raw->Raise();
        });
    }
    app->SetWindow(window.get());

    if (!app->CreateDisplay()) {
        Complain(info, "cannot initialise the display");
        app->DestroyDisplay();
        return EXIT_START_FAILED;
    }
    if (!app->Init()) {
        Complain(info, app->FailureReason().empty() ? "start-up failed" : app->FailureReason());
        app->DestroyDisplay();
        return EXIT_START_FAILED;
    }

    RunControl control(*app, *window, options, options.script.empty() ? nullptr : &script, checks);
    app->SetFrameObserver([&control] { control.FrameRan(); });
    app->SetFramesWanted([&control] { return control.WantsFrames(); });
    control.Step();
    app->Run();
    int exitCode = control.ExitCode();
    if (exitCode != EXIT_OK)
        Complain(info, control.Failure());
    // A program that loads its data in its first frames reports a failure there the way a failed
    // Init does: one line and exit code 1.
    if (exitCode == EXIT_OK && !app->FailureReason().empty()) {
        Complain(info, app->FailureReason());
        exitCode = EXIT_START_FAILED;
    }

    if (!options.screenshot.empty()) {
        const Platform::Screen& screen = window->GetScreen();
        if (screen.LastFrame().empty()) {
            Complain(info, "no frame was shown, so there is no screenshot");
            exitCode = exitCode == EXIT_OK ? EXIT_START_FAILED : exitCode;
        } else if (!Platform::WritePng565(options.screenshot, screen.LastFrame().data(),
                                          screen.Width(), screen.Height(), error)) {
            Complain(info, error);
            exitCode = exitCode == EXIT_OK ? EXIT_START_FAILED : exitCode;
        }
    }
    app->DestroyDisplay();
    app.reset();
    window.reset();
    return exitCode;
}

} // namespace

bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& options,
                         std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "--man") {
            options.man = true;
        } else if (a == "--fullscreen") {
            options.fullscreen = true;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--scale") {
            if (!hasValue || !ParseWholeNumber(args[++i], 1, 8, options.scale)) {
                error = "--scale needs a whole number from 1 to 8";
                return false;
            }
        } else if (a == "--frames") {
            if (!hasValue || !ParseWholeNumber(args[++i], 0, 100'000'000, options.frames)) {
                error = "--frames needs a number of frames";
                return false;
            }
        } else if (a == "--script") {
            if (!hasValue) {
                error = "--script needs a file";
                return false;
            }
            options.script = args[++i];
        } else if (a == "--screenshot") {
            if (!hasValue) {
                error = "--screenshot needs a file";
                return false;
            }
            options.screenshot = args[++i];
        } else if (a == "--data" || a == "--user-dir") {
            if (!hasValue || args[i + 1].empty()) {
                error = a + " needs a folder";
                return false;
            }
            (a == "--data" ? options.dataFolder : options.userFolder) = args[++i];
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (options.headless && options.frames < 0 && options.script.empty()) {
        error = "--headless needs --frames N or --script FILE (nothing would end the run)";
        return false;
    }
    return true;
}

int RunDesktop(int argc, char** argv, const ProgramInfo& info) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    DesktopOptions options;
    std::string error;
    if (!ParseDesktopOptions(args, options, error)) {
        Complain(info, error + " (try --help)");
        return EXIT_USAGE;
    }
    if (options.help) {
        std::fputs(UsageText(info).c_str(), stdout);
        return EXIT_OK;
    }
    if (options.man) {
        std::fputs(ManPage(info).c_str(), stdout);
        return EXIT_OK;
    }
    if (options.version) {
        std::printf("%s %s\n", info.name, info.version);
        return EXIT_OK;
    }
    GameFolders folders;
    GameFolders::Request request = GameFolders::ForProcess(info.name, info.packFile);
    request.dataOption = options.dataFolder;
    request.userOption = options.userFolder;
    if (!folders.Resolve(request, error)) {
        Complain(info, error);
        return EXIT_START_FAILED;
    }
    if (!folders.UserIsData()) {
        if (!folders.PrepareUser(error)) {
            Complain(info, error);
            return EXIT_START_FAILED;
        }
        std::vector<const char*> files = {info.settingsFile};
        files.insert(files.end(), info.companionFiles.begin(), info.companionFiles.end());
        for (const char* file : files)
            if (const std::string line = folders.AdoptFromProgramFolder(file); !line.empty())
                Complain(info, line);
    }
    const int code = Run(info, options, folders);
    Platform::SdlWindow::Shutdown();
    return code;
}
