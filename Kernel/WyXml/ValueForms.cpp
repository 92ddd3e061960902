#include "ValueForms.h"

#include "Platform/LocalTime.h"
#include "Platform/Text.h"
#include "Platform/TextShape.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace omvi
{
namespace
{

constexpr std::string_view kDateShape = "0000-00-00";
constexpr std::string_view kDateTimeShape = "0000-00-00 00:00:00";

std::string DateText(DATE date)
{
    return IsoText(OleDate{date}.ToSystemTime());
}

/// The platform's conversion knows neither "INF" nor "NaN".
bool ChangeToFloat(_variant_t& value)
{
    const std::string text{TrimLeft(FromVariant<std::string>(value), "+ ")};
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || *end != '\0')
        return false;
    value = number;
    return true;
}

bool IsOneOf(VARTYPE type, std::initializer_list<VARENUM> types)
{
    return std::ranges::count(types, type) > 0;
}

} // namespace

TypedText ToTypedText(const _variant_t& value)
{
    switch (value.vt)
    {
    case VT_I4:
    case VT_INT:
        return {"int", std::to_string(value.lVal)};
    case VT_DATE:
        return {"dateTime", DateText(value.date)};
    case VT_BOOL:
        return {"boolean", value.boolVal ? "1" : "0"};
    default:
        return {"string", FromVariant<std::string>(value)};
    }
}

bool ChangeType(_variant_t& value, VARTYPE type)
{
    return type == VT_R4 ? ChangeToFloat(value)
                         : SUCCEEDED(VariantChangeTypeEx(&value, &value, LOCALE_INVARIANT, 0, type));
}

std::optional<DATE> ParseXmlDate(const std::string& xmlText)
{
    const std::string text = ReplaceAll(xmlText, "T", " ");
    const bool hasTime = text.size() >= kDateTimeShape.size();
    if (!StartsWithShape(text, hasTime ? kDateTimeShape : kDateShape))
        return std::nullopt;

    const auto number = [&](size_t at, size_t digits = 2) {
        return static_cast<WORD>(LeadingInt(text.substr(at, digits)));
    };
    SYSTEMTIME time{};
    time.wYear = number(0, 4);
    time.wMonth = number(5);
    time.wDay = number(8);
    if (hasTime)
    {
        time.wHour = number(11);
        time.wMinute = number(14);
        time.wSecond = number(17);
    }

    // The platform would carry 30 February over into March, and guess a century for the years below 100.
    const bool exists = (std::chrono::year{time.wYear} / time.wMonth / time.wDay).ok() && time.wYear >= 100 &&
                        time.wHour < 24 && time.wMinute < 60 && time.wSecond < 60;
    DATE date = 0;
    return exists && SystemTimeToVariantTime(&time, &date) ? std::optional{date} : std::nullopt;
}

std::optional<long> VariantToLong(const _variant_t& value)
{
    if (!IsOneOf(value.vt, {VT_I4, VT_I2, VT_BSTR, VT_BOOL, VT_I1, VT_UI1, VT_UI2, VT_INT}))
        return std::nullopt;
    return LeadingInt(FromVariant<std::string>(value));
}

std::optional<BOOL> VariantToBool(const _variant_t& value)
{
    if (value.vt == VT_BOOL)
        return value.boolVal;
    if (!IsOneOf(value.vt, {VT_BSTR, VT_I2, VT_I4, VT_I1, VT_UI1, VT_UI2, VT_UI4, VT_INT, VT_UINT}))
        return std::nullopt;
    const std::string text = ToLower(FromVariant<std::string>(value));
    if (text == "0" || text == "false")
        return FALSE;
    if (text == "1" || text == "true")
        return TRUE;
    return std::nullopt;
}

} // namespace omvi
