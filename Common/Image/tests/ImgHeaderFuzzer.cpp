// The head of an IMG raw image file, as a loader takes it from a data container: the header, then the comment.

#include "Common/Image/ImgHeader.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>
#include <tuple>

namespace omvi
{
namespace
{

auto Fields(const ImgHeader& header)
{
    return std::tuple{header.commentLength, header.width, header.height, header.pixelType, header.hasMagic};
}

Bytes ImgFile(const ImgHeader& header, std::string_view comment, size_t pixelBytes)
{
    ByteWriter file;
    WriteImgHeader(file, header);
    file.WriteText(comment, header.commentLength);
    file.WriteZeros(pixelBytes);
    return file.Take();
}

/// What the header says must survive being written again, and the writing must give a header of its size.
void CheckRewritten(const ImgHeader& header)
{
    ByteWriter writer;
    WriteImgHeader(writer, header);
    if (writer.Size() != ImgHeader::kSize)
        std::abort();
    ByteReader reader{writer.View()};
    ImgHeader reread = ReadImgHeader(reader);
    if (!reader.AtEnd() || !reread.hasMagic)
        std::abort();
    reread.hasMagic = header.hasMagic;
    if (Fields(reread) != Fields(header))
        std::abort();
}

} // namespace

std::vector<Bytes> FuzzSeeds()
{
    const std::string padded = "Ein Kommentar" + std::string(242, ' ');
    return {
        ImgFile({.commentLength = 256, .width = 65535, .height = 65534}, "", 0),
        ImgFile({.commentLength = 255, .width = 3, .height = 2, .pixelType = ImgPixelType::Byte}, padded, 6),
        ImgFile({.commentLength = 256, .width = 2, .height = 2}, "", 8),
        ImgFile({.commentLength = 256, .width = 2, .height = 1, .pixelType = ImgPixelType::DiagnosisByte},
                "WYQN3PREPRO.DLL 3.2", 4),
        ImgFile({.commentLength = 0, .width = 1, .height = 1, .pixelType = ImgPixelType::WordAlternative}, "", 2),
    };
}

void Fuzz(ByteView input)
{
    ByteReader file{input};
    ImgHeader header;
    try
    {
        header = ReadImgHeader(file);
    }
    catch (const TruncatedInput&)
    {
        // Only a file shorter than a header may be refused here; whatever it holds then is for the caller to judge.
        if (input.size() >= ImgHeader::kSize)
            std::abort();
        return;
    }
    if (file.Position() != ImgHeader::kSize)
        std::abort();
    const uint16_t bits = header.BitsPerPixel();
    if (bits != 0 && bits != 8 && bits != 16)
        std::abort();
    CheckRewritten(header);

    // A comment or pixels that the header announces beyond the file's end are refused before anything is allocated.
    try
    {
        ByteReader again{input};
        const auto [head, comment] = ReadImgHead(again);
        if (Fields(head) != Fields(header) || again.Position() != ImgHeader::kSize + header.commentLength ||
            comment.size() > header.commentLength || comment.find('\0') != comment.npos)
            std::abort();
        again.ReadBytes(header.PixelBytes());
    }
    catch (const TruncatedInput&)
    {
    }
}

} // namespace omvi
