#include "Packets.h"

#include "Platform/Text.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::ElementsAre;
using testing::StartsWith;

constexpr char kBadPayload[] = "103: Error during import of raw data";

TEST(Item, RefusesAccessAsAnotherTypeAndStaysAsItWas)
{
    CQmNetData packet = FromLines({"W 7 #W", "BA1 #Tiny"});
    CQmNetDataItem& word = packet["W"];
    CQmNetDataItem& tiny = packet["Tiny"];

    EXPECT_EQ(Thrown([&] { word.SetData(uint32_t{1}); }), "100: SetData dword: Invalid data type");
    EXPECT_EQ(Thrown([&] { word.SetData("text"); }), "100: SetData string: Invalid data type");
    EXPECT_EQ(Thrown([&] { word.GetDataString(); }), "100: GetDataString: Invalid data type");
    EXPECT_EQ(Thrown([&] { word.GetDataBlobWord(); }), "100: GetDataBlobWord: Invalid data type");
    EXPECT_THAT(Thrown([&] { word.GetGrpCount(); }), StartsWith("100: GetGrpCount"));
    EXPECT_THAT(Thrown([&] { tiny.SetData(M4TDATE{1, 2, 3}); }), StartsWith("100: "));
    EXPECT_THAT(Thrown([&] { tiny.GetDataTime(); }), StartsWith("100: "));
    EXPECT_EQ(ItemBytes(packet), Hex("0007 00"));
}

TEST(Item, EndsATextAtItsFirstZeroButNoByteString)
{
    CQmNetData packet = FromLines({"S #Text", "BS #Bytes"});
    packet.FromRawData(Hex("0003 0041 0000 0042  00000003 410042"), false);
    EXPECT_EQ(packet["Text"].GetDataString(), "A");
    EXPECT_EQ(packet["Bytes"].GetDataString(), std::string_view("A\0B", 3));
}

TEST(Item, TurnsEveryWordOfAWordBlobWhateverItsLength)
{
    // Images are turned many words at a time, and what is left over one by one.
    for (const size_t count : {1, 7, 8, 9, 23})
    {
        Bytes payload = BigEndian16(0) + BigEndian16(count);
        std::vector<uint16_t> words;
        for (size_t i = 0; i < count; ++i)
        {
            words.push_back(static_cast<uint16_t>(0x0102 * (i + 1)));
            payload = std::move(payload) + BigEndian16(words.back());
        }
        CQmNetData packet = FromLines({"BLOBW #Words"});
        packet.FromRawData(payload, false);
        EXPECT_EQ(packet["Words"].GetDataBlobWord(), words) << count << " words";
        EXPECT_EQ(ItemBytes(packet), payload) << count << " words";
    }
}

TEST(Item, KnowsItsLengthsInEachUnit)
{
    using enum CQmNetDataItem::QmnetDataType;
    const auto lengths = [](CQmNetDataItem::QmnetDataType type) {
        const CQmNetDataItem item{type, 4, 0};
        return std::vector{item.GetValueLength(), item.GetLengthBuffer(), item.GetLengthDataItem()};
    };
    EXPECT_THAT(lengths(Word), ElementsAre(2, 2, 2));
    EXPECT_THAT(lengths(String), ElementsAre(8, 8, 10));
    EXPECT_THAT(lengths(BlobWord), ElementsAre(8, 4, 12));
    EXPECT_THAT(lengths(SmallBlobWord), ElementsAre(8, 4, 10));
    EXPECT_THAT(lengths(SmallBlobDWord), ElementsAre(16, 16, 18));
    EXPECT_THAT(lengths(None), ElementsAre(0, 0, 0));
}

TEST(Item, PrintsEachTypeBehindItsLabel)
{
    const std::string next = "\r\n" + std::string(40, ' ');
    const struct
    {
        const char* line;
        const char* bytes;
        std::string text;
    } cases[] = {
        {"W #X", "0005", "       5 (0x0005)"},
        {"DW #X", "FFFFFFFF", "      -1 (0xFFFFFFFF)\n"},
        {"S #X", "0001 FF41", "A"},
        {"DATE #X", "0005 0003 07D7", "05.03.2007"},
        {"TIME #X", "000E 0005 0000", "14:05:00"},
        {"SBLOB #X", "0002 41FE", "A." + next + "0x41 0xFE "},
        {"SBLOBW #X", "0001 0102", "       1\r\n     258 (0x0102)\r\n"},
        {"SBLOBDW #X", "0001 00000102", "       1\r\n        258 (0x00000102)\r\n"},
        {"BA2 #X", "41FE", "[65,254]" + next + "[0x41,0xfe]" + next + "[A.]"},
    };
    for (const auto& [line, bytes, text] : cases)
    {
        CQmNetData packet = FromLines({line});
        packet.FromRawData(Hex(bytes), false);
        EXPECT_EQ(packet.ToString(), "(X) " + std::string(36, ' ') + text + "\r\n");
    }
}

TEST(Packet, DecodesAShortPayloadAsFarAsItGoesButNoCutItem)
{
    const auto decode = [](const char* bytes) {
        CQmNetData packet = FromLines({"W #A", "S Hi #B", "W 9 #C"});
        packet.FromRawData(Hex(bytes), false);
        return ItemBytes(packet);
    };
    EXPECT_EQ(decode("0001"), Hex("0001 0002 0048 0069 0009"));
    EXPECT_EQ(decode("0001 0000 0002 FFFF"), Hex("0001 0000 0002"));
    EXPECT_EQ(Thrown([&] { decode("0001 00"); }), kBadPayload);
    EXPECT_EQ(Thrown([&] { decode("0001 0002 0048"); }), kBadPayload);
}

TEST(Packet, ThatIsDecodedAgainKeepsNoOldInstances)
{
    CQmNetData packet = FromLines({"W #N", "GRPSTART N #G", "W #V", "GRPEND"});
    packet.FromRawData(Hex("0001 0007"), false);
    packet.FromRawData(Hex("0000"), false);
    EXPECT_TRUE(packet.GetGrp("G", "N").empty());
}

TEST(Packet, DecodesInstancesThatTakeNoBytesAndWhatFollowsThem)
{
    const struct
    {
        std::string members;
        const char* bytes;
        size_t instances;
    } cases[] = {
        {"", "0003 0007", 3},
        {"BA0 #A\nBA0 #B\n", "0002 0007", 2},
        {"", "FFFF 0007", 65535},
    };
    for (const auto& [members, bytes, instances] : cases)
    {
        CQmNetData packet;
        const Bytes payload = Hex(bytes);
        EXPECT_EQ(
            packet.FromRawData(Described("W #N\nGRPSTART N #G\n" + members + "GRPEND\nW #After\n") + payload, true),
            payload.size());
        ASSERT_EQ(packet.GetGrp("G", "N").size(), instances) << members;
        EXPECT_EQ(packet.GetGrp("G", "N").back().GetLengthData(), 0u);
        EXPECT_EQ(packet["After"].GetDataWord(), 7);
    }

    // Some members take nothing, and the others fewer bytes than there are members.
    CQmNetData mixed = FromLines({"W #N", "GRPSTART N #G", "BA0 #A", "BA0 #B", "BA1 #C", "GRPEND"});
    EXPECT_EQ(mixed.FromRawData(Hex("0002 05 06"), false), 4u);
    EXPECT_EQ(ItemBytes(mixed), Hex("0002 05 06"));
}

TEST(Packet, RefusesPayloadsThatClaimMoreThanTheyHoldOrMayHave)
{
    const std::string group = "W #N\nGRPSTART N #G\n";
    std::string nested = "W #N\n";
    std::string arrays;
    for (int i = 0; i < 1000; ++i)
    {
        nested += "GRPSTART N\n";
        arrays += "BA6000\n";
    }
    Bytes repeatedCounts;
    for (int i = 0; i < 256; ++i)
        repeatedCounts = repeatedCounts + Hex("FFFF");
    const struct
    {
        Bytes payload;
        const char* error;
    } cases[] = {
        {Hex("00"), kBadPayload},
        {Hex("0009 570A"), kBadPayload},
        {Described("BLOBW #A\n") + Hex("80000001 0000"), kBadPayload},
        {Described("BLOB #A\n") + Hex("FFFFFFFF 00"), kBadPayload},
        {Described("BA4000 #IpAddress\n") + Hex("7F000001"), kBadPayload},
        {Described(arrays), kBadPayload},
        {Described(group + "DW #V\nGRPEND\n") + Hex("0002 00000007"), kBadPayload},
        {Described(group + "DW #V\nGRPEND\n") + Hex("0002"), kBadPayload},
        // Empty instances cost the sender nothing: a count of them may not multiply what it has sent beyond measure.
        {Described(group + "BA0 #V\nGRPEND\n") + Hex("FFFF 00"), kBadPayload},
        {Described("W #M\n" + group + "W #M\nGRPSTART M #H\nGRPEND\n") + Hex("0000 0100") + repeatedCounts,
         kBadPayload},
        {Described(group + "BA #" + std::string(1000, 'n') + "\nGRPEND\n") + Hex("0001 00"), kBadPayload},
        // Each instance holds a copy of its members' names, so a long name counts as much as many members.
        {Described(group + "BA0 #" + std::string(994, 'n') + "\nGRPEND\n") + Hex("8000"), kBadPayload},
        {Described("W #M\n" + group + "GRPEND\nGRPSTART M #H\nW #V\n") + Hex("0002 0000"), kBadPayload},
        {Described(nested) + Hex("0000"), kBadPayload},
        {Described("FILE_W win.ini #A\n"), "101: IniFile: Invalid data type: FILE_W"},
        {Described("S /M2 #A\n") + Hex("0002 0041 0042"),
         "110: CQmNetDataItem::FromBuffer: Number of received data exceeds permitted value."},
    };
    for (const auto& [payload, error] : cases)
        EXPECT_EQ(Thrown([&] { CQmNetData{}.FromRawData(payload, true); }), error) << AsText(payload).substr(0, 40);
    EXPECT_EQ(Thrown([] { CQmNetData{}.FromRawData(Hex("0001"), false); }), kBadPayload);
}

TEST(Packet, TakesValuesAndCommentsFromADescriptorButNoStringSizes)
{
    CQmNetData packet = FromLines({"W #Old"});
    CQmNetData raw;
    raw.rawPayload =
        Described("PARAM-TIMEOUT 5\nDW #N // note\nGRPSTART N #G\nBA #V\nGRPEND\nS999999999 #S\nW 3 #W\nX") +
        Hex("00010002 07 08");
    raw.header = {.functionId = 5, .descriptorFlag = 1, .payloadLength = static_cast<uint32_t>(raw.rawPayload.size())};

    EXPECT_EQ(packet.FromRawData(raw), 6u);

    EXPECT_EQ(ItemBytes(packet), Hex("00010002 07 08 0000 0003"));
    EXPECT_EQ(packet.header.functionId, 5);
    EXPECT_EQ(packet.header.payloadLength, 6u);
    EXPECT_EQ(packet.GetTotalTimeoutReply(), 10005u);
    EXPECT_EQ(packet.Find("Old"), nullptr);

    // With nothing behind the descriptor the values stand, and the group is not asked for its five instances.
    EXPECT_EQ(packet.FromRawData(Described("W 5 #N\nGRPSTART N #G\nW #V\nGRPEND\n"), true), 0u);
    EXPECT_EQ(ItemBytes(packet), Hex("0005"));
}

TEST(Packet, SendsNothingWhenAnyValueIsTooLong)
{
    const std::function<void(CQmNetData&)> spoilers[] = {
        [](CQmNetData& packet) { packet["Name"].SetData(std::string(65, 'x')); },
        [](CQmNetData& packet) { packet["Free"].SetData(std::string(65536, 'x')); },
        [](CQmNetData& packet) { packet.SetGrp("G", "N", 2)[1]["Member"].SetData("ab"); },
        [](CQmNetData& packet) { packet.MakeItems(std::vector<std::string>(400, "W #" + std::string(90, 'n'))); },
    };
    for (const auto& spoil : spoilers)
    {
        CQmNetData packet =
            FromLines({"W #N", "S /M128 #Name", "S #Free", "GRPSTART N #G", "S /M2 #Member", "GRPEND"}, true);
        packet["Name"].SetData(std::string(64, 'x'));
        MemorySink sink;
        ASSERT_EQ(Thrown([&] { packet.Write(sink); }), "nothing");

        sink.bytes.clear();
        spoil(packet);
        EXPECT_EQ(Thrown([&] { packet.Write(sink); }),
                  "110: CQmNetDataItem::Write: Number of  data to be transmitted exceeds permitted value.");
        EXPECT_EQ(sink.bytes, Bytes{});
    }
}

TEST(Packet, DescribesEmptyPacketsAndGroups)
{
    const auto sent = [](CQmNetData packet) {
        MemorySink sink;
        packet.Write(sink);
        return sink.bytes;
    };
    EXPECT_EQ(sent(FromLines({"SD"}, true)), OnTheWire(0xF000, Described("SD\n"), true));
    EXPECT_EQ(sent(FromLines({"W #N", "GRPSTART N #G", "DW #V", "GRPEND"}, true)),
              OnTheWire(0xF000, Described("W #N\nGRPSTART N #G\nGRPEND\n") + Hex("0000"), true));
    EXPECT_EQ(sent(CQmNetData{}), OnTheWire(0, {}));
}

TEST(Packet, ACopyHasGroupsOfItsOwn)
{
    auto original = std::make_unique<CQmNetData>(FromLines({"W #N", "GRPSTART N #G", "W 5 #V", "GRPEND"}));
    original->SetGrp("G", "N", 1);
    CQmNetData copy;
    copy = *original;
    original->SetGrp("G", "N", 3)[0]["V"].SetData(uint16_t{6});
    EXPECT_EQ(copy["G"].GetGrpCount(), 1);
    EXPECT_EQ(ItemBytes(copy), Hex("0001 0005"));

    original.reset();
    copy.FromRawData(Hex("0002 0007 0008"), false);
    EXPECT_EQ(copy.GetGrp("G", "N").at(1)["V"].GetDataWord(), 8);
    EXPECT_EQ(Thrown([&] { copy.GetGrp("G", "n"); }), "101: CQmNetData::operator[]: Name not found: n");
}

TEST(Functions, MapNamesAndIdsBothWays)
{
    EXPECT_EQ(CQmNetData::GetFunctionByString("TCP_ReqAlive"), 0x200B);
    EXPECT_EQ(CQmNetData::GetFunctionByString("tcp_reqalive"), TCP_NoFunction);
    EXPECT_STREQ(CQmNetData::GetFunctionByID(0xF002), "TCP_LastFunction");
    EXPECT_STREQ(CQmNetData::GetFunctionByID(0x2052), "Unbekannte NetAPI-Funktion");
}

} // namespace
} // namespace omvi
