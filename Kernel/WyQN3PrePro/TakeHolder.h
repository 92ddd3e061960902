#pragma once

#include "Common/Image/Take.h"
#include "Platform/GlobalBlock.h"

#include "ImageData.h"

namespace omvi::prepro
{

/// Writes the results of one run into the caller's take.
class CTakeHolder
{
public:
    /// Stamps a take that has no valid date with the current time.
    explicit CTakeHolder(tagTAKE& take);

    tagTAKE& Take() const { return m_take; }
    uint32_t GetToothCode() const;

    /// Starts the take strings anew and names the hardware.
    void FillTexts(const QN3IMAGEDATA& record);

    /// Shortens the description where it would leave no room for the correction flags.
    void AppendLutDescription(std::string_view description);
    void AppendCorrectionFlags(uint32_t flags);
    void MarkLowDose();
    void MarkHighDose();

    /// Frees all three blocks of the take and gives it a black grey-scale bitmap, whose bits are returned. Throws
    /// `std::bad_alloc`, leaving the take without any block.
    LockedBlock<std::byte> AllocateBitmap(uint32_t width, uint32_t height, uint16_t bitCount, int32_t pixelsPerMeter);

private:
    tagTAKE& m_take;
};

/// The comment block up to its first NUL.
std::string CommentOf(const tagTAKE& take);

} // namespace omvi::prepro
