#pragma once

#include "Common/Dib/tests/TestImages.h"
#include "Platform/File.h"
#include "Tests/Support/Workstation.h"
#include "qmfileio.h"

#include <gtest/gtest.h>

namespace omvi
{

/// A record with every text filled to its limit, a file to write it to, and a second record to read into.
class ImageFileFixture : public testing::Test
{
protected:
    ImageFileFixture();
    ~ImageFileFixture() override;

    void SetImage(const Bitmap& image);
    void SetDescription(std::string_view bytes);
    BITMAPINFOHEADER& Header() { return m_pair.header.Lock<BITMAPINFOHEADER>()[0]; }

    WORD Create(BOOL plain, WORD compress = 0)
    {
        return FIO_CreateImageFile(path.c_str(), &record, 0, plain, compress, 95);
    }
    WORD Update(DWORD parts) { return FIO_UpdateImageFile(path.c_str(), &record, parts); }
    WORD Read(DWORD parts = ImagePart::kAll);
    WORD Import(DWORD parts = ImagePart::kAll);

    Bitmap ReadBitmap() const { return ToBitmap(read.hHeader, read.hBits).value(); }
    std::string ReadDescription() const { return std::string{AsText(LockedBlock<>{read.hText})}; }
    bool ReadHasHandles() const { return read.hHeader || read.hBits || read.hText; }

    /// Whether `read` equals `expected` in everything but the handles.
    bool ReadHasTextsOf(FIO_ImageRecord expected) const;

    std::string Contents() const { return ReadTextFile(path); }
    bool IsReadOnly() const { return GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY; }
    void RemoveFile() const;
    void SetContents(std::string_view bytes) const;

    enum EntryField
    {
        kTag = 0,
        kCount = 4,
        kValue = 8
    };

    /// These take the file as little-endian TIFF.
    uint32_t Entry(uint16_t tag, EntryField field) const;
    void SetEntry(uint16_t tag, EntryField field, uint32_t value) const;

    const std::string folder = ScratchFolder();
    std::string path = folder + "image.tif";
    Bitmap bitmap;
    FIO_ImageRecord record{};
    FIO_ImageRecord read{};

private:
    void FreeRead();

    DibPair m_pair;
    GlobalBlock m_description;
};

inline const std::string kComment = "0123456789";
inline const std::string kExtension = std::string{"<Extension><A/></Extension>"} + '\0';
inline const std::string kDescription = kComment + '\0' + kExtension;

} // namespace omvi
