#include "Simulators/Phantom/Sensor.h"

#include "Simulators/Phantom/Noise.h"
#include "Simulators/Phantom/Radiograph.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace omvi::phantom
{
namespace
{

constexpr int kSmallestSide = 16;
constexpr int kPixelsPerDeadPixel = 8000;
constexpr uint16_t kWhite = 4095;

uint32_t SeedOf(const std::string& serial)
{
    uint32_t seed = 0;
    for (const char character : serial)
        seed = Hash(character, 0, seed);
    return seed;
}

std::vector<float> MakeGains(int width, int height, uint32_t seed)
{
    std::vector<float> gains;
    gains.reserve(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            const float v = static_cast<float>(y) / static_cast<float>(height);
            const float falloff = 0.45f * ((u - 0.45f) * (u - 0.45f) + (v - 0.55f) * (v - 0.55f));
            gains.push_back(0.98f + falloff + 0.07f * Blotches(9 * u, 6 * v, seed) + 0.03f * Uniform(x, -1, seed) +
                            0.02f * Uniform(x, y, seed + 1));
        }
    return gains;
}

std::vector<int> MakeDeadPixels(const Sensor& sensor, uint32_t seed)
{
    std::set<int> dead;
    const auto kill = [&](int x, int y) {
        if (!sensor.IsDead(x, y))
            dead.insert(y * sensor.width + x);
    };
    const auto inner = [&](int draw, int axis, int size) {
        return 1 + static_cast<int>(Hash(draw, axis, seed + 2) % static_cast<uint32_t>(size - 2));
    };
    for (int draw = 0; draw < 3 + sensor.width * sensor.height / kPixelsPerDeadPixel; ++draw)
        kill(inner(draw, 0, sensor.width), inner(draw, 1, sensor.height));
    for (int i = 0; i < 9; ++i)
        kill(sensor.width / 2 + i % 3, sensor.height / 4 + i / 3);
    return {dead.begin(), dead.end()};
}

std::vector<int> Halved(const std::vector<int>& lines, int binnedCount)
{
    std::set<int> halved;
    for (const int line : lines)
        if (line / 2 < binnedCount)
            halved.insert(line / 2);
    return {halved.begin(), halved.end()};
}

void StickDeadPixels(const Sensor& sensor, Frame& raw)
{
    for (const int index : sensor.deadPixels)
        raw.pixels[static_cast<size_t>(index)] = index % 2 ? kWhite : 0;
    for (const int row : sensor.deadRows)
        std::fill_n(&raw.At(0, row), raw.width, 0);
    for (const int column : sensor.deadColumns)
        for (int y = 0; y < raw.height; ++y)
            raw.At(column, y) = column < raw.width / 2 ? kWhite : 0;
}

} // namespace

bool Sensor::IsDead(int x, int y) const
{
    return std::ranges::binary_search(deadRows, y) || std::ranges::binary_search(deadColumns, x) ||
           std::ranges::binary_search(deadPixels, y * width + x);
}

Sensor MakeSensor(int width, int height, const std::string& serial)
{
    if (width < kSmallestSide || height < kSmallestSide)
        throw std::invalid_argument{"the sensor is too small for its faults"};
    const uint32_t seed = SeedOf(serial);
    Sensor sensor;
    sensor.width = width;
    sensor.height = height;
    sensor.serial = serial;
    sensor.gains = MakeGains(width, height, seed);
    sensor.deadRows = {height * 5 / 8, height * 5 / 8 + 1};
    sensor.deadColumns = {width * 2 / 7, width * 4 / 5};
    sensor.deadPixels = MakeDeadPixels(sensor, seed);
    return sensor;
}

Sensor Binned(const Sensor& sensor)
{
    Sensor binned = sensor;
    binned.width /= 2;
    binned.height /= 2;
    binned.deadRows = Halved(sensor.deadRows, binned.height);
    binned.deadColumns = Halved(sensor.deadColumns, binned.width);
    binned.deadPixels.clear();
    binned.gains.clear();
    for (int y = 0; y < binned.height; ++y)
        for (int x = 0; x < binned.width; ++x)
        {
            float sensitivity = 0;
            bool dead = false;
            for (int i = 0; i < 4; ++i)
            {
                const int index = (2 * y + i / 2) * sensor.width + 2 * x + i % 2;
                sensitivity += 1 / sensor.gains[static_cast<size_t>(index)];
                dead = dead || std::ranges::binary_search(sensor.deadPixels, index);
            }
            binned.gains.push_back(4 / sensitivity);
            if (dead && !binned.IsDead(x, y))
                binned.deadPixels.push_back(y * binned.width + x);
        }
    return binned;
}

Frame Expose(const Sensor& sensor, const Frame& scene, uint32_t shot)
{
    if (scene.width != sensor.width || scene.height != sensor.height)
        throw std::invalid_argument{"the scene has not the sensor's size"};
    Frame raw = scene;
    for (size_t i = 0; i < raw.pixels.size(); ++i)
    {
        const float signal = scene.pixels[i] / sensor.gains[i];
        const float noise = sensor.noise * std::sqrt(signal) * Normal(static_cast<int>(i), -2, shot);
        raw.pixels[i] =
            static_cast<uint16_t>(std::clamp(signal + noise + sensor.darkLevel + 0.5f, 0.0f, float{kWhite}));
    }
    StickDeadPixels(sensor, raw);
    return raw;
}

Frame Expose(const Sensor& sensor)
{
    return Expose(sensor, Radiograph(sensor.width, sensor.height));
}

} // namespace omvi::phantom
