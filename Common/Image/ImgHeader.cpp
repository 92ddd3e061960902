#include "Common/Image/ImgHeader.h"

namespace omvi
{
namespace
{

constexpr std::string_view kMagic = "IM";
constexpr size_t kReservedAfterSize = 4;
constexpr size_t kReservedAtEnd = 50;

} // namespace

uint16_t ImgHeader::BitsPerPixel() const
{
    switch (pixelType)
    {
    case ImgPixelType::Byte:
        return 8;
    case ImgPixelType::Word:
    case ImgPixelType::WordAlternative:
        return 16;
    default:
        return 0;
    }
}

ImgHeader ReadImgHeader(ByteReader& reader)
{
    ImgHeader header;
    header.hasMagic = reader.ReadText(kMagic.size()) == kMagic;
    header.commentLength = reader.Read<uint16_t>();
    header.width = reader.Read<uint16_t>();
    header.height = reader.Read<uint16_t>();
    reader.Skip(kReservedAfterSize);
    header.pixelType = reader.Read<ImgPixelType>();
    reader.Skip(kReservedAtEnd);
    return header;
}

ImgHead ReadImgHead(ByteReader& reader)
{
    const ImgHeader header = ReadImgHeader(reader);
    return {header, reader.ReadText(header.commentLength)};
}

void WriteImgHeader(ByteWriter& writer, const ImgHeader& header)
{
    writer.WriteText(kMagic, kMagic.size());
    writer.Write<uint16_t>(header.commentLength);
    writer.Write<uint16_t>(header.width);
    writer.Write<uint16_t>(header.height);
    writer.WriteZeros(kReservedAfterSize);
    writer.Write<ImgPixelType>(header.pixelType);
    writer.WriteZeros(kReservedAtEnd);
}

} // namespace omvi
