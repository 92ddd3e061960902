#pragma once

#include "QmNetData.h"
#include "QmNetPacketIo.h"

#include <sstream>

namespace omvi
{

/// The bytes of hexadecimal pairs; blanks are for the reader.
inline Bytes Hex(std::string_view digits)
{
    Bytes bytes;
    std::istringstream groups{std::string{digits}};
    for (std::string group; groups >> group;)
        for (size_t i = 0; i < group.size(); i += 2)
            bytes.push_back(static_cast<std::byte>(std::stoi(group.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline Bytes operator+(Bytes left, ByteView right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

inline Bytes BigEndian16(size_t value)
{
    return {static_cast<std::byte>(value >> 8), static_cast<std::byte>(value)};
}

/// The start of a payload that carries this descriptor.
inline Bytes Described(std::string_view descriptor)
{
    return BigEndian16(descriptor.size()) + AsBytes(descriptor);
}

/// A whole packet of version 1, revision 15.
inline Bytes OnTheWire(uint16_t function, const Bytes& payload, bool descriptor = false, uint16_t key = 0)
{
    return BigEndian16(function) + Hex("072D 07D0 0001 000F 0000") + BigEndian16(descriptor) + BigEndian16(key) +
           BigEndian16(payload.size() >> 16) + BigEndian16(payload.size()) + payload;
}

inline CQmNetData FromLines(const std::vector<std::string>& lines, bool descriptor = false)
{
    CQmNetData::m_uwNetApiVersion = 1;
    CQmNetData::m_uwNetApiRevision = 15;
    CQmNetData packet;
    packet.FromMemTemplate(TCP_ReqDescriptorUnitTest, lines, descriptor);
    return packet;
}

struct MemorySink final : PacketSink
{
    Bytes bytes;

    void BufferedSend(ByteView more) override { bytes.insert(bytes.end(), more.begin(), more.end()); }
    void Flush() override {}
};

/// The items' bytes, without header and descriptor.
inline Bytes ItemBytes(CQmNetData packet)
{
    MemorySink sink;
    packet.Write(sink, true);
    return sink.bytes;
}

/// "code: message" of what the action throws.
template <class Action>
std::string Thrown(Action action)
{
    try
    {
        action();
        return "nothing";
    }
    catch (const CQmNetException& exception)
    {
        return std::to_string(exception.GetErrorCode()) + ": " + exception.GetError();
    }
}

/// A template with an item of every type, as a descriptor writes it.
inline constexpr std::string_view kEveryTypeDescriptor =
    "W #Word\nDW #DWord\nID #Id\nS /M128 #Text\nBS #ByteText\nDATE #Date\nTIME #Time\nBLOB #Blob\nSBLOB #Small\n"
    "BLOBW #Words\nSBLOBW #SmallWords\nSBLOBDW #DWords\nBA4 #Array\nW #Count\nGRPSTART Count #Group\nDW #Value\n"
    "S #Label\nGRPEND\n";

inline const Bytes kEveryTypeBytes =
    Hex("1234  FFFFFFFE  0201 0403 0000 0000 0000 0000 0000 0000 0000 0000 BBAA  0002 0041 00FC  00000002 6869"
        " 0005 0003 07D7  000E 001E 0000  00000003 010203  0001 FF  00000005 0102 0304 0506 0708 090A  0001 ABCD"
        " 0002 01020304 05060708  09080700  0002  00000007 0001 0078  00000008 0000");

} // namespace omvi
