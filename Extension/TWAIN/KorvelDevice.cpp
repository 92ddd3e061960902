#include "KorvelDevice.h"

#include "Framework/TwainDSApp.h"
#include "Platform/LocalTime.h"
#include "Platform/Text.h"
#include "RingFolder.h"

namespace omvi
{
namespace
{

constexpr char kClient[] = "KORVELDS";
/// An application names no patient. Each image belongs to this one, with the product as first name, born that day.
constexpr char kPatient[] = "TWAIN";

constexpr TW_UINT32 kRowsInSmallestStrip = 4;
constexpr TW_SETUPMEMXFER kSizesBeforeFirstImage{.MinBufSize = 4096, .MaxBufSize = 1048576, .Preferred = 1048576};

bool RunsInsideHost()
{
    return ToUpper(ModulePath(nullptr)).ends_with("VANTIRO.EXE");
}

FIO_ImageRecord RingRecord(const DibPair& image, const std::string& product, const char* takeType,
                           const SYSTEMTIME& now)
{
    FIO_ImageRecord record{.hHeader = image.header.Get(),
                           .hBits = image.bits.Get(),
                           .Year = now.wYear,
                           .Month = static_cast<uint8_t>(now.wMonth),
                           .Day = static_cast<uint8_t>(now.wDay),
                           .Hour = static_cast<uint8_t>(now.wHour),
                           .Minute = static_cast<uint8_t>(now.wMinute),
                           .Second = static_cast<uint8_t>(now.wSecond)};
    const std::string date = Format("%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    SetFieldText(record.DocumentName, Format("%s %s@%s %02d%02d%02d@%s", kPatient, product.c_str(), date.c_str(),
                                             now.wHour, now.wMinute, now.wSecond, date.c_str()));
    SetFieldText(record.ClassicTakeType, takeType);
    return record;
}

} // namespace

bool CKorvelDevice::Open()
{
    m_pending = 1;
    return m_libraries.Load();
}

bool CKorvelDevice::StartAcquire(HWND parent)
{
    m_parentWindow = parent;
    Application().GetCapabilitySet().SetNumber(ICAP_PIXELTYPE, TWPT_GRAY);
    Application().GetCapabilitySet().SetNumber(ICAP_COMPRESSION, TWCP_NONE);
    m_pending = 0;
    return Acquire();
}

bool CKorvelDevice::Acquire()
{
    if (RunsInsideHost())
    {
        ShowError(HxlinkErrorCode::InsideHost);
        return false;
    }

    const ScopeExit uninitialize{[this] { m_libraries.HXLINK_Uninitialize(kClient); }};
    if (!m_libraries.HXLINK_Initialize(kClient))
    {
        ShowError(BridgeError());
        return false;
    }

    const SYSTEMTIME now = LocalNow();
    std::optional<DibPair> taken = TakeImage(now);
    if (!taken)
        return false;

    // The patient has been exposed: whatever fails from here on, the image is still delivered.
    KeepCopy(*taken, now);
    if (!PostProcess(*taken))
        ShowError(HxlinkErrorCode::PostProcessingFailed);

    std::optional<CDibImage> image = Pack(std::move(*taken));
    if (!image)
        return false;
    Deliver(std::move(*image), now);
    return true;
}

TW_SETUPMEMXFER CKorvelDevice::GetMemXferSizes() const
{
    const ImageDescription& image = GetImageDescription();
    if (image.height == 0)
        return kSizesBeforeFirstImage;
    const TW_UINT32 wholeImage = image.GetRowBytes() * image.height;
    return {kRowsInSmallestStrip * image.GetRowBytes(), wholeImage, wholeImage};
}

void CKorvelDevice::EndTransfer()
{
    if (m_pending > 0)
        --m_pending;
    Application().NotifyCloseRequest();
}

std::optional<DibPair> CKorvelDevice::TakeImage(const SYSTEMTIME& now)
{
    m_libraries.HXLINK_SetType(m_model.deviceType);
    m_libraries.HXLINK_SetPatient(kPatient, Application().ProductName().c_str(), now.wYear, now.wMonth, now.wDay,
                                  nullptr);
    DibPair image;
    if (m_libraries.HXLINK_Acquire(m_parentWindow, image.header.Receive(), image.bits.Receive()))
        return image;
    if (const HxlinkErrorCode code = BridgeError(); code != HxlinkErrorCode::Cancelled)
        ShowError(code);
    return std::nullopt;
}

void CKorvelDevice::KeepCopy(const DibPair& image, const SYSTEMTIME& now)
{
    const std::optional<std::string> folder = FindRingFolder();
    if (!folder)
        ShowError(HxlinkErrorCode::ReadingFailed);
    const FIO_ImageRecord record = RingRecord(image, Application().ProductName(), m_model.ringTakeType, now);
    if (!SaveImage(m_libraries, record, folder.value_or(""), ReadBufferSize()))
        ShowError(HxlinkErrorCode::WritingFailed);
}

bool CKorvelDevice::PostProcess(const DibPair& image)
{
    int size = 0;
    if (!m_libraries.HXLINK_GetAutoPostProcessingDataLen(&size))
        return false;
    std::string description(size, '\0');
    int applied = 0;
    return m_libraries.HXLINK_GetAutoPostProcessingData(description.data(), size) &&
           m_libraries.HXLINK_DoAutoPostProcessing(image.header.Get(), image.bits.Get(), &applied);
}

/// Tells the user when it fails, as the patient has been exposed for nothing.
std::optional<CDibImage> CKorvelDevice::Pack(DibPair image) const
try
{
    std::optional<CDibImage> packed = CDibImage::FromHandles(std::move(image));
    if (!packed)
        ShowError(HxlinkErrorCode::ImageInvalid);
    return packed;
}
catch (const std::bad_alloc&)
{
    ShowError(HxlinkErrorCode::Memory);
    return std::nullopt;
}

void CKorvelDevice::Deliver(CDibImage image, const SYSTEMTIME& now)
{
    CTwainCapabilitySet& capabilities = Application().GetCapabilitySet();
    capabilities.SetDotsPerInch(ICAP_XRESOLUTION, image.GetXDpi());
    capabilities.SetDotsPerInch(ICAP_YRESOLUTION, image.GetYDpi());
    capabilities.SetNumber(ICAP_BITDEPTH, image.BitsPerPixel());
    capabilities.SetText(CAP_TIMEDATE, Format("%04d/%02d/%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay,
                                              now.wHour, now.wMinute, now.wSecond));
    capabilities.SetText(CAP_CAPTION, Application().ProductName());

    // Counted first, since an application may fetch the image from within the notification.
    ++m_pending;
    OfferImage(std::move(image));
    Application().NotifyCloseRequest();
}

HxlinkErrorCode CKorvelDevice::BridgeError() const
{
    return static_cast<HxlinkErrorCode>(m_libraries.HXLINK_GetLastError());
}

void CKorvelDevice::ShowError(HxlinkErrorCode code) const
{
    const std::string product = Application().ProductName();
    MessageBoxA(m_parentWindow, (product + " returned: ").append(ErrorText(code)).c_str(),
                ("TWAIN Error - " + product).c_str(), MB_ICONERROR);
}

} // namespace omvi
