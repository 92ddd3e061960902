#include "Platform/Handle.h"
#include "Platform/Mutex.h"
#include "Tests/Support/Usage.h"
#include "Tests/Support/Waiting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace omvi
{
namespace
{

/// On the threads library's threads, as the product's are.
template <class Work>
void RunOnTwoThreads(Work& work)
{
    std::thread first{work};
    std::thread second{work};
    first.join();
    second.join();
}

/// How many handles two threads leave behind that meet at new locks, the second waiting at each while the first holds
/// it. The same two threads do it all, after a first round that is not counted, so that only the locks can add any
/// (the threads' own go with them); the locks stay, each at its own address, until the handles are counted.
template <class Lock>
ptrdiff_t GrowthAfterMeetingAtNewLocks(int rounds)
{
    std::vector<std::unique_ptr<Lock>> locks;
    for (int round = 0; round <= rounds; ++round)
        locks.push_back(std::make_unique<Lock>());
    const Handle held{CreateSemaphoreA(nullptr, 0, rounds + 1, nullptr)};
    const Handle warm{CreateSemaphoreA(nullptr, 0, 2, nullptr)};
    const Handle go{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    LONG arrived = 0;
    auto work = [&] {
        const bool holds = InterlockedIncrement(&arrived) == 1;
        for (int round = 0; round <= rounds; ++round)
        {
            if (round == 1)
                SignalObjectAndWait(warm.Get(), go.Get(), kPatienceMilliseconds, FALSE);
            if (!holds)
                WaitForSingleObject(held.Get(), kPatienceMilliseconds);
            const std::lock_guard guard{*locks[round]};
            if (holds)
            {
                ReleaseSemaphore(held.Get(), 1, nullptr);
                Sleep(20); // for the other thread to wait at the lock
            }
        }
    };
    std::thread first{work};
    std::thread second{work};
    for (int thread = 0; thread < 2; ++thread)
        EXPECT_EQ(WaitForSingleObject(warm.Get(), kPatienceMilliseconds), WAIT_OBJECT_0) << "a thread's first round";
    const size_t before = CountKernelHandles();
    SetEvent(go.Get());
    first.join();
    second.join();
    return static_cast<ptrdiff_t>(CountKernelHandles()) - static_cast<ptrdiff_t>(before);
}

TEST(Mutex, ThreadsThatMeetAtOneMakeNoHandle)
{
    EXPECT_LE(GrowthAfterMeetingAtNewLocks<Mutex>(20), 0);
    EXPECT_LE(GrowthAfterMeetingAtNewLocks<RecursiveMutex>(20), 0);
}

TEST(Mutex, ARecursiveOneIsTakenAgainByItsHolderOnly)
{
    RecursiveMutex mutex;
    const std::lock_guard held{mutex};
    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
    bool taken = false;
    auto other = [&] {
        if (mutex.try_lock())
        {
            taken = true;
            mutex.unlock();
        }
    };
    RunOnTwoThreads(other);
    EXPECT_FALSE(taken);
}

TEST(ConditionVariable, WakesItsWaitersAndTellsWhetherAWaitEndedInTime)
{
    Mutex mutex;
    ConditionVariable changed;
    int arrived = 0;
    auto meet = [&] {
        std::unique_lock lock{mutex};
        if (++arrived == 2)
            changed.notify_all();
        changed.wait(lock, [&] { return arrived == 2; });
    };
    // A waiter that missed the wake-up is woken once more, and the test fails.
    WithPatience(
        "the waiters to wake", [&] { RunOnTwoThreads(meet); },
        [&] {
            const std::lock_guard lock{mutex};
            changed.notify_all();
        });

    std::unique_lock lock{mutex};
    EXPECT_FALSE(changed.wait_for(lock, std::chrono::milliseconds{20}, [] { return false; }));
    EXPECT_TRUE(
        changed.wait_until(lock, std::chrono::steady_clock::now() - std::chrono::hours{1}, [] { return true; }));
    EXPECT_TRUE(lock.owns_lock());
}

} // namespace
} // namespace omvi
