#pragma once

#include "Platform/Bytes.h"
#include "Platform/Encoding.h"

// A take holds its texts in the ANSI code page, an image file in the OEM code page. These copy from field to field.

namespace omvi
{

inline void CopyToOem(std::span<char> fileField, std::span<const char> takeField)
{
    SetFieldText(fileField, ToOem(FieldText(takeField)));
}

inline void CopyFromOem(std::span<char> takeField, std::span<const char> fileField)
{
    SetFieldText(takeField, FromOem(FieldText(fileField)));
}

} // namespace omvi
