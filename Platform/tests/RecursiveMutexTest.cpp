#include "Platform/Handle.h"
#include "Platform/RecursiveMutex.h"
#include "Tests/Support/Usage.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>

namespace omvi
{
namespace
{

/// On Windows' own threads, so that the threads library is not what is measured.
template <class Work>
void RunOnTwoThreads(Work& work)
{
    const auto run = [](void* parameter) -> DWORD {
        (*static_cast<Work*>(parameter))();
        return 0;
    };
    const std::array<Handle, 2> threads{Handle{CreateThread(nullptr, 0, run, &work, 0, nullptr)},
                                        Handle{CreateThread(nullptr, 0, run, &work, 0, nullptr)}};
    const std::array<HANDLE, 2> waits{threads[0].Get(), threads[1].Get()};
    ASSERT_EQ(WaitForMultipleObjects(2, waits.data(), TRUE, INFINITE), WAIT_OBJECT_0);
}

/// Each lock is held across a switch of threads, so that the other one finds it taken.
void MeetAtNewLocks(int rounds)
{
    constexpr int kTakes = 200;
    for (int round = 0; round < rounds; ++round)
    {
        RecursiveMutex mutex;
        int count = 0;
        auto work = [&] {
            for (int i = 0; i < kTakes; ++i)
            {
                const std::lock_guard outer{mutex};
                const std::lock_guard inner{mutex};
                ++count;
                SwitchToThread();
            }
        };
        RunOnTwoThreads(work);
        ASSERT_EQ(count, 2 * kTakes);
    }
}

TEST(RecursiveMutex, ThreadsThatMetAtItLeaveNoHandleBehind)
{
    MeetAtNewLocks(1);
    const size_t before = CountKernelHandles();
    MeetAtNewLocks(100);
    EXPECT_EQ(CountKernelHandles(), before);
}

TEST(RecursiveMutex, IsTakenAgainByItsHolderOnly)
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

} // namespace
} // namespace omvi
