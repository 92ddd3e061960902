#include "QmUtil.h"

#include <optional>

namespace omvi
{
namespace
{

std::optional<UINT> ReadNumber(HWND dialog, int id, UINT withoutItem)
{
    if (id == 0)
        return withoutItem;
    BOOL isNumber = FALSE;
    const UINT number = GetDlgItemInt(dialog, id, &isNumber, FALSE);
    return isNumber ? std::optional{number} : std::nullopt;
}

} // namespace

void WINAPI SetScale(int from, int to, int count, ScaleRecord* scale)
{
    *scale = {from, to, count};
}

void WINAPI CopyScale(const ScaleRecord* source, ScaleRecord* target)
{
    *target = *source;
}

BOOL WINAPI EqualScale(const ScaleRecord* scale1, const ScaleRecord* scale2)
{
    return *scale1 == *scale2;
}

void WINAPI OffsetScale(ScaleRecord* scale, int delta)
{
    scale->from += delta;
    scale->to += delta;
}

BOOL WINAPI ReadScaleFromDlg(HWND dialog, int fromId, int toId, int countId, ScaleRecord* scale)
{
    const auto from = ReadNumber(dialog, fromId, 0);
    const auto to = ReadNumber(dialog, toId, 0);
    const auto count = from && to ? ReadNumber(dialog, countId, *to - *from + 1) : std::nullopt;
    if (count)
        SetScale(static_cast<int>(*from), static_cast<int>(*to), static_cast<int>(*count), scale);
    return count.has_value();
}

} // namespace omvi
