#include "Platform/Com.h"

#include <cstdio>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // What a test printed must not be lost when it crashes or is timed out.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleMock(&argc, argv);
    const omvi::ComApartment apartment;
    return RUN_ALL_TESTS();
}
