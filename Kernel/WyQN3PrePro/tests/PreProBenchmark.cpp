// A whole take must be clearly faster than its dearest step, the diffusion filter, is in its plain form.

#include "Platform/File.h"
#include "Simulators/Phantom/SensorFile.h"
#include "Tests/Support/Timing.h"
#include "Tests/Support/Workstation.h"

#include "Denoising.h"
#include "Frames.h"
#include "PlainDiffusion.h"
#include "WyQN3PrePro.h"

#include <psapi.h>

#include <cmath>
#include <cstdio>

using namespace omvi;
using namespace omvi::prepro;

namespace
{

constexpr int kRounds = 9;
constexpr double kTargetRatio = 0.75;
constexpr double kTargetMegabytes = 64;

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double TimeTake(Frame& raw, const std::string& folder, int bitDepth)
{
    OwnedTake take;
    SetFieldText(take.ClassicTakeType, "11XI"); // a quarter turn, the dearest
    const double time = Milliseconds([&] {
        QN3P_Initialize(nullptr, (folder + "qn3.ini").c_str(), 1);
        QN3P_SetSensorData(5, 1, "05000123", nullptr, (folder + "sensor.kgf").c_str());
        QN3P_SetPreProOptions(bitDepth, 1, kTransformByTooth, nullptr);
        QN3P_PrePro(raw.pixels.data(), raw.width, raw.height, nullptr, &take);
    });
    if (!FieldText(take.AutoCorr).ends_with("X,0x0016 "))
        throw std::runtime_error{"the take was not corrected"};
    return time;
}

/// Leaves the settings and the sensor file in the folder.
Frame PrepareTake(const std::string& folder)
{
    const phantom::Sensor sensor = phantom::MakeSensor();
    WriteTextFile(folder + "qn3.ini", "[QN3]\nSAVEFLAGS=0\n");
    WriteWholeFile(folder + "sensor.kgf", SensorFile(sensor));
    return Expose(sensor);
}

} // namespace

int main()
{
    const std::string folder = ScratchFolder();
    const Frame raw = PrepareTake(folder);

    Frame image = raw;
    const size_t memoryBefore = Memory().WorkingSetSize;
    const double firstTake = TimeTake(image, folder, 16);
    const double megabytes = static_cast<double>(Memory().PeakWorkingSetSize - memoryBefore) / (1 << 20);

    // In turns, and the best of each, so that a busy machine slows all alike.
    double take8 = firstTake, take16 = firstTake, plain = INFINITY;
    for (int round = 0; round < kRounds; ++round)
    {
        take8 = std::min(take8, TimeTake(image = raw, folder, 8));
        take16 = std::min(take16, TimeTake(image = raw, folder, 16));
        image = raw;
        plain = std::min(plain, Milliseconds([&] { PlainDiffusionFilter(image, 1); }));
    }

    Frame fast = raw;
    WorkBuffers buffers;
    DenoisingFilter(ViewOf(fast), {1, 30, 2000, 1000, 750}, 1 / 15.0, buffers);
    const bool sameBits = fast == image;

    QN3P_SetLogCallback([](const char* line) {
        if (std::string_view{line}.ends_with("ms\n"))
            std::fputs(line, stdout);
    });
    TimeTake(image = raw, folder, 16);

    const double ratio = std::max(take8, take16) / plain;
    std::printf("\nA take of %d x %d: %.0f ms at 8 bits, %.0f ms at 16 bits, %.0f ms the first time\n", raw.width,
                raw.height, take8, take16, firstTake);
    std::printf("The plain diffusion filter alone: %.0f ms, %s bits\n", plain, sameBits ? "the same" : "OTHER");
    std::printf("Ratio: %.2f (at most %.2f)\n", ratio, kTargetRatio);
    std::printf("Memory beyond the caller's buffer: %.0f MB (at most %.0f)\n", megabytes, kTargetMegabytes);
    return sameBits && ratio <= kTargetRatio && megabytes <= kTargetMegabytes ? 0 : 1;
}
