#include "DiagnosisFiles.h"

#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

#include "Chunks.h"
#include "Log.h"
#include "RawFile.h"
#include "TakeFile.h"
#include "TakeHolder.h"

namespace omvi::prepro
{
namespace
{

// The bits of SAVEFLAGS.
constexpr uint32_t kSaveRaw = 0x1;
constexpr uint32_t kSaveLut = 0x2;
constexpr uint32_t kSaveFinishedTake = 0x1000;
constexpr uint32_t kSaveCallersTake = 0x2000;

constexpr uint32_t kNumberWithoutCounter = 9999;

Bytes EncodeTakeChunk(const tagTAKE& take)
{
    using Field = std::span<const char>;
    CMemArchiveEncoder chunk{ChunkId::Take};
    for (const Field text : std::initializer_list<Field>{take.Artist, take.HostComputer, take.Make, take.HW, take.SW,
                                                         take.AutoCorr, take.XRayParam, take.ClassicTakeType})
        chunk.AppendString(FieldText(text));
    chunk.Append<uint16_t>(take.Year);
    for (const BYTE part : {take.Month, take.Day, take.Hour, take.Minute, take.Second})
        chunk.Append<uint8_t>(part);
    chunk.AppendString(FieldText(take.Title));
    chunk.AppendString(FieldText(take.CarriedText));
    chunk.AppendString(CommentOf(take));
    chunk.Append<uint32_t>(take.CarriedValue1);
    chunk.Append<uint32_t>(take.CarriedValue2);
    return chunk.Finish();
}

/// The pixels are worth keeping even without a chunk.
void WriteChunk(File& file, const char* name, auto encode)
try
{
    file.Write(encode());
}
catch (const Win32Error&)
{
    Log("%s RawSave Write error\n", name);
}
catch (const std::bad_alloc&)
{
    Log("%s encoding error ID = %d\n", name, 0);
}

} // namespace

DiagnosisFiles::DiagnosisFiles(const CPreProSettings& settings) : m_saveFlags{settings.SaveFlags()}
{
    if (m_saveFlags == 0)
        return;
    const uint32_t number = settings.TakeRunningNumber().value_or(kNumberWithoutCounter);
    m_nameStart = Format("%s_QN3_%4.4u", settings.SavePath().c_str(), number);
    CreateFolders(FolderOf(m_nameStart));
}

void DiagnosisFiles::SaveRaw(const QN3IMAGEDATA& record, const tagTAKE& take, bool twelveBits) const
{
    if (!(m_saveFlags & kSaveRaw))
        return;
    const std::string path = m_nameStart + ".IMG";
    CStepTimer timer;
    timer.Add("SaveRaw %s", path.c_str());
    try
    {
        const ByteView pixels = AsBytes(std::span{record.raw.pixels, record.raw.PixelCount()});
        File file = File::Create(path);
        file.Write(EncodeRawFileHead(record.raw, twelveBits));
        file.Write(twelveBits ? pixels : pixels.first(record.raw.PixelCount()));
        WriteChunk(file, "QN3IMAGEDATA", [&] { return EncodeImageDataChunk(record); });
        WriteChunk(file, "TAKE", [&] { return EncodeTakeChunk(take); });
        file.Close();
    }
    catch (const std::exception&)
    {
        Log("SaveRaw ERROR!!!");
    }
}

void DiagnosisFiles::SaveLUT(const CExpTransfer& transfer) const
{
    if (!(m_saveFlags & kSaveLut))
        return;
    const std::string path = m_nameStart + "LUT.csv";
    CStepTimer timer{"SaveLUT:"};
    timer.Add("\"%s\"", path.c_str());
    try
    {
        WriteWholeFile(path, AsBytes(transfer.ToCsv()));
    }
    catch (const std::exception&)
    {
        // The take goes on without the file.
    }
}

void DiagnosisFiles::SaveFinishedTake(const tagTAKE& take) const
{
    if (m_saveFlags & kSaveFinishedTake)
        SaveTif(&take, m_nameStart + ".TIF");
}

bool DiagnosisFiles::SaveCallersTake(const tagTAKE* take) const
{
    return (m_saveFlags & kSaveCallersTake) && SaveTif(take, m_nameStart + "_S.TIF");
}

} // namespace omvi::prepro
