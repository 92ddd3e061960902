#include "WyImaging.h"

#include "Common/Image/ImgHeader.h"
#include "Platform/File.h"

#include <utility>

namespace omvi
{
namespace
{

constexpr uint16_t kSavedCommentLength = 255;

struct RawImage
{
    DWORD width;
    DWORD height;
    WORD bitCount;
    std::string comment;
};

/// Reads header and comment, and leaves the reader at the pixels.
RawImage ReadHead(ByteReader& file)
{
    ImgHead head = ReadImgHead(file);
    const ImgHeader& header = head.header;
    if (header.BitsPerPixel() == 0)
        throw ComError{E_FAIL};
    return {header.width, header.height, header.BitsPerPixel(), std::move(head.comment)};
}

void ReadPixels(ByteReader& file, const RawImage& raw, CWyImage& image)
{
    image.SetWidth(raw.width);
    image.SetHeight(raw.height);
    image.SetBitCount(raw.bitCount);
    image.SetComment(raw.comment);
    const uint64_t count = uint64_t{raw.width} * raw.height;
    if (count == 0 || count > file.Remaining() || image.GetBitCount() == 0)
        throw ComError{E_FAIL};
    const ByteView pixels = file.ReadBytes(count * (raw.bitCount / 8));
    Check(image.CreatePixelMap());
    Check(image.SetPixelMap(reinterpret_cast<const BYTE*>(pixels.data()), static_cast<DWORD>(pixels.size())));
}

/// Runs `read` over the file's bytes. Every failure but a lack of memory is E_FAIL.
HRESULT LoadWith(const char* path, CWyImage& image, const auto& read)
{
    image.Clear();
    const HRESULT result = ComBoundary([&] {
        const Bytes bytes = ReadWholeFile(path ? path : "");
        ByteReader file{bytes};
        read(file);
        return S_OK;
    });
    if (SUCCEEDED(result))
        return S_OK;
    image.Clear();
    return result == E_OUTOFMEMORY ? result : E_FAIL;
}

bool FitsTheFormat(const CWyImage& image)
{
    return !image.Pixels().empty() && (image.GetBitCount() == 8 || image.GetBitCount() == 16) &&
           image.GetWidth() <= UINT16_MAX && image.GetHeight() <= UINT16_MAX;
}

std::optional<File> TryCreate(const char* path)
try
{
    return File::Create(path);
}
catch (const Win32Error&)
{
    return std::nullopt;
}

Bytes HeadOf(const CWyImage& image)
{
    ByteWriter head;
    WriteImgHeader(head, {.commentLength = kSavedCommentLength,
                          .width = static_cast<uint16_t>(image.GetWidth()),
                          .height = static_cast<uint16_t>(image.GetHeight()),
                          .pixelType = image.GetBitCount() == 8 ? ImgPixelType::Byte : ImgPixelType::Word});
    std::string comment = image.GetComment();
    comment.resize(kSavedCommentLength, ' ');
    head.WriteBytes(AsBytes(comment));
    return head.Take();
}

} // namespace

HRESULT CWyFileIMG::Load(const char* path, CWyImage& image)
{
    return LoadWith(path, image, [&](ByteReader& file) { ReadPixels(file, ReadHead(file), image); });
}

HRESULT CWyFileIMG::Load(const char* path, DWORD width, DWORD height, WORD bitCount, CWyImage& image)
{
    return LoadWith(path, image, [&](ByteReader& file) {
        ReadHead(file);
        ReadPixels(file, {width, height, bitCount}, image);
    });
}

HRESULT CWyFileIMG::Load(const char* path, DWORD width, DWORD height, WORD bitCount, CWyImage& image, int offset)
{
    return LoadWith(path, image, [&](ByteReader& file) {
        // A negative offset becomes one beyond any file.
        file.Seek(static_cast<uint64_t>(offset));
        ReadPixels(file, {width, height, bitCount}, image);
        if (!file.AtEnd())
            throw ComError{E_FAIL};
    });
}

HRESULT CWyFileIMG::Save(const char* path, const CWyImage& image)
{
    std::optional<File> file = path && FitsTheFormat(image) ? TryCreate(path) : std::nullopt;
    if (!file)
        return E_FAIL;
    file->Write(HeadOf(image));
    file->Write(image.Pixels());
    file->Close();
    return S_OK;
}

} // namespace omvi
