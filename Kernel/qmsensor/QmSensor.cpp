#include "QmSensor.h"

#include "Platform/File.h"
#include "Platform/GlobalBlock.h"
#include "SensorFile.h"

namespace omvi
{
namespace
{

using namespace SensorError;
using namespace SensorFlag;

void Require(bool condition, uint16_t errorCode)
{
    if (!condition)
        throw SensorFailure{errorCode};
}

/// Runs the body of an export and turns what it throws into its result.
template <class Body>
WORD Guarded(Body&& body) noexcept
try
{
    body();
    return kNone;
}
catch (const SensorFailure& failure)
{
    return failure.code;
}
catch (const std::bad_alloc&)
{
    return kOutOfMemory;
}
catch (...)
{
    return kReadFailed;
}

SensorFileKind KindOf(DWORD flags)
{
    const DWORD kind = flags & (kKindKgf | kKindKbf);
    Require(kind == kKindKgf || kind == kKindKbf, kBadArgument);
    return kind == kKindKgf ? SensorFileKind::Kgf : SensorFileKind::Kbf;
}

Bytes Load(LPCSTR path, DWORD access)
{
    std::optional<File> file;
    try
    {
        file.emplace(path, access, FILE_SHARE_READ, OPEN_EXISTING);
    }
    catch (const Win32Error&)
    {
        throw SensorFailure{kOpenFailed};
    }
    return file->ReadAll();
}

void Store(LPCSTR path, const SensorHeader& header, ByteView data, const SensorItems& items)
try
{
    const SensorEnvelope envelope = EncodeSensorEnvelope(header, data.size(), items);
    ReplaceWholeFile(path, {envelope.header, data, envelope.trailer});
}
catch (const Win32Error& error)
{
    const DWORD code = error.Code();
    const bool whileWriting = code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL || code == ERROR_WRITE_FAULT;
    throw SensorFailure{whileWriting ? kWriteFailed : kOpenFailed};
}

std::array<uint32_t, 2> IdentityOf(const SF_SensorRecord& record)
{
    return {record.Identity[0], record.Identity[1]};
}

std::string NameOf(const SF_SensorRecord& record)
{
    return std::string{FieldText(record.SensorName).substr(0, kSensorNameSize - 1)};
}

SensorDataFormat FormatOf(const SF_SensorRecord& record)
{
    return {record.Param1,       record.Columns, record.Param2, record.Rows,
            record.BitsPerValue, record.Param3,  record.Param4, record.Param5};
}

/// The record's data in its locked block.
ByteView DataOf(const SF_SensorRecord& record, const LockedBlock<>& block)
{
    const uint64_t size = FormatOf(record).DataSize();
    Require(block.data() && size <= block.size(), kBadArgument);
    return block.first(static_cast<size_t>(size));
}

Bytes BlankDataOf(const SF_SensorRecord& record)
{
    const uint64_t size = FormatOf(record).DataSize();
    Require(size <= MAXLONG, kOutOfMemory);
    return Bytes(static_cast<size_t>(size));
}

SensorItems ItemsOf(const SF_SensorRecord& record, DWORD flags)
{
    SensorItems items;
    if (flags & kItem1)
        items.item1 = uint16_t{record.Item1};
    if (flags & kItem2)
        items.item2 = uint16_t{record.Item2};
    if (flags & kTextItem)
    {
        const LockedBlock<char> block{record.hTextItem};
        items.text = ToBytes(AsBytes(FieldText(block)));
        items.text->emplace_back();
        Require(!block.empty() && items.text->size() <= UINT16_MAX, kBadArgument);
    }
    if (flags & kBlobItem)
    {
        items.blob = ToBytes(LockedBlock<>{record.hBlobItem});
        Require(!items.blob->empty() && items.blob->size() <= UINT16_MAX, kBadArgument);
    }
    if (flags & kItem5)
    {
        items.item5 = FieldText(record.Item5);
        Require(items.item5->size() < kItem5Size, kBadArgument);
    }
    return items;
}

void CopyHeader(const SensorHeader& header, SF_SensorRecord& record)
{
    record.Identity[0] = header.identity[0];
    record.Identity[1] = header.identity[1];
    SetFieldText(record.SensorName, header.name);
    record.Param1 = header.format.param1;
    record.Columns = header.format.columns;
    record.Param2 = header.format.param2;
    record.Rows = header.format.rows;
    record.BitsPerValue = header.format.bitsPerValue;
    record.Param3 = header.format.param3;
    record.Param4 = header.format.param4;
    record.Param5 = header.format.param5;
}

/// The items that need no block of their own are copied whether they are selected or not.
void CopySmallItems(const SensorItems& items, SF_SensorRecord& record)
{
    if (items.item1)
        record.Item1 = *items.item1;
    if (items.item2)
        record.Item2 = *items.item2;
    if (items.item5)
        SetFieldText(record.Item5, *items.item5);
}

void Create(LPCSTR path, const SF_SensorRecord& record, DWORD flags)
{
    const SensorHeader header{KindOf(flags), IdentityOf(record), NameOf(record), FormatOf(record)};
    Require((flags & kOverwrite) || !FileExists(path), kFileExists);
    const SensorItems items = ItemsOf(record, flags);
    if (flags & kData)
        Store(path, header, DataOf(record, LockedBlock<>{record.hData}), items);
    else
        Store(path, header, BlankDataOf(record), items);
}

void Read(LPCSTR path, SF_SensorRecord& record, DWORD flags)
{
    record.hData = record.hTextItem = record.hBlobItem = nullptr;
    const SensorFileKind kind = KindOf(flags);
    const Bytes file = Load(path, GENERIC_READ);
    const SensorHeader header = ParseSensorHeader(file, kind);
    const bool identityFits = (flags & kAnyIdentity) || header.identity == IdentityOf(record);
    Require((flags & kAnyName) || header.name == NameOf(record), kNameDiffers);
    const DWORD wantedItems = flags & kAllItems;
    Require(!wantedItems || header.trailerOffset != 0, kReadFailed);

    const ByteView data = flags & kData ? SensorData(file, header) : ByteView{};
    CopyHeader(header, record);
    const uint64_t trailerOffset = flags & kData ? kSensorHeaderSize + data.size() : header.trailerOffset;
    const SensorItems items = wantedItems ? ParseSensorItems(file, trailerOffset) : SensorItems{};
    CopySmallItems(items, record);
    Require((items.Flags() & wantedItems) == wantedItems, kReadFailed);

    // Reported only now, so that the caller learns from the record whose file this is.
    Require(identityFits, kIdentityDiffers);

    GlobalBlock dataBlock = flags & kData ? GlobalBlock::CopyOf(data) : GlobalBlock{};
    GlobalBlock textBlock = flags & kTextItem ? GlobalBlock::CopyOf(*items.text) : GlobalBlock{};
    GlobalBlock blobBlock = flags & kBlobItem ? GlobalBlock::CopyOf(*items.blob) : GlobalBlock{};
    record.hData = dataBlock.Release();
    record.hTextItem = textBlock.Release();
    record.hBlobItem = blobBlock.Release();
}

void Update(LPCSTR path, const SF_SensorRecord& record, DWORD flags)
{
    const SensorFileKind kind = KindOf(flags);
    SensorItems items = ItemsOf(record, flags);
    const Bytes newData = flags & kData ? ToBytes(DataOf(record, LockedBlock<>{record.hData})) : Bytes{};

    const Bytes file = Load(path, GENERIC_READ | GENERIC_WRITE);
    SensorHeader header = ParseSensorHeader(file, kind);
    if (flags & kSetIdentity)
        header.identity = IdentityOf(record);
    Require((flags & kAnyIdentity) || header.identity == IdentityOf(record), kIdentityDiffers);
    if (flags & kSetName)
        header.name = NameOf(record);
    Require((flags & kAnyName) || header.name == NameOf(record), kNameDiffers);

    if (header.trailerOffset != 0)
        items.CompleteFrom(ParseSensorItems(file, header.trailerOffset));
    if (flags & kData)
        header.format = FormatOf(record);
    Store(path, header, flags & kData ? ByteView{newData} : SensorData(file, header), items);
}

} // namespace

BOOL WINAPI SF_CheckVersion(WORD requested, WORD* mine)
{
    if (mine)
        *mine = kQmSensorVersion;
    return requested == kQmSensorVersion;
}

WORD WINAPI SF_CreateSensorFile(LPCSTR file, const SF_SensorRecord* record, DWORD flags)
{
    return file && record ? Guarded([&] { Create(file, *record, flags); }) : kBadArgument;
}

WORD WINAPI SF_ReadSensorFile(LPCSTR file, SF_SensorRecord* record, DWORD flags)
{
    return file && record ? Guarded([&] { Read(file, *record, flags); }) : kBadArgument;
}

WORD WINAPI SF_UpdateSensorFile(LPCSTR file, const SF_SensorRecord* record, DWORD flags)
{
    return file && record ? Guarded([&] { Update(file, *record, flags); }) : kBadArgument;
}

} // namespace omvi
