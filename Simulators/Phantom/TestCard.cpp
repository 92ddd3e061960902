#include "Simulators/Phantom/TestCard.h"

#include "Simulators/Phantom/Noise.h"

namespace omvi::phantom
{
namespace
{

constexpr int kTilesAcross = 24;
constexpr int kTilesDown = 16;

// About the range of the radiograph, so that the dose is judged right.
constexpr uint32_t kDarkest = 600;
constexpr uint32_t kRange = 2200;

} // namespace

Frame TestCard(int width, int height, int number)
{
    Frame card = Flat(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint32_t tile =
                Hash(x * kTilesAcross / width, y * kTilesDown / height, static_cast<uint32_t>(number));
            card.At(x, y) = static_cast<uint16_t>(kDarkest + tile % kRange);
        }
    return card;
}

} // namespace omvi::phantom
