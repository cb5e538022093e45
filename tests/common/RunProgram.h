#pragma once

// Test helpers that run a program to a point of its game and stage it in a throw-away folder.

#include "engine/core/NumberText.h"
#include "tests/common/Process.h"
#include "tests/common/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TestSupport {

// The environment entries of a run without a display or a sound card.
inline const std::vector<std::string>& HeadlessDrivers() {
    static const std::vector<std::string> entries{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    return entries;
}

// What a program run to its end left: its exit code and its output and errors together.
using ProgramResult = ProcessResult;
// A program running alongside the test, started the older way (environment entries and an output
// file), kept while the bowling tests use it.
class Child : public Process {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::string& outputFile)
        : Process(argv, {.env = env}, outputFile) {}
};

// Runs a program to its end (or kills it after timeout) with extra environment entries; its
// output stays in scratch/output.txt beside what it wrote, for a failed test to be looked into.
inline ProgramResult RunProgram(const std::vector<std::string>& argv,
                                const std::vector<std::string>& env, const TempFolder& scratch,
                                std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    Process process(argv, {.env = env}, scratch / "output.txt");
    ProgramResult result;
    result.exitCode = process.Wait(timeout);
    result.output = process.Output();
    return result;
}

// The lines of a program's output that hold text (a dump's lines of one window, say).
inline std::vector<std::string> LinesWith(const std::string& output, const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The whole number a piece of a dump starts with (12 of "12 easy", -3 of "-3,4"); -1 when it starts
// with none.
inline int32_t LeadingNumber(std::string_view text) {
    const size_t end =
        std::min(text.find_first_not_of("0123456789", text.starts_with('-') ? 1 : 0), text.size());
    int32_t value = -1;
    return ParseWholeNumber(text.substr(0, end), INT32_MIN, INT32_MAX, value) ? value : -1;
}

// How a test ends a program in the middle of its game.
enum class CloseBy {
    // The script runs out.
    EndOfScript,
    // SIGTERM, as a logout or `kill` sends, once the script has reached its last line.
    Terminate,
};

// Runs a script that ends with "dump" and closes the program the given way once the dump has
// been written: at the end of the script, or by SIGTERM while the program waits after it.
inline ProgramResult RunAndClose(std::vector<std::string> argv, const std::string& script,
                                 const std::vector<std::string>& env, const TempFolder& scratch,
                                 CloseBy how) {
    const std::string path = scratch / "close.script";
    WriteFile(path, how == CloseBy::Terminate ? script + "wait 1000000\n" : script);
    argv.push_back("--script");
    argv.push_back(path);
    if (how == CloseBy::EndOfScript)
        return RunProgram(argv, env, scratch);
    Process child(argv, {.env = env}, scratch / "output.txt");
    // The dump is written and flushed in one piece, its first line the screen's window.
    auto dumped = [&child] {
        const std::string text = child.Output();
        return text.rfind("Window ", 0) == 0 || text.find("\nWindow ") != std::string::npos;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (child.Running() && !dumped() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    child.Signal(SIGTERM);
    ProgramResult result;
    result.exitCode = child.Wait(std::chrono::seconds(30));
    result.output = child.Output();
    return result;
}

// Every way a test closes a program in the middle of its game, named for the test's trace: the
// end of the script, SIGTERM, and the --frames limit at frame `frames` (which must fall after
// the script's dump; the program waits there for it).
struct CloseWay {
    const char* name;
    CloseBy how;
    std::vector<std::string> extra; // arguments after the program's name
    std::string end;                // what the script does after its dump
};
inline std::vector<CloseWay> EveryCloseWay(int frames) {
    return {
        {"end of script", CloseBy::EndOfScript, {}, ""},
        {"SIGTERM", CloseBy::Terminate, {}, ""},
        {"--frames", CloseBy::EndOfScript, {"--frames", std::to_string(frames)}, "wait 1000000\n"}};
}

// RunAndClose the given way: argv is the program and its own arguments.
inline ProgramResult RunAndClose(const CloseWay& way, std::vector<std::string> argv,
                                 const std::string& script, const std::vector<std::string>& env,
                                 const TempFolder& scratch) {
    argv.insert(argv.end(), way.extra.begin(), way.extra.end());
    return RunAndClose(argv, script + way.end, env, scratch, way.how);
}

// Copies the program into folder, as the programs read their data from their own folder.
inline std::string StageProgram(const std::string& executable, const TempFolder& folder) {
    const std::string target = folder / std::filesystem::path(executable).filename().string();
    std::filesystem::copy_file(executable, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}

} // namespace TestSupport

namespace TestSupport {

// Where xvfb-run is, or empty when this machine has none.
inline std::string FindXvfbRun() {
    for (const char* candidate : {"/usr/bin/xvfb-run", "/usr/local/bin/xvfb-run"}) {
        if (::access(candidate, X_OK) == 0)
            return candidate;
    }
    return {};
}

struct XvfbCapture {
    int exitCode = -1; // the program's exit code after it was asked to close
    int windowX = -1;  // the window's position and size on the X screen (xwininfo)
    int windowY = -1;
    int windowWidth = 0;
    int windowHeight = 0;
    std::string screenshot; // PNG of the whole X screen
    std::string log;
};

// Starts the program windowed on a private X server (1280 × 1344, big enough for the puzzle
// window at scale 2), waits for its window, screenshots the X screen, then asks the program to
// close (SIGTERM, which SDL turns into a close request) and collects its exit code. Tests that may
// run at the same time pass different firstServer numbers, so their X servers never race for one.
inline XvfbCapture CaptureUnderXvfbOnce(const std::string& xvfbRun,
                                        const std::vector<std::string>& programArgs,
                                        const std::string& title, const TempFolder& folder,
                                        int firstServer) {
    std::string command;
    for (const auto& a : programArgs)
        command += "'" + a + "' ";
    const std::string dir = folder.Path().string();
    const std::string script = command +
                               "& pid=$!\n"
                               "i=0\n"
                               "while ! xwininfo -name " +
                               title +
                               " >/dev/null 2>&1; do\n"
                               "  i=$((i+1)); [ $i -gt 400 ] && break; sleep 0.05\n"
                               "done\n"
                               "sleep 1\n"
                               "xwininfo -name " +
                               title + " > '" + dir +
                               "/info.txt' 2>&1\n"
                               "import -window root '" +
                               dir +
                               "/x.png'\n"
                               "kill -TERM $pid\n"
                               "wait $pid\n"
                               "echo $? > '" +
                               dir + "/exit.txt'\n";
    WriteFile(folder / "capture.sh", script);
    const ProgramResult r = RunProgram(
        {xvfbRun, "-a", "-n", std::to_string(firstServer), "-s", "-screen 0 1280x1344x24",
         "/bin/sh", folder / "capture.sh"},
        {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + dir,
         "LSAN_OPTIONS=suppressions=" +
             (std::filesystem::path(__FILE__).parent_path() / "lsan-desktop.supp").string()},
        folder, std::chrono::seconds(90));
    XvfbCapture capture;
    capture.log = r.output;
    capture.screenshot = folder / "x.png";
    std::ifstream exitFile(folder / "exit.txt");
    exitFile >> capture.exitCode;
    std::ifstream info(folder / "info.txt");
    std::string line;
    while (std::getline(info, line)) {
        const auto value = [&](const char* key, int& out) {
            const auto at = line.find(key);
            if (at == std::string::npos)
                return;
            std::string_view number = std::string_view(line).substr(at + std::strlen(key));
            number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
            // A value xwininfo did not print as a number leaves the field at "unknown".
            (void)ParseWholeNumber(number, -65536, 65536, out);
        };
        value("Absolute upper-left X:", capture.windowX);
        value("Absolute upper-left Y:", capture.windowY);
        value("Width:", capture.windowWidth);
        value("Height:", capture.windowHeight);
    }
    return capture;
}

// As above, with a second try on a fresh X server when the window never appeared: on a loaded
// machine the program now and then cannot reach the server xvfb-run just started ("x11 not
// available"), which says nothing about the program. A program that never opens its window fails
// both tries, and the log keeps both.
inline XvfbCapture CaptureUnderXvfb(const std::string& xvfbRun,
                                    const std::vector<std::string>& programArgs,
                                    const std::string& title, const TempFolder& folder,
                                    int firstServer) {
    XvfbCapture capture = CaptureUnderXvfbOnce(xvfbRun, programArgs, title, folder, firstServer);
    if (capture.windowWidth != 0)
        return capture;
    const std::string firstLog = capture.log;
    std::filesystem::remove(folder / "info.txt");
    std::filesystem::remove(folder / "exit.txt");
    capture = CaptureUnderXvfbOnce(xvfbRun, programArgs, title, folder, firstServer + 7);
    capture.log = "first try:\n" + firstLog + "\nsecond try:\n" + capture.log;
    return capture;
}

} // namespace TestSupport
