#include "Simulators/EthernetDevice/EthernetDevice.h"

#include "QmNetSession.h"
#include "QmNetSocket.h"
#include "Platform/Text.h"
#include "Simulators/FlashImage/FlashImage.h"
#include "Tests/Support/Waiting.h"

#include <gmock/gmock.h>

// The takes themselves are tested with the device control. These tests are about what it relies on: that the faults
// happen, and that the device notices a host that errs.

namespace omvi::ethernet
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

/// A host that says only what a test tells it to.
class Host
{
public:
    struct Udp
    {
    };

    explicit Host(uint16_t port = 12837) { session.Open("127.0.0.1", port); }
    explicit Host(Udp) { session.OpenUdpBroadcast(12838, 12839); }

    void Send(uint16_t function, const std::vector<std::string>& lines = {"SD"}, bool descriptor = false)
    {
        CQmNetData packet;
        packet.FromMemTemplate(function, lines, descriptor);
        session.Write(&packet);
    }

    CQmNetData Receive(uint16_t function, const std::vector<std::string>& lines = {"SD"})
    {
        CQmNetData raw;
        // A read waits until bytes come, or the session closes.
        const std::string what = Format("packet %04X", function);
        if (!WithPatience(
                what, [&] { return session.Read(&raw); }, [this] { session.Close(); }))
            throw std::runtime_error{"the session ended before " + what};
        EXPECT_EQ(raw.header.functionId, function);
        CQmNetData packet;
        packet.FromMemTemplate(function, lines, false);
        packet.FromRawData(raw);
        return packet;
    }

    /// The State of the answer.
    int Ask(uint16_t request)
    {
        Send(request);
        return Receive(request + 1, {"W #State"})["State"].GetDataWord();
    }

    int AskForImage()
    {
        session.GetSocketPtr()->Send(Encode(ImageRequest({})));
        return Receive(kImage, {"W #State"})["State"].GetDataWord();
    }

    CQmNetSession session;
};

TEST(EthernetDevice, KeepsAnImageOverACutLinkUntilItIsReleased)
{
    EthernetDevice device{{.imageBlockWords = 5000}};
    device.faults.HoldBefore(kImageBlock);
    device.faults.CutLinkIn(kImageBlock, 2);
    Host first;
    ASSERT_EQ(first.AskForImage(), 1);
    const Exposure exposure = device.Expose();
    device.faults.WaitUntilHeld();
    EXPECT_EQ(Host{12835}.Ask(kReqState), 2);
    device.faults.Resume();
    device.WaitUntilDisconnected();

    Host host;
    EXPECT_EQ(host.Ask(kReqState), 3);
    EXPECT_EQ(host.AskForImage(), 0);
    ASSERT_EQ(host.Ask(kReqRescueImage), 1);
    host.Receive(kImageBegin);
    host.Receive(kPartBegin);
    std::vector<uint16_t> pixels;
    for (int block = 0; block < 2; ++block)
        std::ranges::copy(host.Receive(kImageBlock, {"ID", "DW", "BLOBW #Data"})["Data"].GetDataBlobWord(),
                          std::back_inserter(pixels));
    EXPECT_EQ(pixels, exposure.parts.at(0).frame.pixels);
    host.Receive(kPartEnd);
    host.Receive(kImageEnd);

    EXPECT_TRUE(device.HoldsImage());
    EXPECT_EQ(host.Ask(kReqRelease), 1);
    EXPECT_EQ(host.Ask(kReqState), 0);
    EXPECT_THAT(device.journal.Complaints(), ElementsAre());
}

TEST(EthernetDevice, SendsTheFlashImageInNumberedRows)
{
    EthernetDevice device{{.sensor2 = SmallSensor(77), .calibrationBlockWords = 1 << 20}};
    Host host;
    host.Send(kReqCalibTable);
    const CQmNetData table = host.Receive(kCalibTable);
    EXPECT_EQ(table.GetGrp("QN3CalibIDGrp", "NoOfQN3CalibIDs").at(1)["SerialNo"].GetDataDWord(), 77u);

    host.Send(kReqCalibData, {"W 18 #DeviceID"}, true);
    const Bytes rows = ToBytes(host.Receive(kCalibData, {"BA54", "BLOBW #Data"})["Data"].GetRawData());
    EXPECT_EQ(host.Receive(kCalibDataEnd)["DeviceID"].GetDataWord(), 18);

    const Bytes flash = phantom::FlashImage(SmallSensor(77).phantom);
    EXPECT_EQ(rows.at(1028), std::byte{1});
    EXPECT_EQ(ToBytes(ByteView{rows}.subspan(1030, 1024)), ToBytes(ByteView{flash}.subspan(1024, 1024)));
}

TEST(EthernetDevice, CommitsItsFaultsUntilTheyAreCleared)
{
    EthernetDevice device;
    Host host;
    device.faults.SplitPackets(1);
    device.faults.Ignore(kReqApiVersion);
    device.faults.Drop(kAlive);
    device.faults.Refuse(kReqServiceStart);
    device.faults.Tamper(
        kState, [](Packet& packet) { packet.Set("State", 9); }, 2);
    device.faults.Garble(kState, 3);

    host.Send(kReqApiVersion);
    host.Send(kReqAlive);
    EXPECT_EQ(host.Ask(kReqServiceStart), 0);
    EXPECT_EQ(host.Ask(kReqState), 0);
    EXPECT_EQ(host.Ask(kReqState), 9);
    EXPECT_THROW(host.Ask(kReqState), CQmNetException);

    device.faults.Clear();
    EXPECT_EQ(host.Ask(kReqServiceStart), 1);
    EXPECT_EQ(host.Ask(kReqState), 4);
    EXPECT_EQ(device.journal.Count(kReqApiVersion), 1u);
}

TEST(EthernetDevice, ComplainsOfRequestsThatAreWrong)
{
    EthernetDevice device;
    Host host;
    host.Send(kReqState, {"W #Surplus"});
    host.Send(kReqSetClock, {"TIME #Time"});
    host.Send(0x7777);
    host.Ask(kReqState);

    EXPECT_THAT(device.journal.Complaints(), ElementsAre(HasSubstr("2001"), HasSubstr("2130"), HasSubstr("7777")));
}

TEST(EthernetDevice, ReadsAnUpdateUntilABlockComesShort)
{
    EthernetDevice device{{.software = {.blockSize = 4}}};
    Host host;
    host.Send(kSelectVersion, {"W 1"});
    host.Receive(kUpdateState);
    host.Receive(kUpdateState);
    for (const char* block : {"BS abcd", "BS ef"})
    {
        host.Receive(kReqUpdateBlock);
        host.Send(kUpdateBlock, {"W 1", block});
    }
    for (const int state : {5, 6, 2})
        EXPECT_EQ(host.Receive(kUpdateState, {"W #State"})["State"].GetDataWord(), state);

    EXPECT_EQ(AsText(device.UpdateImage()), "abcdef");
    EXPECT_EQ(device.GetSettings().software.components.at(0).version, "V1.50");
}

TEST(EthernetDevice, AnswersBroadcastsBesideAnotherAndTakesOnlyItsOwnConfiguration)
{
    EthernetDevice one{{.listenAddress = "192.168.15.1", .ethernetAddress = {0, 0, 0, 0, 0, 1}}};
    EthernetDevice two{{.listenAddress = "192.168.15.2", .ethernetAddress = {0, 0, 0, 0, 0, 2}}};
    Host host{Host::Udp{}};

    host.Send(kUdpReqState);
    const auto sender = [&] { return host.Receive(kUdpState).GetPacketInfo().senderAddress; };
    EXPECT_THAT((std::vector{sender(), sender()}), testing::UnorderedElementsAre("192.168.15.1", "192.168.15.2"));

    two.AskForConfiguration();
    host.Receive(kUdpReqNetworkConfig);
    host.Send(kUdpNetworkConfig,
              {"W", "BA6 000000000002", "BA4 C0A80F09", "BA4 FFFFFF00", "BA4", "S New", "TIME", "DATE"});
    one.journal.WaitFor(kUdpNetworkConfig);
    two.journal.WaitFor(kUdpNetworkConfig);
    EXPECT_EQ(one.GetSettings().network, Network{});
    EXPECT_EQ(two.GetSettings().network, (Network{"New", "192.168.15.9", "255.255.255.0", "0.0.0.0"}));
    EXPECT_EQ(two.SavedNetwork(), Network{});
}

} // namespace
} // namespace omvi::ethernet
