#include "Frames.h"
#include "Geometry.h"
#include "Orientation.h"
#include "OrientationMarker.h"

#include <gtest/gtest.h>

namespace omvi::prepro
{
namespace
{

TEST(Geometry, RotationsAreClockwise)
{
    const Pixels expected[] = {{1, 2, 3, 4, 5, 6}, {4, 1, 5, 2, 6, 3}, {6, 5, 4, 3, 2, 1}, {3, 6, 2, 5, 1, 4}};
    for (uint32_t turns = 0; turns < 4; ++turns)
    {
        Frame source{3, 2, expected[0]};
        Frame turned = turns % 2 ? Flat(2, 3, 0) : Flat(3, 2, 0);
        Rotate(ViewOf(source), ViewOf(turned), turns);
        EXPECT_EQ(turned.pixels, expected[turns]);
    }
}

TEST(Orientation, FollowsTheRegionTheFlagsAndTheBaseTransform)
{
    RotationTable table{3};
    table[1] = 1;  // tooth 11
    table[13] = 2; // tooth 25
    table[32] = 5; // tooth 48
    const struct
    {
        const char* takeType;
        uint32_t base;
        int32_t flags;
        Orientation expected;
    } cases[] = {
        {"11XI", 34, 0x04, {false, 3}}, {"51XI", 34, 0x04, {false, 3}}, {"65XI", 1, 0x04, {true, 3}},
        {"48XI", 32, 0x04, {false, 0}}, {"19XI", 32, 0x04, {false, 3}}, {"91XI", 32, 0x04, {false, 3}},
        {"  XI", 32, 0x04, {false, 3}}, {"11XP", 32, 0x04, {false, 3}}, {"36XI", 34, 0x14, {false, 2}},
        {"46XI", 34, 0x10, {false, 0}}, {"27XI", 32, 0x18, {false, 1}}, {"75XI", 32, 0x08, {false, 3}},
        {"36XI", 33, 0x02, {false, 3}}, {"A1XI", 34, 0x10, {false, 3}}, {"C XI", 34, 0x04, {true, 3}},
        {"C XI", 0, 0x04, {false, 1}},  {"S XI", 3, 0x08, {true, 0}},   {"", 32, 0x10, {false, 2}},
    };
    for (const auto& [takeType, base, flags, expected] : cases)
        EXPECT_EQ(ChooseRotation(GetToothCode(takeType), base, flags, table), expected) << takeType << " " << base;
}

TEST(OrientationMarker, LiesInTheCornerOfTheBaseTransform)
{
    // The upright glyph 1 has its leftmost outline cell in row 7, column 2, and a stroke cell in row 5, column 3.
    const struct
    {
        uint32_t base;
        int outlineX, outlineY, strokeX, strokeY;
    } cases[] = {{0, 16, 10, 18, 11}, {32, 16, 49, 18, 48}, {1, 84, 38, 86, 39}, {34, 84, 21, 86, 20}};
    for (const auto& [base, outlineX, outlineY, strokeX, strokeY] : cases)
    {
        Frame image = Flat(100, 60, 1000);
        StampOrientationMarker(ViewOf(image), 1, base);
        EXPECT_EQ(image.At(outlineX, outlineY), 65535 - 750) << base;
        EXPECT_EQ(image.At(strokeX, strokeY), 65535 - 1000) << base;
    }

    Frame low = Flat(100, 23, 1000);
    StampOrientationMarker(ViewOf(low), 2, 34);
    EXPECT_EQ(low, Flat(100, 23, 1000));
}

} // namespace
} // namespace omvi::prepro
