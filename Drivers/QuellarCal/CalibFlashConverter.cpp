#include "ConversionError.h"
#include "Conversions.h"
#include "Drivers/Common/Calibration/PackedCalibration.h"
#include "FlashVersionNote.h"
#include "Platform/File.h"
#include "Platform/LibraryServer.h"
#include "Platform/SafeArray.h"
#include "Platform/TypeLibrary.h"

#include "QuellarCal.h"

namespace omvi
{
namespace
{

static_assert(sizeof(CAL_FILE_INFO_HEADER) == 32 && sizeof(CAL_FILE_DATA) == 68);

/// S_OK with the conversion's result when it was carried to its end, even where the file could then not be written;
/// else S_FALSE with the reason.
template <class Conversion>
HRESULT Convert(long* result, Conversion conversion) noexcept
{
    if (!result)
        return E_POINTER;
    try
    {
        *result = conversion();
        return S_OK;
    }
    catch (const ConversionError& error)
    {
        *result = error.result;
    }
    catch (...)
    {
        *result = kBadInput;
    }
    return S_FALSE;
}

ByteView FlashImageIn(const VARIANT& flashMemory)
{
    const ArrayView array = ArrayView::Of(flashMemory);
    if (array.sizes.size() != 1 || array.elementSize != 1)
        throw ConversionError{kBadInput};
    return array.bytes;
}

/// A file that somebody is still writing to does not open.
CZevCalibFile ReadZevFile(const std::string& path)
{
    auto zev = CZevCalibFile::Read(File{path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING}.ReadAll());
    if (!zev)
        throw ConversionError{kBadInput};
    return std::move(*zev);
}

ConversionResult WriteZevFile(const std::string& path, const CZevCalibFile& zev)
try
{
    ReplaceWholeFile(path, zev.Write());
    return kConverted;
}
catch (const Win32Error&)
{
    return kFileNotWritten;
}

int32_t WriteSensorFile(const std::string& path, const CCalibDataFlash& flash)
{
    return PackedCalibration::Write(path, DescriptionOf(flash), flash.map.bytes.size(),
                                    [&](std::span<uint16_t> gains) { PackGains(flash.map, flash.gainRange, gains); });
}

/// Converts a second-generation sensor's calibration between its flash image, sensor files and Zev files.
class CCalibFlashConverter : public ComObject<Dual<ICalibFlashConverter>>
{
public:
    STDMETHODIMP ZevToFlash(BSTR fileName, VARIANT* flashMemory, long* result) override
    {
        if (!flashMemory)
            return E_POINTER;
        return Convert(result, [&] {
            VariantInit(flashMemory);
            const CCalibDataFlash flash = ToFlash(ReadZevFile(FromBstr(fileName)));
            const Bytes image = flash.CompressData();
            *flashMemory = MakeArray(VT_I1, {image.size()}, image).Detach();
            return flash.binMode == kBinned ? kConvertedBinned : kConverted;
        });
    }

    STDMETHODIMP FlashToZev(VARIANT flashMemory, BSTR fileName, short binMode, long* result) override
    {
        return Convert(result, [&] {
            CCalibDataFlash flash = ReadFlashImage(FlashImageIn(flashMemory), binMode);
            flash.xmlData = WithFlashVersion(flash.xmlData, flash.version);
            return WriteZevFile(FromBstr(fileName), ToZevFile(std::move(flash)));
        });
    }

    STDMETHODIMP FlashToKGF(VARIANT flashMemory, BSTR fileName, short binMode, long* result) override
    {
        return Convert(result, [&] {
            return WriteSensorFile(FromBstr(fileName), ReadFlashImage(FlashImageIn(flashMemory), binMode));
        });
    }

private:
    ServerLock m_serverLock;
};

} // namespace

LibraryServer DescribeLibraryServer()
{
    const ComClass converter{CLSID_CalibFlashConverter, "QuellarCal.CalibFlashConverter", "CalibFlashConverter Class",
                             "QuellarCal.CalibFlashConverter.1"};
    return {"QuellarCal", CLSID_CalibFlashConverter, {{converter, CreateComObject<CCalibFlashConverter>}}};
}

} // namespace omvi
