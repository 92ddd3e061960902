#include "Platform/Handle.h"
#include "Platform/Mutex.h"
#include "Tests/Support/Usage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace omvi
{
namespace
{

/// On the threads library's threads, as the product's are; its own lock and its table of threads are filled first.
template <class Work>
void RunOnTwoThreads(Work& work)
{
    std::thread first{work};
    std::thread second{work};
    first.join();
    second.join();
}

/// In each round one thread holds a new lock until the other has long been waiting for it. The locks stay, each at its
/// own address, until the handles are counted.
template <class Lock>
size_t HandlesAfterMeetingAtNewLocks(int rounds)
{
    std::vector<std::unique_ptr<Lock>> locks;
    for (int round = 0; round < rounds; ++round)
    {
        Lock& lock = *locks.emplace_back(std::make_unique<Lock>());
        const Handle held{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        LONG arrived = 0;
        int count = 0;
        auto work = [&] {
            const bool first = InterlockedIncrement(&arrived) == 1;
            if (!first)
                WaitForSingleObject(held.Get(), INFINITE);
            const std::lock_guard guard{lock};
            if (first)
            {
                SetEvent(held.Get());
                Sleep(20); // for the other thread to wait at the lock
            }
            ++count;
        };
        RunOnTwoThreads(work);
        EXPECT_EQ(count, 2);
    }
    return CountKernelHandles();
}

TEST(Mutex, ThreadsThatMeetAtOneMakeNoHandle)
{
    HandlesAfterMeetingAtNewLocks<Mutex>(1);
    const size_t before = CountKernelHandles();
    EXPECT_EQ(HandlesAfterMeetingAtNewLocks<Mutex>(20), before);
    EXPECT_EQ(HandlesAfterMeetingAtNewLocks<RecursiveMutex>(20), before);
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
    RunOnTwoThreads(meet);

    std::unique_lock lock{mutex};
    EXPECT_FALSE(changed.wait_for(lock, std::chrono::milliseconds{20}, [] { return false; }));
    EXPECT_TRUE(
        changed.wait_until(lock, std::chrono::steady_clock::now() - std::chrono::hours{1}, [] { return true; }));
    EXPECT_TRUE(lock.owns_lock());
}

} // namespace
} // namespace omvi
