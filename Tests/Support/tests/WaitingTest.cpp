#include "Tests/Support/Waiting.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

/// A wait that only its event ends, like a read that only bytes or a close end.
struct Wait
{
    Handle event{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    int endings = 0;

    int operator()() const { return WaitForSingleObject(event.Get(), INFINITE) == WAIT_OBJECT_0 ? 7 : 0; }
    void End()
    {
        ++endings;
        SetEvent(event.Get());
    }
};

TEST(WithPatience, EndsAWaitThatNothingAnswersAndSaysWhatItWaitedFor)
{
    Wait wait;
    try
    {
        WithPatience(
            "the answer", std::ref(wait), [&] { wait.End(); }, 50ms);
        ADD_FAILURE() << "the wait was not given up";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "gave up waiting for the answer");
    }
    EXPECT_EQ(wait.endings, 1);
}

TEST(WithPatience, LeavesAWaitThatEndsInTimeAlone)
{
    Wait wait;
    SetEvent(wait.event.Get());
    EXPECT_EQ(WithPatience("the answer", std::ref(wait), [&] { wait.End(); }), 7);
    EXPECT_EQ(wait.endings, 0);
}

} // namespace
} // namespace omvi
