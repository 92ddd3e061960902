#pragma once

#include "ImageDescription.h"

namespace omvi
{

/// How far a buffered memory transfer has come. Rows go out from the top, each padded to a multiple of 4 bytes.
class CMemXferStrip
{
public:
    /// Starts again at the first row.
    void Setup(const ImageDescription& description);

    bool IsFirst() const { return m_rowsDone == 0; }
    bool IsDone() const { return m_rowsDone >= m_description.height; }

    /// Describes the next strip, as yet without rows. False when the buffer is too small for one that is due.
    bool Begin(TW_IMAGEMEMXFER& transfer, std::span<std::byte> buffer) const;
    /// Copies as many of the remaining rows as fit.
    void Fill(TW_IMAGEMEMXFER& transfer, std::span<std::byte> buffer, const CDibImage& image);

private:
    ImageDescription m_description;
    uint32_t m_rowsDone = 0;
};

} // namespace omvi
