#pragma once

#include "QmNetDataItem.h"

namespace omvi
{

/// The fields of "KEYWORD value /Mmaximum #name // comment". All but the keyword may be left out.
struct TemplateLine
{
    std::string_view keyword; ///< Empty for a line that says nothing.
    std::string_view value;
    uint32_t maxLength = 0;
    std::string_view name;
};

TemplateLine SplitTemplateLine(std::string_view line);

/// Hexadecimal behind an "x", else decimal with an optional sign; the low 32 bits.
uint32_t ParseTemplateNumber(std::string_view text);

/// Gives the item the value that a template writes as `text`. Blobs and groups have no such form and stay as they are.
void SetTemplateValue(CQmNetDataItem& item, std::string_view text);

/// The bytes that "name:offset:length" stands for; none when the file cannot be read.
Bytes ReadTemplateFile(std::string_view text);

} // namespace omvi
