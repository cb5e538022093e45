/*
 * Exercises Platform::InstanceLock, which keeps one holder for each name in a folder. A first
 * Acquire takes "<name>.lock" and opens an owner-only socket. A second Acquire is refused and asks
 * the holder to come forward, and the holder answers from Poll. The lock is free again once its
 * holder is destroyed, and a folder that cannot be used makes Acquire fail.
 */
#include "platform/InstanceLock.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace {

using Platform::InstanceLock;

TEST(InstanceLock, SecondHolderIsRefusedAndAsksTheFirstToRaise) {
    TestSupport::TempFolder folder;
    InstanceLock first;
    ASSERT_EQ(first.Acquire("Vantorel_00000000", folder.Path().string()),
              InstanceLock::Result::Acquired);
    EXPECT_EQ(first.LockPath(), folder / "Vantorel_00000000.lock");

    // Only the owner may use the socket.
    struct stat info {};
    ASSERT_EQ(::stat(first.SocketPath().c_str(), &info), 0);
    // The socket's mode must have no group or other bits (mode & 077 == 0).
    EXPECT_EQ(info.st_mode & 077, 0u);

    // The second copy waits for the answer, which the first gives from its loop.
    InstanceLock second;
    std::atomic<bool> done{false};
    InstanceLock::Result result = InstanceLock::Result::Failed;
    // The second Acquire waits for an answer that the first only gives from Poll, so the second
    // runs on a thread while this thread keeps polling.
    std::thread starter([&] {
        result = second.Acquire("Vantorel_00000000", folder.Path().string());
        done = true;
    });
    int32_t requests = 0;
    // The loop polls for at most about 2.5 seconds (500 × 5 ms). Poll returns how many requests it
    // handled, so the total must be exactly one.
    for (int i = 0; i < 500 && !done; ++i) {
        requests += first.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    starter.join();
    EXPECT_EQ(result, InstanceLock::Result::OtherRunning);
    EXPECT_TRUE(second.RaiseAnswered());
    EXPECT_EQ(requests, 1);
}

TEST(InstanceLock, LockIsFreeAgainOnceTheHolderIsGone) {
    TestSupport::TempFolder folder;
    {
        InstanceLock first;
        ASSERT_EQ(first.Acquire("Vantorel_00000000", folder.Path().string()),
                  InstanceLock::Result::Acquired);
    }
    InstanceLock next;
    EXPECT_EQ(next.Acquire("Vantorel_00000000", folder.Path().string()),
              InstanceLock::Result::Acquired);
    // No one else asked, so Poll handles nothing.
    EXPECT_EQ(next.Poll(), 0);
}

TEST(InstanceLock, HolderWithoutSocketStillLocksAndAnUnansweredRequestIsReported) {
    TestSupport::TempFolder folder;
    InstanceLock first;
    ASSERT_EQ(first.Acquire("Vantorel_00000000", folder.Path().string()),
              InstanceLock::Result::Acquired);
    // A socket that nobody serves (the holder is busy): the second copy still gives up.
    std::filesystem::remove(first.SocketPath());
    InstanceLock second;
    EXPECT_EQ(second.Acquire("Vantorel_00000000", folder.Path().string()),
              InstanceLock::Result::OtherRunning);
    EXPECT_FALSE(second.RaiseAnswered());
}

TEST(InstanceLock, UnusableFolderFails) {
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire("Vantorel_00000000", "/nonexistent-folder/for/sure"),
              InstanceLock::Result::Failed);
}

} // namespace
