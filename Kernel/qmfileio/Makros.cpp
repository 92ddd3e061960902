#include "Format/MakroFile.h"
#include "Guarded.h"
#include "OpenedFile.h"
#include "Platform/ByteWriter.h"
#include "Platform/GlobalBlock.h"
#include "qmfileio.h"

namespace omvi
{
namespace
{

using namespace FileIoError;
using Purpose = OpenedFile::Purpose;

void RequireStorable(LPCSTR name, ByteView data)
{
    Require(name && strnlen(name, kMakroNameSize) < kMakroNameSize && !data.empty(), kBadArgument);
}

Makro& Find(MakroFile& file, WORD id, uint16_t errorCode)
{
    Makro* makro = file.Find(id);
    if (!makro)
        throw FileIoFailure{errorCode};
    return *makro;
}

} // namespace

WORD WINAPI FIO_CreateMakro(LPCSTR file, WORD* newId, LPCSTR name, HGLOBAL data)
{
    return Guarded([&] {
        const LockedBlock<> block{data};
        Require(newId, kBadArgument);
        RequireStorable(name, block);

        OpenedFile opened{file, Purpose::Update};
        MakroFile makros = ParseOrStartMakroFile(opened.Contents());
        const uint16_t id = makros.Add(name, block);
        opened.Rewrite(EncodeMakroFile(makros));
        *newId = id;
    });
}

WORD WINAPI FIO_ReadMakro(LPCSTR file, WORD id, LPSTR name, HGLOBAL* data)
{
    if (!data)
        return kBadArgument;
    *data = nullptr;
    return Guarded([&] {
        Require(id != 0 && name, kBadArgument);
        const OpenedFile opened{file, Purpose::Read};
        MakroFile makros = ParseMakroFile(opened.Contents());
        const Makro& makro = Find(makros, id, kBadArgument);
        Require(!makro.data.empty(), kMakroDeleted);
        SetFieldText({name, kMakroNameSize}, makro.name);
        *data = GlobalBlock::CopyOf(makro.data).Release();
    });
}

WORD WINAPI FIO_UpdateMakro(LPCSTR file, WORD id, LPCSTR name, HGLOBAL data)
{
    return Guarded([&] {
        const LockedBlock<> block{data};
        Require(id != 0, kBadArgument);
        if (data)
            RequireStorable(name, block);

        OpenedFile opened{file, Purpose::Update};
        MakroFile makros = ParseMakroFile(opened.Contents());
        Makro& makro = Find(makros, id, kReadFailed);
        makro.data = block;
        if (data)
            makro.name = name;
        opened.Rewrite(EncodeMakroFile(makros));
    });
}

WORD WINAPI FIO_ListMakros(LPCSTR file, WORD* count, HGLOBAL* ids, HGLOBAL* names)
{
    if (!count || !ids || !names)
        return kBadArgument;
    *count = 0;
    *ids = *names = nullptr;
    return Guarded([&] {
        const OpenedFile opened{file, Purpose::Read};
        const MakroFile makros = ParseMakroFile(opened.Contents());
        if (makros.usedCount == 0)
            return;
        const std::vector<Makro> used = makros.Used();
        Require(used.size() == makros.usedCount, kReadFailed);

        ByteWriter idList, nameList;
        for (const Makro& makro : used)
        {
            idList.Write<uint16_t>(makro.id);
            nameList.WriteText(makro.name, kMakroNameSize);
        }
        GlobalBlock idBlock = GlobalBlock::CopyOf(idList.View());
        *names = GlobalBlock::CopyOf(nameList.View()).Release();
        *ids = idBlock.Release();
        *count = makros.usedCount;
    });
}

WORD WINAPI FIO_GetMakroInfo(LPCSTR file, WORD* used, WORD* entries)
{
    if (!used || !entries)
        return kBadArgument;
    const WORD result = Guarded([&] {
        const OpenedFile opened{file, Purpose::Read};
        const MakroFile makros = ParseMakroFile(opened.Contents());
        *used = makros.usedCount;
        *entries = static_cast<WORD>(makros.makros.size());
    });
    if (result == kNoMakros)
        *used = *entries = 0;
    return result;
}

} // namespace omvi
