#include "ImageFileFixture.h"

#include "Platform/ByteReader.h"

namespace omvi
{
namespace
{

size_t EntryPosition(std::string_view file, uint16_t tag)
{
    ByteReader reader{AsBytes(file)};
    reader.Seek(4);
    reader.Seek(reader.Read<uint32_t>() + 2);
    while (reader.Read<uint16_t>() != tag)
        reader.Skip(10);
    return reader.Position() - 2;
}

} // namespace

ImageFileFixture::ImageFileFixture()
{
    char letter = 'a';
    for (const std::span<char> field : std::initializer_list<std::span<char>>{
             record.DocumentName, record.HostComputer, record.TrailerText1, record.TrailerText2, record.Artist,
             record.Make, record.Model, record.Software, record.AutoCorr, record.XRayParam, record.ClassicTakeType,
             record.PageName})
        SetFieldText(field, std::string(field.size(), letter++));
    record.Year = 2024, record.Month = 2, record.Day = 29, record.Hour = 23, record.Minute = 58, record.Second = 7;
    record.TrailerValue1 = -5, record.TrailerValue2 = 70000;
    SetImage(TestBitmap(ImageKind::Grey));
    SetDescription(kDescription);
}

ImageFileFixture::~ImageFileFixture()
{
    FreeRead();
}

void ImageFileFixture::SetImage(const Bitmap& image)
{
    bitmap = image;
    m_pair = DibPair::Of(image);
    record.hHeader = m_pair.header.Get();
    record.hBits = m_pair.bits.Get();
}

void ImageFileFixture::SetDescription(std::string_view bytes)
{
    m_description = GlobalBlock::CopyOf(AsBytes(bytes));
    record.hText = m_description.Get();
}

WORD ImageFileFixture::Read(DWORD parts)
{
    FreeRead();
    return FIO_ReadImageFile(path.c_str(), &read, parts);
}

WORD ImageFileFixture::Import(DWORD parts)
{
    FreeRead();
    return FIO_ImportImageFile(path.c_str(), &read, parts);
}

bool ImageFileFixture::ReadHasTextsOf(FIO_ImageRecord expected) const
{
    expected.hHeader = read.hHeader, expected.hBits = read.hBits, expected.hText = read.hText;
    return memcmp(&expected, &read, sizeof read) == 0;
}

void ImageFileFixture::RemoveFile() const
{
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}

void ImageFileFixture::SetContents(std::string_view bytes) const
{
    RemoveFile();
    WriteTextFile(path, bytes);
}

uint32_t ImageFileFixture::Entry(uint16_t tag, EntryField field) const
{
    const std::string file = Contents();
    return ByteReader{AsBytes(file).subspan(EntryPosition(file, tag) + field)}.Read<uint32_t>();
}

void ImageFileFixture::SetEntry(uint16_t tag, EntryField field, uint32_t value) const
{
    std::string file = Contents();
    memcpy(&file[EntryPosition(file, tag) + field], &value, field == kTag ? 2 : 4);
    SetContents(file);
}

void ImageFileFixture::FreeRead()
{
    for (const HGLOBAL handle : {HGLOBAL{read.hHeader}, HGLOBAL{read.hBits}, HGLOBAL{read.hText}})
        GlobalBlock::Adopt(handle).Reset();
}

} // namespace omvi
