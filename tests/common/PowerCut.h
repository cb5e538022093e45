#pragma once

// Cutting a program's power in a test: a run that is killed with SIGKILL (nothing of the program
// runs after it, as when the machine loses power) at a chosen moment, either some time after its
// start or just after it began to write a file of a given name.

#include "engine/core/NumberText.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TestSupport {

// When a run loses its power.
struct PowerCut {
    enum class When {
        Never,      // the run ends by itself
        AfterStart, // `delay` after the program was started
        WhenSaving, // `delay` after the watched file was created in the watched folder
    };
    When when = When::Never;
    std::chrono::microseconds delay{0};
};

struct PowerCutResult {
    bool cut = false;    // the program was killed before it ended
    int exitCode = -1;   // when it ended by itself
    bool saving = false; // the watched file was created during the run
    std::string output;
};

// How many rounds a power-cut test plays: VANTOREL_POWER_CUT_ROUNDS when set (the long form of
// the soak sets it), else the short form's count.
inline int32_t PowerCutRounds(int32_t shortForm) {
    const char* text = std::getenv("VANTOREL_POWER_CUT_ROUNDS");
    int32_t value = shortForm;
    return text != nullptr && ParseWholeNumber(text, 1, 99999, value) ? value : shortForm;
}

// Runs argv with the extra environment entries, output to scratch/output.txt, and cuts its power
// as planned. watchFolder/watchName is the file whose creation starts a save (the temporary file
// a save writes before it renames it over the real one). Fails the test when the run takes longer
// than timeout.
inline PowerCutResult RunWithPowerCut(const std::vector<std::string>& argv,
                                      const std::vector<std::string>& env,
                                      const TempFolder& scratch, const std::string& watchFolder,
                                      const std::string& watchName, PowerCut plan,
                                      std::chrono::seconds timeout = std::chrono::seconds(120)) {
    PowerCutResult result;
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0) << std::strerror(errno);
    if (watch < 0)
        return result;
    EXPECT_GE(::inotify_add_watch(watch, watchFolder.c_str(), IN_CREATE | IN_MOVED_TO), 0)
        << watchFolder << ": " << std::strerror(errno);
    const std::string outputFile = scratch / "output.txt";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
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
    auto cutAt = std::chrono::steady_clock::time_point::max();
    if (plan.when == PowerCut::When::AfterStart)
        cutAt = start + plan.delay;
    const auto kill = [&] {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    };
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= cutAt) {
            kill();
            result.cut = true;
            break;
        }
        if (now - start > timeout) {
            kill();
            ADD_FAILURE() << "the run took longer than " << timeout.count() << " s";
            break;
        }
        // Wait for a file event, at most a millisecond, so the cut after a delay stays on time.
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, 1) <= 0)
            continue;
        alignas(inotify_event) char events[4096];
        const ssize_t n = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if ((e->mask & IN_CREATE) != 0 && e->len > 0 && watchName == e->name) {
                result.saving = true;
                // The save is a matter of microseconds: spin rather than sleep.
                if (plan.when == PowerCut::When::WhenSaving) {
                    cutAt = std::chrono::steady_clock::now() + plan.delay;
                    while (std::chrono::steady_clock::now() < cutAt) {
                    }
                }
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    ::close(watch);
    result.output = ReadText(outputFile);
    return result;
}

// The plan of round `round` of a power-cut test, drawn from a seeded generator: one round in
// five runs to its end, the others are cut at a random moment of the run (which lasts about
// runTime) or a few microseconds into a save.
inline PowerCut PlanPowerCut(std::mt19937& random, int32_t round,
                             std::chrono::milliseconds runTime) {
    PowerCut plan;
    if (round % 5 == 4)
        return plan;
    if (random() % 2 == 0) {
        plan.when = PowerCut::When::AfterStart;
        const auto span = std::chrono::duration_cast<std::chrono::microseconds>(runTime) * 11 / 10;
        plan.delay = std::chrono::microseconds(random() % static_cast<uint64_t>(span.count() + 1));
    } else {
        plan.when = PowerCut::When::WhenSaving;
        plan.delay = std::chrono::microseconds(random() % 3000);
    }
    return plan;
}

// Prints what round k planned and what happened, for the soak's summary and a failure's story,
// and returns the same for SCOPED_TRACE.
inline std::string DescribePowerCutRound(int32_t k, const PowerCut& plan,
                                         const PowerCutResult& run) {
    std::printf("round %d: %s after %lld us: %s%s\n", k,
                plan.when == PowerCut::When::Never        ? "no cut"
                : plan.when == PowerCut::When::AfterStart ? "cut from the start"
                                                          : "cut from the save",
                static_cast<long long>(plan.delay.count()), run.cut ? "cut" : "ran to the end",
                run.saving ? ", a save began" : "");
    return "round " + std::to_string(k) + (run.cut ? ", cut" : ", not cut") +
           (run.saving ? " after the save began" : "");
}

} // namespace TestSupport
