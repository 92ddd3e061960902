#include "Base/DateTime.h"

#include "Platform/LocalTime.h"
#include "Platform/Text.h"

#include <windows.h>

#include <optional>

namespace omvi::ctl
{
namespace
{

std::optional<std::array<uint16_t, 3>> ThreeNumbers(std::string_view text, char separator)
{
    const std::vector<std::string> pieces = Split(text, separator);
    if (pieces.size() != 3)
        return std::nullopt;
    const auto number = [&](size_t index) { return static_cast<uint16_t>(LeadingInt(pieces[index])); };
    return std::array{number(0), number(1), number(2)};
}

} // namespace

DateTime Now()
{
    const SYSTEMTIME now = LocalNow();
    return {{now.wDay, now.wMonth, now.wYear}, {now.wHour, now.wMinute, now.wSecond}};
}

std::string DateText(M4TDATE date)
{
    return Format("%04d-%02d-%02d", date.year, date.month, date.day);
}

std::string TimeText(M4TTIME time)
{
    return Format("%02d:%02d:%02d", time.hour, time.minute, time.second);
}

M4TDATE ParseDate(std::string_view text)
{
    if (const auto numbers = ThreeNumbers(text, '-'))
        return {.day = (*numbers)[2], .month = (*numbers)[1], .year = (*numbers)[0]};
    if (const auto numbers = ThreeNumbers(text, '.'))
        return {.day = (*numbers)[0], .month = (*numbers)[1], .year = (*numbers)[2]};
    return {};
}

M4TTIME ParseTime(std::string_view text)
{
    const auto numbers = ThreeNumbers(text, ':');
    return numbers ? M4TTIME{(*numbers)[0], (*numbers)[1], (*numbers)[2]} : M4TTIME{};
}

} // namespace omvi::ctl
