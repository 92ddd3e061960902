#include "TakeFile.h"

#include "Common/Image/OemFields.h"
#include "Platform/Text.h"

#include "Log.h"
#include "Version.h"
#include "qmfileio.h"

namespace omvi::prepro
{
namespace
{

constexpr WORD kUncompressed = 0;
constexpr int kBestQuality = 100;

/// It borrows the take's blocks.
FIO_ImageRecord FileRecordOf(const tagTAKE& take)
{
    FIO_ImageRecord record{.hHeader = take.hHeader,
                           .hBits = take.hBits,
                           .Year = take.Year,
                           .Month = take.Month,
                           .Day = take.Day,
                           .Hour = take.Hour,
                           .Minute = take.Minute,
                           .Second = take.Second,
                           .hText = take.hComment};
    CopyToOem(record.HostComputer, take.HostComputer);
    CopyToOem(record.Artist, take.Artist);
    CopyToOem(record.Make, take.Make);
    CopyToOem(record.Model, take.HW);
    CopyToOem(record.AutoCorr, take.AutoCorr);
    CopyToOem(record.XRayParam, take.XRayParam);
    CopyToOem(record.ClassicTakeType, take.ClassicTakeType);
    SetFieldText(record.Software, Format("QN3PREPRO %u.%u", kMajorVersion, kMinorVersion));
    return record;
}

} // namespace

bool SaveTif(const tagTAKE* take, const std::string& path)
try
{
    CStepTimer timer;
    timer.Add("SaveTif %s", path.c_str());
    if (!take)
    {
        Log("SaveTiff Library Error\n");
        return false;
    }
    FIO_ImageRecord record = FileRecordOf(*take);
    DeleteFileA(path.c_str());
    const WORD error = FIO_CreateImageFile(path.c_str(), &record, ImagePart::kAll, TRUE, kUncompressed, kBestQuality);
    if (error != FileIoError::kNone)
        Log("SaveTiff ERROR FIO ErrorID=%u\n", error);
    return error == FileIoError::kNone;
}
catch (const std::exception&)
{
    Log("SaveTiff unexpected ERROR !!!\n");
    return false;
}

bool ImportImage(tagTAKE& take, const std::string& path)
{
    FIO_ImageRecord record{};
    if (FIO_ImportImageFile(path.c_str(), &record, ImagePart::kAll) != FileIoError::kNone)
        return false;
    FreeTakeHandles(take);
    take.hHeader = record.hHeader;
    take.hBits = record.hBits;
    take.hComment = record.hText;
    CopyFromOem(take.Make, record.Make);
    CopyFromOem(take.HW, record.Model);
    CopyFromOem(take.SW, record.Software);
    CopyFromOem(take.AutoCorr, record.AutoCorr);
    CopyFromOem(take.XRayParam, record.XRayParam);
    return true;
}

} // namespace omvi::prepro
