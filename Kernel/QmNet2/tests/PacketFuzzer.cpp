#include "Codec/DatagramAssembler.h"
#include "Codec/Logging.h"
#include "Codec/Wire.h"
#include "Packets.h"

#include "Platform/Text.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>

namespace omvi
{
namespace
{

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

/// Whatever decodes must print, copy, and encode to the bytes that it came from.
void Decode(ByteView payload, bool descriptor)
{
    static const CQmNetData everyType = FromLines(Split(kEveryTypeDescriptor, '\n'));
    try
    {
        CQmNetData packet = everyType;
        const size_t consumed = packet.FromRawData(payload, descriptor);
        packet.ToString();

        PayloadSource source{payload};
        if (descriptor)
            Take(source, TakeCount(source, 2));
        const Bytes encoded = ItemBytes(packet);
        Require(encoded.size() == packet.GetLengthData() && encoded.size() >= consumed);
        Require(std::ranges::equal(Take(source, consumed), ByteView{encoded}.first(consumed)));
    }
    catch (const CQmNetException&)
    {
    }
}

/// Each datagram is a byte for its sender, one for its size, and its content.
void Assemble(ByteView input)
{
    DatagramAssembler assembler{[](const std::string&, uint16_t key) { return key; }};
    while (input.size() >= 2)
    {
        const Endpoint sender{"", static_cast<uint16_t>(std::to_integer<int>(input[0]) % 2)};
        const ByteView datagram = input.subspan(2, std::min(std::to_integer<size_t>(input[1]), input.size() - 2));
        if (const std::optional<Bytes> packet = assembler.Add(sender, datagram))
            Require(packet->size() == CQmNetDataHeader::kWireSize + DecodeHeader(*packet).payloadLength);
        input = input.subspan(2 + datagram.size());
    }
}

} // namespace

void LogError(const std::string&)
{
    Require(false); // only a bad local template is logged
}

std::vector<Bytes> FuzzSeeds()
{
    return {
        kEveryTypeBytes,
        Described(kEveryTypeDescriptor) + kEveryTypeBytes,
        Described("PARAM-TIMEOUT 5\nID 0x0102 #I\nBA2 0A0B #A // note\nDATE 5.3.2007\nS9 Hi /M4\nSD\nFILE_W x:1:2\n"),
        Described("W #N\nGRPSTART N #G\nW #N\nGRPSTART N #H\nBA #B\nGRPEND\n") + Hex("0001 0002 AA BB"),
        Hex("00 15") + OnTheWire(UDP_DeviceState, Hex("00 01 01 FF")),
    };
}

/// A packet may make two objects for each byte and one full group of memberless instances besides, about 20 MB, and
/// each input is decoded, copied and encoded twice.
FuzzLimits FuzzInputLimits()
{
    return {.seconds = 2, .heapBytes = size_t{48} << 20, .heapBytesPerInputByte = 2048};
}

void Fuzz(ByteView input)
{
    Decode(input, false);
    Decode(input, true);
    Assemble(input);
}

} // namespace omvi
