#include "RawFile.h"

#include "Common/Image/ImgHeader.h"
#include "Platform/Text.h"

#include "Chunks.h"
#include "Log.h"
#include "Version.h"

namespace omvi::prepro
{
namespace
{

constexpr uint16_t kCommentLength = 256;

QN3IMAGEDATA DecodeImageData(CMemArchiveDecoder chunk)
{
    QN3IMAGEDATA record;
    chunk.Read<uint32_t>(); // reserved
    record.sensorType = chunk.Read<int32_t>();
    record.hardBinning = chunk.Read<int32_t>();
    record.serialNumber = chunk.ReadString();
    record.sensorFirmware = chunk.ReadString();
    record.calibrationFile = chunk.ReadString();
    record.bitDepth = chunk.Read<int32_t>();
    record.transformFlags = chunk.Read<int32_t>();
    record.softBinning = chunk.Read<int32_t>();
    record.optionText = chunk.ReadString();
    record.roi = {chunk.Read<int32_t>(), chunk.Read<int32_t>(), chunk.Read<int32_t>(), chunk.Read<int32_t>()};
    return record;
}

std::optional<QN3IMAGEDATA> ReadImageDataChunk(ByteView chunks)
{
    try
    {
        if (const auto chunk = CMemArchiveDecoder::FindChunk(chunks, ChunkId::ImageData))
            return DecodeImageData(*chunk);
    }
    catch (const TruncatedInput&)
    {
        // Reported like a missing chunk.
    }
    Log("QN3IMAGEDATA decoding error ID = %d\n", 0);
    return std::nullopt;
}

bool IsReplayable(const ImgHeader& header)
{
    return header.hasMagic && header.width != 0 && header.height != 0 && header.commentLength <= kCommentLength &&
           header.BitsPerPixel() == 16;
}

} // namespace

std::optional<RawFile> ParseRawFile(ByteView file)
{
    if (file.size() < ImgHeader::kSize)
        return std::nullopt;
    ByteReader reader{file};
    const ImgHeader header = ReadImgHeader(reader);
    if (!IsReplayable(header) || header.commentLength + header.PixelBytes() > reader.Remaining())
        return std::nullopt;
    reader.Skip(header.commentLength);
    std::vector<uint16_t> pixels = reader.ReadArray<uint16_t>(uint64_t{header.width} * header.height);
    std::optional<QN3IMAGEDATA> record = ReadImageDataChunk(file.subspan(reader.Position()));
    if (!record)
        return std::nullopt;
    return RawFile{header.width, header.height, std::move(pixels), std::move(*record)};
}

Bytes EncodeRawFileHead(Image16 raw, bool twelveBits)
{
    ByteWriter writer;
    WriteImgHeader(writer, {.commentLength = kCommentLength,
                            .width = static_cast<uint16_t>(raw.width),
                            .height = static_cast<uint16_t>(raw.height),
                            .pixelType = twelveBits ? ImgPixelType::Word : ImgPixelType::DiagnosisByte});
    writer.WriteText(Format("WYQN3PREPRO.DLL %u.%u", kMajorVersion, kMinorVersion), kCommentLength);
    return writer.Take();
}

Bytes EncodeImageDataChunk(const QN3IMAGEDATA& record)
{
    CMemArchiveEncoder chunk{ChunkId::ImageData};
    chunk.Append<uint32_t>(0); // reserved
    chunk.Append<int32_t>(record.sensorType);
    chunk.Append<int32_t>(record.hardBinning);
    chunk.AppendString(record.serialNumber);
    chunk.AppendString(record.sensorFirmware);
    chunk.AppendString(record.calibrationFile);
    chunk.Append<int32_t>(record.bitDepth);
    chunk.Append<int32_t>(record.transformFlags);
    chunk.Append<int32_t>(record.softBinning);
    chunk.AppendString(record.optionText);
    for (const int32_t side : {record.roi.left, record.roi.top, record.roi.right, record.roi.bottom})
        chunk.Append<int32_t>(side);
    return chunk.Finish();
}

} // namespace omvi::prepro
