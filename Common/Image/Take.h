#pragma once

#include <windows.h>

#include <cstddef>
#include <initializer_list>

namespace omvi
{

#pragma pack(push, 1)

/// The acquisition record: a plug-in builds it, the preprocessing fills it and the image model reads it. Its texts are
/// in the ANSI code page; use `FieldText` and `SetFieldText` on them. The three handles belong to the record's builder.
struct tagTAKE
{
    char Make[11];
    char HW[51];
    char SW[51];
    char AutoCorr[96];   ///< take string of the automatic corrections
    char XRayParam[196]; ///< take string of the X-ray parameters
    char Artist[13];
    char HostComputer[128];
    HGLOBAL hHeader; ///< with `hBits` a DIB handle pair
    HGLOBAL hBits;
    char ClassicTakeType[5]; ///< two characters of region and two of kind, such as "36XI"
    WORD Year;
    BYTE Month;
    BYTE Day;
    BYTE Hour;
    BYTE Minute;
    BYTE Second;
    char Title[32];
    char CarriedText[32]; ///< not interpreted, like the carried values
    HGLOBAL hComment;     ///< the comment and its NUL, then optionally the EXTENSION text and its NUL
    DWORD CarriedValue1;
    DWORD CarriedValue2;
};

#pragma pack(pop)

#ifndef _WIN64
static_assert(sizeof(tagTAKE) == 642);
static_assert(offsetof(tagTAKE, AutoCorr) == 113 && offsetof(tagTAKE, Artist) == 405);
static_assert(offsetof(tagTAKE, hHeader) == 546 && offsetof(tagTAKE, ClassicTakeType) == 554);
static_assert(offsetof(tagTAKE, Title) == 566 && offsetof(tagTAKE, hComment) == 630);
#endif

/// Frees the handles that are set and sets them to null; the rest of the record stays.
inline void FreeTakeHandles(tagTAKE& take)
{
    for (const HGLOBAL handle : {take.hHeader, take.hBits, take.hComment})
        if (handle)
            GlobalFree(handle);
    take.hHeader = take.hBits = take.hComment = nullptr;
}

/// Frees the handles that are set and zeroes the whole record.
inline void FreeTakeRecord(tagTAKE& take)
{
    FreeTakeHandles(take);
    take = {};
}

/// A record that starts zeroed and frees whatever handles it holds in the end.
struct OwnedTake : tagTAKE
{
    OwnedTake() : tagTAKE{} {}
    OwnedTake(const OwnedTake&) = delete;
    OwnedTake& operator=(const OwnedTake&) = delete;
    ~OwnedTake() { FreeTakeRecord(*this); }
};

} // namespace omvi
