#include "Packets.h"
#include "Peer.h"

#include "Platform/Text.h"
#include "QmNetSession.h"

#include <gmock/gmock.h>

#include <future>

namespace omvi
{
namespace
{

using testing::ElementsAre;
using testing::StartsWith;

class Session : public testing::Test
{
protected:
    Session() { CQmNetThreadCaller::Instance(RecordFailure); }

    ~Session() override
    {
        session.Close();
        EXPECT_TRUE(g_failures.IsEmpty());
    }

    void Connect(bool run = true)
    {
        session.Open(kLoopback, listener.LocalEndpoint().port);
        if (run)
            session.Run();
        peer = listener.Accept(kPatience);
        peer.SendWithoutDelay();
    }

    /// A read waits until bytes come, or the session closes.
    bool Read(CQmNetData& packet)
    {
        return WithPatience(
            "a packet", [&] { return session.Read(&packet); }, [this] { session.Close(); });
    }

    Socket listener = Listener();
    Socket peer = Socket::Tcp(); ///< Outlives the session, which would report its end.
    Mailbox<CQmNetData> received;
    CQmNetSession session{[this](CQmNetSession*, const CQmNetData& packet) { received.Put(packet); }};
};

CQmNetData EveryType(bool descriptor)
{
    return FromLines(Split(kEveryTypeDescriptor, '\n'), descriptor);
}

void FillEveryType(CQmNetData& packet)
{
    using Item = CQmNetDataItem;
    packet["Word"].SetData(uint16_t{0x1234});
    packet["DWord"].SetData(int32_t{-2});
    packet["Id"].SetData(Item::SessionId{0x0102, 0x0304, 0, 0, 0, 0, 0, 0, 0, 0, 0xAABB});
    packet["Text"].SetData("A\xFC");
    packet["ByteText"].SetData("hi");
    packet["Date"].SetData(M4TDATE{5, 3, 2007});
    packet["Time"].SetData(M4TTIME{14, 30, 0});
    packet["Blob"].SetData(Hex("010203"));
    packet["Small"].SetData(Item::SmallBlobValue{Hex("FF")});
    packet["Words"].SetData(Item::BlobValue{AsBytes(std::array<uint16_t, 5>{0x0102, 0x0304, 0x0506, 0x0708, 0x090A})});
    packet["SmallWords"].SetData(Item::SmallBlobValue{AsBytes(std::array<uint16_t, 1>{0xABCD})});
    packet["DWords"].SetData(Item::SmallBlobValue{AsBytes(std::array<uint32_t, 2>{0x01020304, 0x05060708})});
    packet["Array"].SetData(Hex("090807"));
    std::vector<CQmNetData>& group = packet.SetGrp("Group", "Count", 2);
    group[0]["Value"].SetData(uint32_t{7});
    group[0]["Label"].SetData("x");
    group[1]["Value"].SetData(uint32_t{8});
}

void ExpectEveryType(const CQmNetData& packet)
{
    EXPECT_EQ(packet["Word"].GetDataWord(), 0x1234);
    EXPECT_EQ(packet["DWord"].GetDataSDWord(), -2);
    EXPECT_EQ(packet["Id"].GetDataID()[10], 0xAABB);
    EXPECT_EQ(packet["Text"].GetDataString(), "A\xFC");
    EXPECT_EQ(packet["ByteText"].GetDataString(), "hi");
    EXPECT_EQ(packet["Date"].GetDataDate(), (M4TDATE{5, 3, 2007}));
    EXPECT_EQ(packet["Time"].GetDataTime(), (M4TTIME{14, 30, 0}));
    EXPECT_EQ(packet["Blob"].GetDataBlobByte(), Hex("010203"));
    EXPECT_EQ(packet["Small"].GetDataSmallBlobByte(), Hex("FF"));
    EXPECT_THAT(packet["Words"].GetDataBlobWord(), ElementsAre(0x0102, 0x0304, 0x0506, 0x0708, 0x090A));
    EXPECT_THAT(packet["SmallWords"].GetDataSmallBlobWord(), ElementsAre(0xABCD));
    EXPECT_THAT(packet["DWords"].GetDataSmallBlobDWord(), ElementsAre(0x01020304, 0x05060708));
    EXPECT_THAT(packet["Array"].GetDataByteArray(), ElementsAre(9, 8, 7, 0));
    EXPECT_EQ(packet.GetGrp("Group", "Count").at(0)["Label"].GetDataString(), "x");
    EXPECT_EQ(packet.GetGrp("Group", "Count").at(1)["Value"].GetDataDWord(), 8u);
}

Bytes EveryTypeOnTheWire(bool descriptor)
{
    return OnTheWire(0xF000, (descriptor ? Described(kEveryTypeDescriptor) : Bytes{}) + kEveryTypeBytes, descriptor);
}

TEST_F(Session, SendsEveryTypeAsExactlyItsBytes)
{
    Connect();
    for (const bool descriptor : {false, true, false})
    {
        CQmNetData packet = EveryType(descriptor);
        FillEveryType(packet);
        session.Write(&packet);
        const Bytes expected = EveryTypeOnTheWire(descriptor);
        EXPECT_EQ(ReceiveExactly(peer, expected.size()), expected);
    }
}

TEST_F(Session, DecodesAnAnswerWhereverItIsCut)
{
    Mailbox<size_t> chunks;
    session.SetMonitor([&](ByteView chunk) { chunks.Put(chunk.size()); });
    Connect();
    for (const bool descriptor : {false, true})
    {
        const Bytes answer = EveryTypeOnTheWire(descriptor);
        for (size_t cut = 1; cut < answer.size(); ++cut)
        {
            for (const ByteView piece : {ByteView{answer}.first(cut), ByteView{answer}.subspan(cut)})
            {
                peer.Send(piece);
                ASSERT_EQ(chunks.Take(), piece.size());
            }
            CQmNetData packet = descriptor ? FromLines({"SD"}) : EveryType(false);
            packet.FromRawData(received.Take());
            ExpectEveryType(packet);
        }
    }
    session.Close();
}

TEST_F(Session, ReadsNothingOnceClosedUntilItOpensAgain)
{
    // Close drops the bytes of a packet that has begun to arrive; no more can come.
    Mailbox<size_t> chunks;
    session.SetMonitor([&](ByteView chunk) { chunks.Put(chunk.size()); });
    Connect(false);
    peer.Send(ByteView{OnTheWire(1, Hex("0001 0002"))}.first(20));
    chunks.Take();
    session.Close();

    CQmNetData packet;
    EXPECT_FALSE(Read(packet)) << "a read after Close waits for no bytes";

    Connect(false);
    peer.Send(OnTheWire(2, {}));
    ASSERT_TRUE(Read(packet));
    EXPECT_EQ(packet.header.functionId, 2);
}

TEST_F(Session, ReadsStraightIntoATemplateWithoutRun)
{
    Connect(false);
    peer.Send(EveryTypeOnTheWire(false) + OnTheWire(1, Hex("0002 0041 0042")));

    CQmNetData packet = EveryType(false);
    ASSERT_TRUE(Read(packet));
    ExpectEveryType(packet);

    packet = FromLines({"S /M2 #Short"});
    EXPECT_EQ(Thrown([&] { Read(packet); }),
              "110: CQmNetDataItem::Read: Number of received data exceeds permitted value.");
}

TEST_F(Session, KeepsPacketsWholeWhileTwoThreadsWriteAndAnImageArrives)
{
    constexpr uint16_t kPackets = 200;
    constexpr uint16_t kInstances = 20;
    constexpr size_t kBlockWords = 262144;
    constexpr size_t kBlocks = 11;
    const auto pixel = [](size_t i) { return static_cast<uint16_t>(i % 65521); };
    Connect();

    // A group is flushed instance by instance, which gives the other thread every chance to get in between.
    const auto write = [&](uint16_t mark) {
        CQmNetData packet = FromLines({"W #N", "GRPSTART N #G", Format("W %d #V", mark), "GRPEND"});
        packet.SetGrp("G", "N", kInstances);
        for (int i = 0; i < kPackets; ++i)
            session.Write(&packet);
    };
    const auto expected = [&](uint16_t mark) {
        Bytes payload = BigEndian16(kInstances);
        for (int i = 0; i < kInstances; ++i)
            payload = payload + BigEndian16(mark);
        return OnTheWire(0xF000, payload);
    };
    const auto stream = [&] {
        for (size_t block = 0; block < kBlocks; ++block)
        {
            Bytes payload = Hex("00040000");
            payload.resize(4 + 2 * kBlockWords);
            for (size_t i = 0; i < kBlockWords; ++i)
            {
                payload[4 + 2 * i] = static_cast<std::byte>(pixel(block * kBlockWords + i) >> 8);
                payload[5 + 2 * i] = static_cast<std::byte>(pixel(block * kBlockWords + i));
            }
            peer.Send(OnTheWire(TCP_XRayImgBlock, payload));
        }
    };
    const std::future<void> tasks[] = {std::async(std::launch::async, write, 1),
                                       std::async(std::launch::async, write, 2),
                                       std::async(std::launch::async, stream)};

    const Bytes first = expected(1);
    for (int i = 0; i < 2 * kPackets; ++i)
        ASSERT_THAT(ReceiveExactly(peer, first.size()), testing::AnyOf(first, expected(2)));

    size_t count = 0;
    size_t wrong = 0;
    for (size_t block = 0; block < kBlocks; ++block)
    {
        CQmNetData packet = FromLines({"BLOBW /M524288 #PictureData"});
        packet.FromRawData(received.Take());
        for (const uint16_t word : packet["PictureData"].GetDataBlobWord())
            wrong += word != pixel(count++);
    }
    EXPECT_EQ(count, kBlocks * kBlockWords);
    EXPECT_EQ(wrong, 0u);
}

TEST_F(Session, ReportsAPeerThatLeavesInMidPacketAndOpensAgain)
{
    Connect();
    peer.Send(Hex("1003 072D 07D0 0001 000F 0000 0000 0000 FFFFFFFF 010203"));
    peer = Socket::Tcp();

    const ThreadFailure failure = g_failures.Take();
    EXPECT_EQ(Thrown([&] { throw failure.exception; }), "104: Error in \"recv\": Socket error: WSAENETDOWN");
    EXPECT_EQ(failure.thread.threadId, 1);
    EXPECT_EQ(failure.thread.parameter, &session);
    EXPECT_TRUE(session.IsOpen());

    Connect();
    peer.Send(OnTheWire(TCP_Alive, {}));
    EXPECT_EQ(received.Take().header.functionId, TCP_Alive);
}

TEST_F(Session, CloseEndsItsThreadsEvenInAWriteToAPeerThatDoesNotRead)
{
    Mailbox<Handle> threads;
    const auto reportThread = [&] { threads.Put(Handle{OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId())}); };
    session.SetMonitor([&](ByteView) { reportThread(); });
    session.SetNotificator([&](CQmNetSession* self, const CQmNetData&) {
        reportThread();
        CQmNetData flood = FromLines({"BLOB #Data"});
        flood["Data"].SetData(Bytes(32 << 20));
        self->Write(&flood);
    });
    Connect();
    peer.Send(OnTheWire(TCP_Alive, {}));
    ReceiveExactly(peer, 100);

    session.Close();

    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(WaitForSingleObject(threads.Take().Get(), 0), WAIT_OBJECT_0);
    EXPECT_THAT(g_failures.Take().exception.GetError(), StartsWith("Error in \"send\""));
}

TEST_F(Session, KeepsWhatArrivesBetweenStopAndRun)
{
    Connect();
    session.Run();
    session.Stop();
    peer.Send(OnTheWire(1, {}) + OnTheWire(2, {}));
    session.Run();
    EXPECT_EQ(received.Take().header.functionId, 1);
    EXPECT_EQ(received.Take().header.functionId, 2);
}

TEST_F(Session, StaysClosedWhenNobodyListens)
{
    EXPECT_EQ(Thrown([&] { session.Open(kLoopback, 1); }), "107: Error in \"connect\": Socket error: WSAECONNREFUSED");
    EXPECT_FALSE(session.IsOpen());
    EXPECT_EQ(Thrown([&] { session.Run(); }), "103: Run called without valid QmNetSession");
    CQmNetData packet;
    EXPECT_EQ(Thrown([&] { session.Write(&packet); }),
              "109: Error in \"Send\". Not a valid socket.: Socket error: Unknown error");
}

TEST_F(Session, BroadcastsASmallPacketAsOneDatagram)
{
    Socket device = Socket::Udp();
    device.Bind({kAnyAddress, 12838});
    session.OpenUdpBroadcast(12838, 12839);
    CQmNetData packet = FromLines({"W 1 #A", "S Hi #B"});
    session.Write(&packet);

    Bytes datagram(2000);
    datagram.resize(device.ReceiveFrom(datagram, kPatience).size);
    EXPECT_EQ(datagram, OnTheWire(0xF000, Hex("0001 0002 0048 0069")));
}

TEST_F(Session, TellsUdpRespondersApartWhateverComesBetween)
{
    // A datagram to one of the workstation's own addresses also comes from that address.
    const auto responder = [](const char* address) {
        return [address, socket = Socket::Udp()](ByteView bytes) mutable { socket.SendTo(bytes, {address, 12839}); };
    };
    auto one = responder("192.168.15.1");
    auto two = responder("192.168.15.2");
    session.OpenUdpBroadcast(12838, 12839);
    session.Run();

    const Bytes split = OnTheWire(UDP_NetWorkInfo, Hex("0102 0304"), false, 0x1234);
    one(ByteView{split}.first(22));
    two(Hex("DEAD BEEF"));
    two({});
    two(OnTheWire(1, Bytes(1005)));
    two(ByteView{split}.first(21));
    two(OnTheWire(UDP_DeviceState, Hex("0003")) + Hex("FFFF"));
    one(ByteView{split}.subspan(22));

    CQmNetData packet = received.Take();
    EXPECT_EQ(packet.ToString(), "0003");
    EXPECT_EQ(packet.GetPacketInfo().senderAddress, "192.168.15.2");

    packet = received.Take();
    EXPECT_EQ(packet.ToString(), "01020304");
    EXPECT_EQ(packet.GetPacketInfo().senderAddress, "192.168.15.1");
    EXPECT_EQ(packet.header.packetKey, 0x1234);
    EXPECT_EQ(Thrown([&] { packet.GetPacketInfo(); }), "103: No packet info found for this key");
}

} // namespace
} // namespace omvi
