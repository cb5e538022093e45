#pragma once

// The one way a test starts another program: an argument vector (never a shell string), extra
// environment entries and a working folder in; the exit code and what it printed out.

#include "tests/common/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TestSupport {

struct ProcessResult {
    int exitCode = -1;  // -1: killed, crashed, did not start or did not end in time
    std::string output; // standard output, with standard error unless it was kept apart
    std::string errors; // standard error, when it was kept apart
};

// How a program is started: everything but its argument vector.
struct ProcessOptions {
    std::vector<std::string> env{}; // NAME=value entries added to the test's own environment
    std::string folder{};           // the working folder; empty: the test's own
    std::string input{};            // the file read as standard input; empty: nothing (/dev/null)
    bool errorsApart = false;       // standard error into ProcessResult::errors, not output
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
};

// A running program, started with fork and exec: argv[0] is its path (no search, no shell), its
// standard output (and standard error, unless errorsFile is named) goes to outputFile. The
// program is killed when the object goes before it ended.
class Process {
public:
    Process(const std::vector<std::string>& argv, const ProcessOptions& options,
            const std::string& outputFile, const std::string& errorsFile = {})
        : outputPath(outputFile), errorsPath(errorsFile) {
        // The child truncates the files only once it runs; until then Output() must not read an
        // earlier run's text as this one's.
        ::unlink(outputFile.c_str());
        if (!errorsFile.empty())
            ::unlink(errorsFile.c_str());
        pid = ::fork();
        if (pid == 0) {
            const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = errorsFile.empty()
                                ? out
                                : ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int in =
                ::open(options.input.empty() ? "/dev/null" : options.input.c_str(), O_RDONLY);
            if (out < 0 || err < 0 || in < 0 ||
                (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0))
                ::_exit(127);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            for (const auto& e : options.env)
                ::putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args;
            for (const auto& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        if (pid < 0)
            done = true;
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() {
        if (pid > 0 && !done) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Waits up to timeout; the exit code, or -1 when the program was killed (then or before) or
    // ended by a signal, so a crash never passes for an ordinary failure code.
    int Wait(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (Running()) {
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
    // Sends a signal to the running program (SIGTERM: what logout or `kill` sends).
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
    // What the program has printed so far.
    [[nodiscard]] std::string Output() const { return ReadText(outputPath); }
    [[nodiscard]] std::string Errors() const {
        return errorsPath.empty() ? std::string() : ReadText(errorsPath);
    }

private:
    std::string outputPath;
    std::string errorsPath;
    pid_t pid = -1;
    bool done = false;
    int code = -1;
};

// Runs a program to its end (or kills it after the timeout).
inline ProcessResult RunProcess(const std::vector<std::string>& argv,
                                const ProcessOptions& options = {}) {
    const TempFolder capture;
    Process process(argv, options, capture / "output.txt",
                    options.errorsApart ? capture / "errors.txt" : std::string());
    ProcessResult result;
    result.exitCode = process.Wait(options.timeout);
    result.output = process.Output();
    result.errors = process.Errors();
    return result;
}

// The path of a program in the build's program folder (datapack, puzzlecli, bowlcli…).
inline std::string BuiltProgram(const std::string& name) {
    return std::string(VANTOREL_BIN_DIR) + "/" + name;
}

// The words of an argument line split at spaces, for a test that writes a tool's arguments as one
// line; no quoting and no shell: a word with a space in it is given in a vector of its own.
inline std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        const size_t end = std::min(line.find(' ', at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Runs a program of the build's program folder with its arguments; by default its standard error
// is kept apart, so output holds exactly what it printed as its result.
inline ProcessResult RunBuiltProgram(const std::string& name,
                                     const std::vector<std::string>& arguments,
                                     const ProcessOptions& options = {.errorsApart = true}) {
    std::vector<std::string> argv{BuiltProgram(name)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProcess(argv, options);
}

} // namespace TestSupport
