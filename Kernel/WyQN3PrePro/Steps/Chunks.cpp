#include "Chunks.h"

namespace omvi::prepro
{
namespace
{

constexpr uint16_t kByteOrderMarker = 0xFEFF;
constexpr size_t kLengthPosition = 6;
constexpr uint32_t kHeadSize = 10;

} // namespace

CMemArchiveEncoder::CMemArchiveEncoder(ChunkId id)
{
    m_writer.Write<uint16_t>(kByteOrderMarker);
    m_writer.Write<ChunkId>(id);
    m_writer.Write<uint32_t>(kHeadSize);
}

Bytes CMemArchiveEncoder::Finish()
{
    m_writer.Patch<uint32_t>(kLengthPosition, static_cast<uint32_t>(m_writer.Size()));
    return m_writer.Take();
}

std::optional<CMemArchiveDecoder> CMemArchiveDecoder::FindChunk(ByteView chunks, ChunkId id)
{
    for (ByteReader reader{chunks}; reader.Remaining() >= kHeadSize;)
    {
        const std::endian order = reader.Read<uint16_t>() == kByteOrderMarker ? std::endian::little : std::endian::big;
        ByteReader head{reader.ReadBytes(kHeadSize - sizeof kByteOrderMarker), order};
        const auto chunkId = head.Read<ChunkId>();
        const auto length = head.Read<uint32_t>();
        if (length < kHeadSize || length - kHeadSize > reader.Remaining())
            break;
        const ByteView payload = reader.ReadBytes(length - kHeadSize);
        if (chunkId == id)
            return CMemArchiveDecoder{ByteReader{payload, order}};
    }
    return std::nullopt;
}

std::string CMemArchiveDecoder::ReadString()
{
    std::string text;
    while (const char character = Read<char>())
        text += character;
    return text;
}

} // namespace omvi::prepro
