#include "WyImaging.h"

#include "Common/Image/OemFields.h"
#include "Platform/File.h"
#include "qmfileio.h"

namespace omvi
{
namespace
{

/// The record's handles pass to the take.
void MoveToTake(const FIO_ImageRecord& record, tagTAKE& take)
{
    take.hHeader = record.hHeader;
    take.hBits = record.hBits;
    take.hComment = record.hText;
    CopyFromOem(take.Artist, record.Artist);
    CopyFromOem(take.HostComputer, record.HostComputer);
    CopyFromOem(take.Make, record.Make);
    CopyFromOem(take.HW, record.Model);
    CopyFromOem(take.AutoCorr, record.AutoCorr);
    CopyFromOem(take.XRayParam, record.XRayParam);
    CopyFromOem(take.ClassicTakeType, record.ClassicTakeType);
    take.Year = record.Year;
    take.Month = record.Month;
    take.Day = record.Day;
    take.Hour = record.Hour;
    take.Minute = record.Minute;
    take.Second = record.Second;
}

bool IsReadable(const std::string& path)
{
    try
    {
        File::Open(path);
        return true;
    }
    catch (const Win32Error&)
    {
        return false;
    }
}

} // namespace

HRESULT CWyFileTIFF::Load(const std::string& path, CWyImage& image)
{
    image.Clear();
    if (!IsReadable(path))
        return E_ACCESSDENIED;
    // The image file library also fails to open a readable file that another program has open.
    FIO_ImageRecord record{};
    if (FIO_ImportImageFile(path.c_str(), &record, ImagePart::kAll) != FileIoError::kNone)
        return E_FAIL;
    OwnedTake take;
    MoveToTake(record, take);
    return image.ConvertFromTake(&take);
}

HRESULT CWyFileTIFF::Save(const std::string&, const CWyImage&)
{
    return E_NOTIMPL;
}

} // namespace omvi
