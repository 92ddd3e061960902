#pragma once

#include "Format/ImageTexts.h"
#include "qmfileio.h"

namespace omvi
{

/// Each text comes with the whole of its field.
ImageTexts TextsOf(const FIO_ImageRecord& record);

/// Sets the selected texts, time and trailer values, and leaves the rest of the record alone.
void SetTexts(FIO_ImageRecord& record, const ImageTexts& texts, uint32_t parts);

} // namespace omvi
