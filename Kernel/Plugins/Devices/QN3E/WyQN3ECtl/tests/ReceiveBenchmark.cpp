// How fast a full-size image gets from the wire into its file, and what waiting for the X-ray costs.

#include "Control.h"
#include "Platform/Com.h"
#include "Platform/File.h"
#include "Simulators/EthernetDevice/EthernetDevice.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Timing.h"
#include "Tests/Support/Workstation.h"

#include <cstdio>

using namespace omvi;
using namespace omvi::ethernet;

namespace
{

constexpr int kRuns = 7;
constexpr double kMaxRatio = 5;
constexpr double kMaxIdlePercent = 1;

void Arm(const std::string& folder)
{
    control::Connect();
    control::StartExam(folder);
    control::WaitForState("Ready for Xray");
}

/// Up to the request for the release, which follows the IMG file and its description.
double TakeMilliseconds(EthernetDevice& device)
{
    Arm(ScratchFolder());
    device.journal.Clear();
    device.faults.HoldBefore(kImageBlock);
    device.Expose();
    device.faults.WaitUntilHeld();
    const double time = Milliseconds([&] {
        device.faults.Resume();
        device.journal.WaitFor(kReqRelease);
    });
    control::WaitForState("finished");
    control::Disconnect();
    device.WaitUntilDisconnected();
    return time;
}

double PlainMilliseconds(ByteView bytes)
{
    Socket listener = Socket::Tcp();
    listener.Bind({"127.0.0.1", 0});
    listener.Listen();
    Socket sender = Socket::Tcp();
    sender.Connect(listener.LocalEndpoint(), kPatience);
    Socket receiver = listener.Accept(kPatience);
    const std::string path = ScratchFolder() + "plain.img";
    Bytes buffer(1 << 16);

    return Milliseconds([&] {
        const std::jthread sending{[&] { sender.Send(bytes, kPatience); }};
        File file = File::Create(path);
        for (size_t left = bytes.size(); left > 0;)
        {
            const size_t received = receiver.Receive(buffer, kPatience);
            file.Write(ByteView{buffer}.first(received));
            left -= received;
        }
        file.Close();
    });
}

double ProcessorMilliseconds()
{
    FILETIME unused, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &unused, &unused, &kernel, &user);
    return static_cast<double>(std::bit_cast<uint64_t>(kernel) + std::bit_cast<uint64_t>(user)) / 10'000;
}

double IdlePercent()
{
    Arm(ScratchFolder());
    const double before = ProcessorMilliseconds();
    const double waited = Milliseconds([] { std::this_thread::sleep_for(std::chrono::seconds{3}); });
    const double used = ProcessorMilliseconds() - before;
    control::Disconnect();
    return 100 * used / waited;
}

} // namespace

int main()
{
    const ComApartment apartment;
    AttachedSensor sensor = FullSizeSensor();
    sensor.calibrationType = AttachedSensor::kDemonstration;
    EthernetDevice device{{.sensor1 = sensor}};

    double take = std::numeric_limits<double>::infinity();
    double plain = take;
    for (int run = 0; run < kRuns; ++run)
    {
        take = std::min(take, TakeMilliseconds(device));
        plain = std::min(plain, PlainMilliseconds(AsBytes(device.LastExposure().parts[0].frame.pixels)));
    }
    const double idle = IdlePercent();

    std::printf("Ethernet image of 2000 x 1336, first block to file: %.1f ms, %.1f times a plain loop (%.1f ms); "
                "at most %.0f\n",
                take, take / plain, plain, kMaxRatio);
    std::printf("Waiting for the X-ray: %.2f %% of one processor; at most %.0f\n", idle, kMaxIdlePercent);
    return take <= kMaxRatio * plain && idle <= kMaxIdlePercent ? 0 : 1;
}
