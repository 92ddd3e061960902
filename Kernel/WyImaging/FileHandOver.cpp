#include "WyImaging.h"

#include "Common/Host/HostNames.h"
#include "Common/Image/GreyHeader.h"
#include "Platform/Encoding.h"
#include "Platform/File.h"
#include "Platform/GlobalBlock.h"
#include "qmfileio.h"

#include <tuple>

// The two hand-overs by file: to OEM callers and to the constancy test.

namespace omvi
{
namespace
{

constexpr HRESULT kFileLibraryCrashed = 0x80040205;
constexpr WORD kUncompressed = 0;

OMVI_OWNER(AtomHandle, ATOM, GlobalDeleteAtom);

/// Callers tell by the code which block could not be had.
GlobalBlock Allocate(HRESULT failure, const auto& make)
try
{
    return make();
}
catch (const std::bad_alloc&)
{
    throw ComError{failure};
}

/// An image as the image file library takes it.
class ImageRecord
{
public:
    /// `description` is the content of the text block, if there is to be one. Throws `ComError`: `noHeader` when no
    /// bitmap header can be made, E_HANDLE for the other blocks.
    ImageRecord(const CWyImage& image, const std::string& pageName, const std::string& description, HRESULT noHeader)
    {
        if (image.GetBitCount() < 8)
            throw ComError{noHeader};
        m_header = Allocate(noHeader, [&] {
            return GreyHeaderBlock(image.GetWidth(), image.GetHeight(), image.GetBitCount(), image.GetXPelsPerMeter(),
                                   image.GetYPelsPerMeter());
        });
        m_bits = Allocate(E_HANDLE, [&] { return GlobalBlock::CopyOf(image.Pixels()); });
        if (!description.empty())
            m_text = Allocate(E_HANDLE, [&] { return GlobalBlock::CopyOf(AsBytes(description)); });

        const SYSTEMTIME& taken = image.GetDt();
        m_record = {.hHeader = m_header.Get(),
                    .hBits = m_bits.Get(),
                    .Year = taken.wYear,
                    .Month = LOBYTE(taken.wMonth),
                    .Day = LOBYTE(taken.wDay),
                    .Hour = LOBYTE(taken.wHour),
                    .Minute = LOBYTE(taken.wMinute),
                    .Second = LOBYTE(taken.wSecond),
                    .hText = m_text.Get()};
        SetFieldText(m_record.Model, image.GetHW());
        SetFieldText(m_record.Software, image.GetSW());
        SetFieldText(m_record.AutoCorr, image.GetAutoCorr());
        SetFieldText(m_record.XRayParam, image.GetXRayParam());
        SetFieldText(m_record.ClassicTakeType, image.GetClassicTakeType());
        SetFieldText(m_record.PageName, ToOem(pageName));
    }

    HRESULT WriteTo(const std::string& path)
    try
    {
        DeleteFileA(path.c_str());
        const WORD error = FIO_CreateImageFile(path.c_str(), &m_record, ImagePart::kAll, TRUE, kUncompressed, 0);
        return error == FileIoError::kNone ? S_OK : E_FAIL;
    }
    catch (...)
    {
        return kFileLibraryCrashed;
    }

private:
    GlobalBlock m_header;
    GlobalBlock m_bits;
    GlobalBlock m_text;
    FIO_ImageRecord m_record{};
};

} // namespace

HRESULT CWyImageOEM::TransferImageToFile(CWyImage& image, const std::string& pageName, const std::string& path)
{
    return ComBoundary([&] {
        const std::string extension = image.GetExtension();
        const bool hasTexts = !image.GetComment().empty() || !extension.empty();
        const std::string description = hasTexts ? image.GetComment() + '\0' + extension + '\0' : "";
        return ImageRecord{image, pageName, description, E_OUTOFMEMORY}.WriteTo(path);
    });
}

HRESULT CWyImageQmConst::TransferToQmConst(CWyImage& image, const std::string& pageName, const std::string& path)
{
    return ComBoundary([&] {
        ImageRecord record{image, pageName, image.GetComment().empty() ? "" : image.GetComment() + '\0', E_HANDLE};
        const HWND window = FindWindowA(kConstancyFrameClass, nullptr);
        if (!window)
            return E_FAIL;
        const std::string file = path.empty() ? TempFolder() + "qmtrans.tif" : path;
        AtomHandle atom{GlobalAddAtomA(file.c_str())};
        if (FAILED(record.WriteTo(file)) || !atom ||
            !PostMessageA(window, WM_COMMAND, kConstancyImageCommand, atom.Get()))
            return E_FAIL;
        // The window deletes the atom.
        std::ignore = atom.Release();
        return S_OK;
    });
}

} // namespace omvi
