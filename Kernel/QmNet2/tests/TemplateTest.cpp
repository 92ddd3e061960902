#include "Packets.h"

#include "Platform/File.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

TEST(Template, GivesEachKeywordItsItemAndValue)
{
    SetCurrentDirectoryA(ScratchFolder().c_str());
    WriteWholeFile("data.bin", Hex("00 01 02 03 04 05 06"));
    const struct
    {
        const char* line;
        const char* type;
        const char* bytes;
    } cases[] = {
        {"W 0x1F /M2 #X // note", "W", "001F"},
        {"\tWORD\t-2\t#\tX ", "W", "FFFE"},
        {"DW 4294967295 #X", "DW", "FFFFFFFF"},
        {"ID 0x01020304050 #X", "ID", "0201 0403 000000000000000000000000000000000000"},
        {"S2 #X", "S", "0002 0000 0000"},
        {"S9 Hi there #X", "S", "0002 0048 0069"},
        {"BS2 /M9 #X", "BS", "00000002 0000"},
        {"BA #X", "BA", "00"},
        {"BA3 0A0b0 #X", "BA", "0A0B00"},
        {"BA1 0A0B #X", "BA", "0A"},
        {"DATE 5.3 #X", "DATE", "0005 0003 0000"},
        {"TIME 14:30:1 #X", "TIME", "000E 001E 0001"},
        {"SBLOBDW 12 #X", "SBLOBDW", "0000"},
        {"FILE data.bin:5 #X", "BLOB", "00000002 0506"},
        {"FILE_S data.bin:1:2 #X", "SBLOB", "0002 0102"},
        {"FILE_W data.bin::-1 #X", "BLOBW", "00000003 0001 0203 0405"},
        {"FILE_SW data.bin:4:99 #X", "SBLOBW", "0001 0405"},
        {"FILE_SDW data.bin #X", "SBLOBDW", "0001 00010203"},
        {"FILE missing.bin #X", "BLOB", "00000000"},
    };
    for (const auto& [line, type, bytes] : cases)
    {
        const CQmNetData packet = FromLines({"", "SD", "// nothing", line});
        EXPECT_EQ(packet["X"].GetType(), type) << line;
        EXPECT_EQ(ItemBytes(packet), Hex(bytes)) << line;
    }
}

TEST(Template, NamesWhatIsWrongWithALine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"XYZ #X", "101: IniFile: Invalid data type: XYZ"},
        {"ID 12 #X", "101: IniFile: SessionId has to begin with 0x"},
        {"GRPSTART #G", "100: MakeItems: Groups need an entry for group count!"},
        {"GRPSTART Count #G", "101: CQmNetData::operator[]: Name not found: Count"},
    };
    for (const auto& [line, error] : cases)
    {
        EXPECT_EQ(Thrown([&] { CQmNetData{}.MakeItems({line}); }), error);
        EXPECT_EQ(ItemBytes(FromLines({"W 1 #A", line, "W 2 #B"})), Hex("0001"));
    }
    EXPECT_EQ(Thrown([] { FromLines({}); }), "101: Invalid function");
}

TEST(Template, FromPlainStringsCarriesItsOwnText)
{
    const char* lines[] = {"PARAM-TIMEOUT 2500", "W 1 #A"};
    CQmNetData packet;
    packet.FromMemTemplate(TCP_ReqInfo, lines, 2, true);

    EXPECT_EQ(packet["Descriptor"].GetDataString(), "PARAM-TIMEOUT 2500\nW 1 #A\n");
    EXPECT_EQ(packet.GetTotalTimeoutReplySeconds(), 12u);
    EXPECT_FALSE(packet.IsRawData());
}

TEST(Template, ComesFromAnIniSectionInTheOrderOfItsNumbers)
{
    const std::string ini = ScratchFolder() + "api.ini";
    WriteTextFile(ini, "[API]\nType=0x10\nRevision=3\n"
                       "[Good]\nFunkNr=TCP_ReqAlive\nAnswer=Pong\nparam0x10=W 3 #C\nPARAM2=W 2 #B\nPARAM1=W 1 #A\n"
                       "[Number]\nFunkNr=0x2001\n[Unknown]\nFunkNr=TCP_Nothing\n[Zero]\nFunkNr=1\nPARAM0=SD\n");
    CQmNetData packet;
    packet.FromIniSection(ini, "Good");
    EXPECT_EQ(ItemBytes(packet), Hex("0001 0002 0003"));
    EXPECT_EQ(packet.header.functionId, TCP_ReqAlive);
    EXPECT_EQ(packet.header.type, 16);
    EXPECT_EQ(packet.header.revision, 3);
    EXPECT_EQ(packet.GetAnswer(), "Pong");

    packet.FromIniSection(ini, "Number");
    EXPECT_EQ(packet.header.functionId, TCP_ReqDeviceState);
    EXPECT_EQ(packet.GetLengthData(), 0u);

    const auto error = [&](const char* section) { return Thrown([&] { packet.FromIniSection(ini, section); }); };
    EXPECT_EQ(error("Missing"), "101: IniFile: Functionumber not found");
    EXPECT_EQ(error("Unknown"), "101: IniFile: No valid enum for function TCP_Nothing found");
    EXPECT_EQ(error("Zero"), "101: IniFile: Invalid parameter index (has to be greater than 0)");
}

} // namespace
} // namespace omvi
