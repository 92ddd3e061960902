#include "Platform/LocalTime.h"

#include "Platform/Text.h"

namespace omvi
{

SYSTEMTIME LocalNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

std::string IsoText(const SYSTEMTIME& time)
{
    return Format("%04d-%02d-%02dT%02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                  time.wSecond);
}

} // namespace omvi
