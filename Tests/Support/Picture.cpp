#include "Tests/Support/Picture.h"

#include "Platform/Com.h"
#include "Platform/Encoding.h"
#include "Platform/Handle.h"

#include <wincodec.h>

namespace omvi
{
namespace
{

void SavePng(const std::string& path, int width, int height, const WICPixelFormatGUID& format, ByteView pixels)
{
    const ComApartment apartment;
    const auto factory = CreateInstance<IWICImagingFactory>(CLSID_WICImagingFactory);
    const auto size = static_cast<UINT>(pixels.size());
    ComPtr<IWICBitmap> bitmap;
    Check(factory->CreateBitmapFromMemory(width, height, format, size / height, size,
                                          reinterpret_cast<BYTE*>(const_cast<std::byte*>(pixels.data())), &bitmap));
    ComPtr<IWICStream> file;
    Check(factory->CreateStream(&file));
    Check(file->InitializeFromFilename(ToWide(path).c_str(), GENERIC_WRITE));
    ComPtr<IWICBitmapEncoder> encoder;
    Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder));
    Check(encoder->Initialize(file.Get(), WICBitmapEncoderNoCache));
    ComPtr<IWICBitmapFrameEncode> frame;
    Check(encoder->CreateNewFrame(&frame, nullptr));
    Check(frame->Initialize(nullptr));
    Check(frame->WriteSource(bitmap.Get(), nullptr));
    Check(frame->Commit());
    Check(encoder->Commit());
}

} // namespace

void SaveGreyPicture(const std::string& path, int width, int height, ByteView pixels)
{
    if (pixels.size() != size_t{2} * width * height)
        return SavePng(path, width, height, GUID_WICPixelFormat8bppGray, pixels);

    // Wine's encoder stores 16-bit samples as it gets them, but PNG has the high byte first.
    Bytes swapped = ToBytes(pixels);
    for (size_t i = 0; i < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    SavePng(path, width, height, GUID_WICPixelFormat16bppGray, swapped);
}

void SaveScreenshot(const std::string& path, HWND window)
{
    RECT area;
    GetWindowRect(window, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;

    const BITMAPINFO topDown{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32}};
    void* pixels = nullptr;
    const BitmapHandle bitmap{CreateDIBSection(nullptr, &topDown, DIB_RGB_COLORS, &pixels, nullptr, 0)};
    const MemoryDc copy{CreateCompatibleDC(nullptr)};
    const MemoryDc screen{CreateDCA("DISPLAY", nullptr, nullptr, nullptr)};
    SelectObject(copy.Get(), bitmap.Get());
    BitBlt(copy.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
    SavePng(path, width, height, GUID_WICPixelFormat32bppBGR,
            {static_cast<const std::byte*>(pixels), size_t{4} * width * height});
}

} // namespace omvi
