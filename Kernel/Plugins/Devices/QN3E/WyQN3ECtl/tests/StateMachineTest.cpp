#include "Base/StateMachine.h"

#include <gmock/gmock.h>

namespace omvi::ctl
{
namespace
{

struct StateMachine : testing::Test
{
    int failures = 0;
    CStateMachine machine{[this](std::exception_ptr) { failures += machine.IsRunning(); }};

    StateMachine() { machine.SetStartEnd("A", "End"); }

    std::string After(const std::string& event)
    {
        machine.PostEvent(event);
        return machine.GetCurrentState();
    }
};

TEST_F(StateMachine, PrefersTheStatesOwnRowsAndTheFirstOfTwo)
{
    machine.AddTransition("A", "go", "B");
    machine.AddTransition("A", "go", "Wrong");
    machine.AddTransition("B", "_allevents", "C");
    machine.AddTransition("_allstates", "go", "End");
    machine.Start();

    EXPECT_EQ(After("unknown"), "A");
    EXPECT_EQ(After("go"), "B");
    EXPECT_EQ(After("go"), "C");
    EXPECT_EQ(After("go"), "End");
    EXPECT_FALSE(machine.IsRunning());
    EXPECT_EQ(After("go"), "End");
}

TEST_F(StateMachine, ReturnsToTheMarkWhateverHappensMeanwhile)
{
    machine.AddTransition("_allstates", "ask", "Waiting");
    machine.AddTransition("_allstates", "same", "_samestate");
    machine.AddTransition("_allstates", "mark", "_statemark");
    machine.AddTransition("Waiting", "answer", "_statemark");
    machine.Start();

    for (const char* event : {"ask", "same", "mark", "ask"})
        EXPECT_EQ(After(event), "Waiting") << event;
    EXPECT_EQ(After("answer"), "A");
}

TEST_F(StateMachine, ReportsAThrowingHandlerBeforeItStops)
{
    machine.AddTransition("A", "go", "B", [](const CQmNetData*) { throw 1; });
    machine.Start();

    EXPECT_EQ(After("go"), "A");
    EXPECT_EQ(After("go"), "A");
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(machine.IsRunning());
}

TEST_F(StateMachine, HandlesEveryPostOfEveryThreadOneAtATime)
{
    int handled = 0;
    machine.AddTransition("A", "count", "A", [&](const CQmNetData*) { ++handled; });
    machine.Start();
    {
        std::vector<std::jthread> posters;
        for (int thread = 0; thread < 4; ++thread)
            posters.emplace_back([&] {
                for (int post = 0; post < 500; ++post)
                    machine.PostEvent("count");
            });
    }
    EXPECT_EQ(handled, 2000);
}

TEST_F(StateMachine, SplitsItsVocabulary)
{
    machine.AddEvents("a, b;c,a");
    machine.AddStates(" d ");
    EXPECT_THAT(machine.Events(), testing::ElementsAre("_allevents", "a", "b", "c"));
    EXPECT_THAT(machine.States(), testing::ElementsAre("_allstates", "_samestate", "_statemark", "d"));
}

} // namespace
} // namespace omvi::ctl
