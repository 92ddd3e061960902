// <program> [TAKES [SEED [FAULT]]]
//
// FAULT is the name of one of the road's faults, which every take then has, or "no fault".

#include "Endurance.h"

#include "Platform/Com.h"

#include <cstdio>
#include <random>

#include <gmock/gmock.h>

namespace
{

omvi::endurance::Plan plan;

} // namespace

const omvi::endurance::Plan& omvi::endurance::GetPlan()
{
    return plan;
}

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    GTEST_FLAG_SET(brief, true);
    testing::InitGoogleMock(&argc, argv);
    if (argc > 1)
        plan.takes = std::stoi(argv[1]);
    plan.seed = argc > 2 ? std::stoul(argv[2]) : std::random_device{}();
    if (argc > 3)
        plan.fault = argv[3];

    const omvi::ComApartment apartment;
    return RUN_ALL_TESTS();
}
