#include "Take/CalibRows.h"

#include "Platform/Text.h"

#include <algorithm>

namespace omvi::ctl
{

std::optional<std::string> RepackCalibRows(std::span<uint16_t> words)
{
    constexpr uint16_t kRowEnd = 0x6E40;
    constexpr uint16_t kFrameEnd = 0x9180;

    const size_t rows = words.size() / kCalibRowLength;
    for (size_t index = 0; index < rows; ++index)
    {
        const auto row = words.subspan(index * kCalibRowLength, kCalibRowLength);
        if (row.front() != index)
            return Format("Calibdata: Wrong row number %i (iForCounter = %zu)", row.front(), index);
        std::ranges::copy(row.subspan(1, kCalibRowData), words.subspan(index * kCalibRowData).begin());

        if (row.back() == kRowEnd)
            continue;
        if (index + 1 < rows)
            return Format("Calibdata: (iForCounter+1)=%zu ; m_uwRows=%zu", index + 1, rows);
        if (row.back() != kFrameEnd)
            return Format("Calibdata:  Wrong M4T_QN3E_FRAME_END_ID %i", row.back());
    }
    return std::nullopt;
}

} // namespace omvi::ctl
