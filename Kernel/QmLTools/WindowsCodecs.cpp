#include "WindowsCodecs.h"

#include "Codecs/Rows.h"
#include "Platform/Com.h"

#include <shlwapi.h>
#include <wincodec.h>

namespace omvi
{
namespace
{

using namespace std::string_view_literals;

/// What WIC reports for a file that states no resolution.
constexpr double kUnstatedDotsPerInch = 96;

ComPtr<IStream> MemoryStream(ByteView contents)
{
    ComPtr<IStream> stream;
    stream.Attach(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(contents.data()), static_cast<UINT>(contents.size())));
    if (!stream)
        throw std::bad_alloc{};
    return stream;
}

Bytes ContentsOf(IStream& stream)
{
    STATSTG status;
    Check(stream.Stat(&status, STATFLAG_NONAME));
    Bytes contents(status.cbSize.LowPart);
    Check(stream.Seek({}, STREAM_SEEK_SET, nullptr));
    Check(stream.Read(contents.data(), status.cbSize.LowPart, nullptr));
    return contents;
}

WICPixelFormatGUID JpegPixelFormat(const Bitmap& bitmap)
{
    return bitmap.depth == 8 ? GUID_WICPixelFormat8bppGray : GUID_WICPixelFormat24bppBGR;
}

/// Whether an end mark follows the first scan. WIC may fill what a cut stream lacks with grey and report success.
bool IsWholeJpeg(ByteView stream)
{
    constexpr uint8_t kFill = 0xFF, kStartOfScan = 0xDA;
    constexpr std::string_view kStartMark = "\xFF\xD8", kEndMark = "\xFF\xD9";

    // The segments in front of the scan are stepped over, since one may hold a thumbnail with an end mark of its own.
    ByteReader reader{stream, std::endian::big};
    reader.Skip(kStartMark.size());
    for (uint8_t marker; (marker = reader.Read<uint8_t>()) != kStartOfScan;)
        if (const size_t segment = reader.Position(); marker != kFill)
            reader.Seek(segment + reader.Read<uint16_t>());
    return AsText(stream).find(kEndMark, reader.Position()) != std::string_view::npos;
}

/// WIC, for as long as this lives. The caller's thread need not have COM.
class Imaging
{
public:
    ComPtr<IWICBitmapDecoder> FindDecoder(ByteView file) const
    {
        ComPtr<IWICBitmapDecoder> decoder;
        m_factory->CreateDecoderFromStream(MemoryStream(file).Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder);
        return decoder;
    }

    ComPtr<IWICBitmapFrameDecode> FirstFrame(ByteView file) const
    {
        Check(!IsJpeg(file) || IsWholeJpeg(file) ? S_OK : WINCODEC_ERR_BADIMAGE);
        const ComPtr<IWICBitmapDecoder> decoder = FindDecoder(file);
        ComPtr<IWICBitmapFrameDecode> frame;
        Check(decoder ? decoder->GetFrame(0, &frame) : WINCODEC_ERR_BADIMAGE);
        return frame;
    }

    Bytes Encode(const GUID& container, const Bitmap& bitmap, const WICPixelFormatGUID& format,
                 std::optional<float> quality) const
    {
        const ComPtr<IStream> stream = MemoryStream({});
        ComPtr<IWICBitmapEncoder> encoder;
        Check(m_factory->CreateEncoder(container, nullptr, &encoder));
        Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));

        ComPtr<IWICBitmapFrameEncode> frame;
        ComPtr<IPropertyBag2> options;
        Check(encoder->CreateNewFrame(&frame, &options));
        if (quality)
            SetQuality(*options.Get(), *quality);
        Check(frame->Initialize(options.Get()));
        WriteFrame(*frame.Get(), bitmap, format);
        Check(frame->Commit());
        Check(encoder->Commit());
        return ContentsOf(*stream.Get());
    }

private:
    static void SetQuality(IPropertyBag2& options, float quality)
    {
        wchar_t name[] = L"ImageQuality";
        PROPBAG2 option{.pstrName = name};
        _variant_t value{quality};
        Check(options.Write(1, &option, &value));
    }

    ComPtr<IWICPalette> ToWicPalette(const Palette& palette) const
    {
        constexpr WICColor kOpaque = 0xFF000000;
        std::vector<WICColor> colours;
        for (const PaletteEntry& entry : palette)
            colours.push_back(kOpaque | std::bit_cast<WICColor>(entry));
        ComPtr<IWICPalette> result;
        Check(m_factory->CreatePalette(&result));
        Check(result->InitializeCustom(colours.data(), static_cast<UINT>(colours.size())));
        return result;
    }

    void WriteFrame(IWICBitmapFrameEncode& frame, Bitmap bitmap, const WICPixelFormatGUID& format) const
    {
        Check(frame.SetSize(bitmap.width, bitmap.height));
        if (bitmap.xPelsPerMeter > 0 && bitmap.yPelsPerMeter > 0)
            Check(frame.SetResolution(DotsPerInch(bitmap.xPelsPerMeter), DotsPerInch(bitmap.yPelsPerMeter)));
        WICPixelFormatGUID granted = format;
        Check(frame.SetPixelFormat(&granted));
        Check(granted == format ? S_OK : WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
        if (format == GUID_WICPixelFormat8bppIndexed)
            Check(frame.SetPalette(ToWicPalette(bitmap.palette).Get()));
        FlipRows(bitmap);
        Check(frame.WritePixels(bitmap.height, static_cast<UINT>(bitmap.RowSize()),
                                static_cast<UINT>(bitmap.bits.size()), reinterpret_cast<BYTE*>(bitmap.bits.data())));
    }

    ComApartment m_apartment;
    ComPtr<IWICImagingFactory> m_factory =
        CreateInstance<IWICImagingFactory>(CLSID_WICImagingFactory, CLSCTX_INPROC_SERVER);
};

Bitmap ShapeOfSource(IWICBitmapSource& source, uint16_t depth)
{
    UINT width = 0, height = 0;
    Check(source.GetSize(&width, &height));
    Bitmap bitmap = StartBitmap(width, height, depth);
    double x = 0, y = 0;
    if (SUCCEEDED(source.GetResolution(&x, &y)) && (x != kUnstatedDotsPerInch || y != kUnstatedDotsPerInch))
    {
        bitmap.xPelsPerMeter = PelsPerMeter(x);
        bitmap.yPelsPerMeter = PelsPerMeter(y);
    }
    return bitmap;
}

/// Row by row, so that a size which the file only claims fails before much is allocated. Of each `pixelSize` bytes of
/// the source the bitmap takes as many as it has room for.
void ReadRows(IWICBitmapSource& source, size_t pixelSize, Bitmap& bitmap)
{
    Bytes row(bitmap.width * pixelSize);
    const auto rowSize = static_cast<UINT>(row.size());
    for (uint32_t y = 0; y < bitmap.height; ++y)
    {
        const WICRect area{0, static_cast<INT>(y), static_cast<INT>(bitmap.width), 1};
        Check(source.CopyPixels(&area, rowSize, rowSize, reinterpret_cast<BYTE*>(row.data())));
        for (size_t x = 0; x < row.size(); x += pixelSize)
            Append(bitmap.bits, ByteView{row}.subspan(x, bitmap.depth / 8));
    }
    FlipRows(bitmap);
}

} // namespace

bool IsJpeg(ByteView file)
{
    return AsText(file).starts_with("\xFF\xD8\xFF");
}

bool IsBmp(ByteView file)
{
    return AsText(file).starts_with("BM");
}

bool IsTiff(ByteView file)
{
    return AsText(file).starts_with("II*\0"sv) || AsText(file).starts_with("MM\0*"sv);
}

bool WindowsCanDecode(ByteView file)
{
    return Imaging{}.FindDecoder(file) != nullptr;
}

Bitmap DecodeByWindows(ByteView file)
{
    const Imaging imaging;
    const ComPtr<IWICBitmapFrameDecode> frame = imaging.FirstFrame(file);
    ComPtr<IWICBitmapSource> converted;
    Check(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), &converted));
    Bitmap bitmap = ShapeOfSource(*frame.Get(), 24);
    ReadRows(*converted.Get(), sizeof(WICColor), bitmap);
    return bitmap;
}

Bitmap DecodePackedDib(ByteView dib)
{
    BITMAPINFOHEADER header;
    std::ranges::copy(ByteReader{dib}.ReadBytes(sizeof header), reinterpret_cast<std::byte*>(&header));
    const DWORD usualColours = header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
    const DWORD colours = header.biClrUsed ? header.biClrUsed : usualColours;
    const DWORD masks = header.biCompression == BI_BITFIELDS && header.biSize == sizeof header ? 3 : 0;

    ByteWriter file;
    file.WriteText("BM", 2);
    file.Write<uint32_t>(static_cast<uint32_t>(sizeof(BITMAPFILEHEADER) + dib.size()));
    file.Write<uint32_t>(0);
    file.Write<uint32_t>(sizeof(BITMAPFILEHEADER) + header.biSize + (masks + colours) * sizeof(RGBQUAD));
    file.WriteBytes(dib);
    return DecodeByWindows(file.View());
}

Bitmap DecodeJpegOfShape(ByteView stream, const Bitmap& shape)
{
    Check(IsJpeg(stream) ? S_OK : WINCODEC_ERR_BADIMAGE);
    const Imaging imaging;
    const ComPtr<IWICBitmapFrameDecode> frame = imaging.FirstFrame(stream);
    WICPixelFormatGUID format;
    Check(frame->GetPixelFormat(&format));
    Bitmap bitmap = ShapeOfSource(*frame.Get(), shape.depth);
    const bool fits = format == JpegPixelFormat(shape) && bitmap.width == shape.width && bitmap.height <= shape.height;
    Check(fits ? S_OK : WINCODEC_ERR_BADIMAGE);
    ReadRows(*frame.Get(), shape.depth / 8, bitmap);
    return bitmap;
}

Bytes EncodeJpeg(const Bitmap& bitmap, int quality)
{
    const float fraction = static_cast<float>(std::clamp(quality, 0, 100)) / 100;
    return Imaging{}.Encode(GUID_ContainerFormatJpeg, bitmap, JpegPixelFormat(bitmap), fraction);
}

Bytes EncodeBmp(const Bitmap& bitmap)
{
    const GUID format = bitmap.depth == 8 ? GUID_WICPixelFormat8bppIndexed : GUID_WICPixelFormat24bppBGR;
    ByteWriter file;
    file.WriteBytes(Imaging{}.Encode(GUID_ContainerFormatBmp, bitmap, format, std::nullopt));
    // Not every WIC counts the palette into the file's size, and strict readers refuse that.
    file.Patch<uint32_t>(offsetof(BITMAPFILEHEADER, bfSize), static_cast<uint32_t>(file.Size()));
    return file.Take();
}

} // namespace omvi
