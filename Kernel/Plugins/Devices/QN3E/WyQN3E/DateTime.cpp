#include "DateTime.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"
#include "Platform/TextShape.h"

#include <algorithm>
#include <chrono>

namespace omvi
{
namespace
{

constexpr std::string_view kDateShape = "0000-00-00";
constexpr std::string_view kDateTimeShape = "0000-00-00 00:00:00";
constexpr WORD kFirstAutomationYear = 100;

bool Exists(const SYSTEMTIME& time)
{
    using namespace std::chrono;
    return time.wYear >= kFirstAutomationYear && (year{time.wYear} / month{time.wMonth} / day{time.wDay}).ok() &&
           time.wHour < 24 && time.wMinute < 60 && time.wSecond < 60;
}

} // namespace

std::optional<OleDate> ParseIsoDateTime(const std::string& text)
{
    const std::string plain = ReplaceAll(text, "T", " ");
    const bool hasTime = plain.size() >= kDateTimeShape.size();
    if (!StartsWithShape(plain, hasTime ? kDateTimeShape : kDateShape))
        return std::nullopt;

    const auto field = [&](size_t at, size_t length) {
        return static_cast<WORD>(LeadingInt(plain.substr(at, length)));
    };
    SYSTEMTIME time{};
    time.wYear = field(0, 4);
    time.wMonth = field(5, 2);
    time.wDay = field(8, 2);
    if (hasTime)
    {
        time.wHour = field(11, 2);
        time.wMinute = field(14, 2);
        time.wSecond = field(17, 2);
    }
    return Exists(time) ? std::optional{OleDate::From(time)} : std::nullopt;
}

std::optional<OleDate> ParseDateTime(const std::string& text)
{
    if (const std::optional<OleDate> date = ParseIsoDateTime(text))
        return date;
    OleDate date;
    const HRESULT result = VarDateFromStr(ToWide(text).data(), LOCALE_USER_DEFAULT, 0, &date.days);
    return SUCCEEDED(result) ? std::optional{date} : std::nullopt;
}

std::string FormatDateTime(OleDate date, const char* format)
{
    const SYSTEMTIME time = date.ToSystemTime();
    const std::pair<const char*, std::string> fields[] = {
        {"%Y", Format("%04d", time.wYear)}, {"%m", Format("%02d", time.wMonth)},  {"%d", Format("%02d", time.wDay)},
        {"%H", Format("%02d", time.wHour)}, {"%M", Format("%02d", time.wMinute)}, {"%S", Format("%02d", time.wSecond)},
    };
    std::string text = format;
    for (const auto& [placeholder, value] : fields)
        text = ReplaceAll(text, placeholder, value);
    return text;
}

std::string FormatNow(const char* format)
{
    return FormatDateTime(OleDate::Now(), format);
}

std::string LocaleDateText(OleDate date)
{
    _bstr_t text;
    VarBstrFromDate(date.days, LOCALE_USER_DEFAULT, VAR_DATEVALUEONLY, text.GetAddress());
    return FromBstr(text.GetBSTR());
}

} // namespace omvi
