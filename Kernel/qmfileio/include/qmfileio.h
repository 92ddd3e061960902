#pragma once

// qmfileio.dll stores X-ray images with their texts as TIFF files, and named byte blocks (makros) behind any file.

#include "ImageFileCodes.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace omvi
{

#pragma pack(push, 1)
/// An image with its texts. Each text ends with a NUL within its field and is stored as given.
struct FIO_ImageRecord
{
    char DocumentName[96];
    char HostComputer[128];
    char TrailerText1[21];
    char TrailerText2[13];
    char Artist[13];
    char Make[11];
    char Model[51];    ///< the take's HW text
    char Software[51]; ///< the take's SW text
    char AutoCorr[96];
    char XRayParam[196];
    HGLOBAL hHeader; ///< with `hBits` a DIB handle pair; width and height are multiples of 4
    HGLOBAL hBits;
    char ClassicTakeType[5];
    uint16_t Year;
    uint8_t Month;
    uint8_t Day;
    uint8_t Hour;
    uint8_t Minute;
    uint8_t Second;
    char PageName[32];
    HGLOBAL hText; ///< the comment, its NUL and an optional "<EXTENSION" text, which ends at its own NUL or the block
    int32_t TrailerValue1;
    int32_t TrailerValue2;
};
#pragma pack(pop)

#ifndef _WIN64
static_assert(sizeof(FIO_ImageRecord) == 740);
static_assert(offsetof(FIO_ImageRecord, Model) == 282 && offsetof(FIO_ImageRecord, hHeader) == 676);
static_assert(offsetof(FIO_ImageRecord, Year) == 689 && offsetof(FIO_ImageRecord, hText) == 728);
#endif

inline constexpr WORD kQmFileIoVersion = 261;

// `parts` is a set of `ImagePart`s, and each WORD result is a `FileIoError`. The caller frees every handle it is given.
extern "C"
{
    /// Serves 259 to 261. Asking for 259 or 260 switches the automatic reduction to 8 bits on.
    BOOL WINAPI FIO_CheckVersion(WORD requested, WORD* mine);

    /// Sets "ForceReadOnlyOnCreate", "ForceReadOnlyOnRead" or "ForceReadOnlyOnUpdate" of section "Location".
    BOOL WINAPI FIO_SetValue(LPCSTR section, LPCSTR key, LPCSTR value);

    /// While on, every 16-bit image that is read, imported or written is left in the record reduced to 8 bits.
    BOOL WINAPI FIO_SetAutoLUTTrafo(BOOL on);

    /// Writes an image file if the name ends in ".tif", else the foreign format of its extension. `plain` overwrites,
    /// stores grey rows top-down (read such a file with `FIO_ImportImageFile`) and leaves the file writable.
    /// `compress` is 0, or 1 for JPEG of a `quality` from 0 to 100.
    WORD WINAPI FIO_CreateImageFile(LPCSTR file, FIO_ImageRecord* record, DWORD reserved, BOOL plain, WORD compress,
                                    int quality);

    /// Reads one of this library's own files, taking grey rows as bottom-up. Fields not selected stay as they were.
    WORD WINAPI FIO_ReadImageFile(LPCSTR file, FIO_ImageRecord* record, DWORD parts);

    /// Reads any TIFF or foreign file, taking rows as top-down. Fields not selected are emptied, `ClassicTakeType`
    /// aside, and there is always an `hText`.
    WORD WINAPI FIO_ImportImageFile(LPCSTR file, FIO_ImageRecord* record, DWORD parts);

    /// Rewrites parts of one of this library's own files. Needs `hHeader` always, and a record that is filled
    /// throughout: the tag texts are written all together, and so is the trailer.
    WORD WINAPI FIO_UpdateImageFile(LPCSTR file, const FIO_ImageRecord* record, DWORD parts);

    /// Appends the whole block `data` under a name of at most 31 characters.
    WORD WINAPI FIO_CreateMakro(LPCSTR file, WORD* newId, LPCSTR name, HGLOBAL data);

    /// `name` has room for 32 bytes.
    WORD WINAPI FIO_ReadMakro(LPCSTR file, WORD id, LPSTR name, HGLOBAL* data);

    /// A null `data` deletes the makro. Its identifier stays and can be given data again.
    WORD WINAPI FIO_UpdateMakro(LPCSTR file, WORD id, LPCSTR name, HGLOBAL data);

    /// The makros that hold data: `count` 16-bit identifiers and as many names of 32 bytes.
    WORD WINAPI FIO_ListMakros(LPCSTR file, WORD* count, HGLOBAL* ids, HGLOBAL* names);

    WORD WINAPI FIO_GetMakroInfo(LPCSTR file, WORD* used, WORD* entries);
}

} // namespace omvi
