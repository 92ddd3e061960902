#include "SensorModel.h"

#include <algorithm>

namespace omvi::prepro
{
namespace
{

// Quarter turns: without a tooth, then for the teeth 11-18, 21-28, 31-38 and 41-48.
constexpr const char* kFrontUpright =
    " 2,  1, 1, 1, 2, 2, 2, 2, 2,  1, 1, 1, 0, 0, 0, 0, 0,  3, 3, 3, 0, 0, 0, 0, 0,  3, 3, 3, 2, 2, 2, 2, 2 ";
constexpr const char* kAllLying =
    " 2,  2, 2, 2, 2, 2, 2, 2, 2,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  2, 2, 2, 2, 2, 2, 2, 2 ";

constexpr const char* kSize1 = "OMVIDEMO_SIZE1";
constexpr const char* kSize2 = "OMVIDEMO_SIZE2";
constexpr const char* kDemo1 = "OMVI Rozo 1.tif";
constexpr const char* kDemo4 = "OMVI Rozo 4.tif";

using enum SensorFamily;
using enum CutCorners;

// clang-format off
constexpr SensorModel kModels[] = {
    {1, FirstGeneration, "OMVI",      40000, "BaseTransformOMVI_1",    34, "RotationDefaultOMVI_1", kFrontUpright, None,     0, kSize1,  kDemo1},
    {2, FirstGeneration, "OMVI",      40000, "BaseTransformOMVI_2",    34, "RotationDefaultOMVI_2", kFrontUpright, None,     0, kSize2,  kDemo4},
    {4, Quellar,         "OMVI Rozo", 15000, "BaseTransformQuellar_1", 34, "RotationDefaultOMVI_1", kFrontUpright, None,     0, kSize1,  kDemo1},
    {5, Quellar,         "OMVI Rozo", 15000, "BaseTransformQuellar_2", 34, "RotationDefaultOMVI_2", kFrontUpright, Left,   312, kSize2,  kDemo4},
    {8, Other,           "QN2",       19500, "BaseTransformQN2_12",     0, "RotationDefaultQN2_12", kFrontUpright, None,     0, kSize1,  kDemo1},
    {9, Other,           "QN2",       19500, "BaseTransformQN2_20",    33, "RotationDefaultQN2_20", kAllLying,     Bottom, 268, kSize2,  kDemo4},
};
constexpr SensorModel kUnknownModel =
    {0, Other,           "OMVI Rozo", 40000, "BaseTransformOMVI_2",    34, "RotationDefaultOMVI_2", kFrontUpright, None,     0, nullptr, kDemo4};
// clang-format on

} // namespace

const SensorModel& SensorModelOf(int32_t type)
{
    const SensorModel* model = std::ranges::find(kModels, type, &SensorModel::type);
    return model != std::end(kModels) ? *model : kUnknownModel;
}

int32_t SensorTypeOfWidth(int32_t width)
{
    switch (width)
    {
    case 750:
        return 1;
    case 900:
        return 2;
    case 854:
    case 1708:
        return 5;
    default:
        return 4;
    }
}

Rect SensorArea(int32_t type, int32_t width, int32_t height)
{
    if (type == 1 && height == 501)
        return {1, 1, width - 1, height};
    if (type == 2 && height == 641)
        return {0, 1, width, height};
    return {0, 0, width, height};
}

} // namespace omvi::prepro
