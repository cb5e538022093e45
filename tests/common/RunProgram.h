#pragma once

// Test helpers that start a program as a child process and stage it in a throw-away folder.

#include "tests/common/TempFolder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TestSupport {

struct ProgramResult {
    int exitCode = -1;  // -1: killed or did not end in time
    std::string output; // stdout and stderr together
};

// A child process with its output going to a file.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::string& outputFile)
        : outputPath(outputFile) {
        // The child truncates the file only once it runs; until then Output() must not read an
        // earlier run's text as this one's.
        ::unlink(outputFile.c_str());
        pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            for (const auto& e : env)
                ::putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args;
            for (const auto& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid > 0 && !done) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Waits up to timeout; the exit code, or -1 when the child was killed or is still running.
    int Wait(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done) {
            int status = 0;
            const pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                done = true;
                code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() >= end) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
                done = true;
                code = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return code;
    }
    // Sends a signal to the running child (SIGTERM: what logout or `kill` sends).
    void Signal(int signal) {
        if (pid > 0 && !done)
            ::kill(pid, signal);
    }
    [[nodiscard]] bool Running() {
        if (done)
            return false;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            done = true;
            code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return false;
        }
        return true;
    }
    [[nodiscard]] std::string Output() const {
        std::string text;
        if (FILE* f = std::fopen(outputPath.c_str(), "rb")) {
            char chunk[4096];
            size_t n = 0;
            while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
                text.append(chunk, n);
            std::fclose(f);
        }
        return text;
    }

private:
    std::string outputPath;
    pid_t pid = -1;
    bool done = false;
    int code = -1;
};

// Runs a program to its end (or kills it after timeout) with extra environment entries.
inline ProgramResult RunProgram(const std::vector<std::string>& argv,
                                const std::vector<std::string>& env, const TempFolder& scratch,
                                std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    Child child(argv, env, scratch / "output.txt");
    ProgramResult result;
    result.exitCode = child.Wait(timeout);
    result.output = child.Output();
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
    Child child(argv, env, scratch / "output.txt");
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
            if (at != std::string::npos)
                out = std::atoi(line.c_str() + at + std::strlen(key));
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
