// A full-size image through a session, decoded and swapped, against a plain receive loop over the same bytes.

#include "Packets.h"
#include "Peer.h"

#include "QmNetSession.h"
#include "Tests/Support/Timing.h"

#include <cstdio>
#include <thread>

using namespace omvi;

namespace
{

constexpr size_t kBlocks = 11;
constexpr size_t kBlockSize = 512 * 1024;
constexpr int kRuns = 25;
constexpr double kMaxRatio = 2;

Bytes ImageOnTheWire()
{
    Bytes image;
    for (size_t block = 0; block < kBlocks; ++block)
        image = std::move(image) + OnTheWire(TCP_XRayImgBlock, Hex("00040000") + Bytes(kBlockSize));
    return image;
}

double SessionMilliseconds(Socket& listener, ByteView image)
{
    Mailbox<uint32_t> decoded;
    CQmNetSession session{[&](CQmNetSession*, const CQmNetData& raw) {
        decoded.Put(FromLines({"BLOBW #PictureData"}).FromRawData(raw));
    }};
    session.Open(kLoopback, listener.LocalEndpoint().port);
    session.Run();
    Socket device = listener.Accept(kPatience);

    const auto receive = [&] {
        const std::jthread sending{[&] { device.Send(image, kPatience); }};
        for (size_t block = 0; block < kBlocks; ++block)
            decoded.Take();
    };
    return BestMilliseconds(receive, kRuns);
}

double PlainMilliseconds(Socket& listener, ByteView image)
{
    Socket host = Socket::Tcp();
    host.Connect(listener.LocalEndpoint(), kPatience);
    Socket device = listener.Accept(kPatience);

    const auto receive = [&] {
        const std::jthread sending{[&] { device.Send(image, kPatience); }};
        ReceiveExactly(host, image.size());
    };
    return BestMilliseconds(receive, kRuns);
}

} // namespace

int main()
{
    Socket listener = Listener();
    const Bytes image = ImageOnTheWire();
    const double session = SessionMilliseconds(listener, image);
    const double plain = PlainMilliseconds(listener, image);

    std::printf("Device protocol, %zu blocks of 512 KB: %.1f ms, %.1f times a plain loop (%.1f ms); at most %.0f\n",
                kBlocks, session, session / plain, plain, kMaxRatio);
    return session <= kMaxRatio * plain ? 0 : 1;
}
