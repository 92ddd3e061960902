#include "Platform/Com.h"
#include "Tests/Support/Waiting.h"

#include <cstdio>

#include <gmock/gmock.h>

namespace
{

class UnwindingLimit : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override { omvi::TestEnded(); }
};

} // namespace

int main(int argc, char** argv)
{
    // What a test printed must not be lost when it crashes or is timed out.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleMock(&argc, argv);
    omvi::LimitUnwinding();
    testing::UnitTest::GetInstance()->listeners().Append(new UnwindingLimit);
    const omvi::ComApartment apartment;
    return RUN_ALL_TESTS();
}
