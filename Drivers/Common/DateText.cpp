#include "Drivers/Common/DateText.h"

#include "Platform/Text.h"

namespace omvi
{

SensorDate MakeDate(int year, int month, int day)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const auto date = std::chrono::year{year} / month / day;
    return date.ok() ? SensorDate{date} : std::nullopt;
}

std::string DateToText(const SensorDate& date)
{
    if (!date)
        return "-01-01-0";
    return Format("%.2u%.2u%.4d", unsigned{date->month()}, unsigned{date->day()}, int{date->year()});
}

SensorDate TextToDate(std::string_view text)
{
    if (text.size() < 4)
        return std::nullopt;
    return MakeDate(LeadingInt(text.substr(4, 4)), LeadingInt(text.substr(0, 2)), LeadingInt(text.substr(2, 2)));
}

} // namespace omvi
