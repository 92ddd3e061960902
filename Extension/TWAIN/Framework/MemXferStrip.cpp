#include "MemXferStrip.h"

namespace omvi
{

void CMemXferStrip::Setup(const ImageDescription& description)
{
    m_description = description;
    m_rowsDone = 0;
}

bool CMemXferStrip::Begin(TW_IMAGEMEMXFER& transfer, std::span<std::byte> buffer) const
{
    transfer = {.Compression = TWCP_NONE,
                .BytesPerRow = m_description.GetAlignedRowBytes(),
                .Columns = m_description.width,
                .YOffset = m_rowsDone,
                .Memory = transfer.Memory};
    return IsDone() || buffer.size() >= transfer.BytesPerRow;
}

void CMemXferStrip::Fill(TW_IMAGEMEMXFER& transfer, std::span<std::byte> buffer, const CDibImage& image)
{
    const uint32_t stride = m_description.GetAlignedRowBytes();
    for (; !IsDone() && buffer.size() >= stride; buffer = buffer.subspan(stride))
    {
        image.CopyRow(m_rowsDone++, buffer);
        ++transfer.Rows;
        transfer.BytesWritten += stride;
    }
}

} // namespace omvi
