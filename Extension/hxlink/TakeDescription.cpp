#include "TakeDescription.h"

#include "Platform/Bytes.h"
#include "Platform/Text.h"
#include "TakeType.h"

namespace omvi
{
namespace
{

std::string StartTag(const std::string& name, const std::string& dataType)
{
    return "  <" + name + (name == "HW" ? "" : " ") + "dt:dt=" + dataType + ">";
}

std::string EndTag(const std::string& name)
{
    return "</" + name + ">\r\n";
}

std::string Line(const std::string& name, const std::string& dataType, std::string_view value)
{
    return StartTag(name, dataType).append(value) + EndTag(name);
}

std::string LineUnlessEmpty(const std::string& name, std::string_view text)
{
    return text.empty() ? "" : Line(name, "string", text);
}

std::string TakeBlock(const tagTAKE& take, const SYSTEMTIME& created)
{
    const TakeType taken = TakeType::FromClassic(FieldText(take.ClassicTakeType));
    std::string text = " <TAKE>\r\n";
    text += Line("CREATED", "dateTime",
                 Format("%4u-%02u-%02uT%02u:%02u:%02u", created.wYear, created.wMonth, created.wDay, created.wHour,
                        created.wMinute, created.wSecond));
    text += Line("TYPE", "string", taken.type);
    text += Line("REGIO", "string", taken.regio);
    text += LineUnlessEmpty("HW", FieldText(take.HW));
    text += LineUnlessEmpty("XRAYPARAM", FieldText(take.XRayParam));
    text += LineUnlessEmpty("AUTOCORR", FieldText(take.AutoCorr));
    return text + " </TAKE>\r\n";
}

std::string IniBlock(const AutoPostSettings& settings)
{
    std::string text = " <INI>\r\n";
    for (size_t i = 0; i < settings.filterClasses.size(); ++i)
        text += Line("FILTERCLASS" + (i ? std::to_string(i) : ""), "int", std::to_string(settings.filterClasses[i]));
    if (!settings.filterClasses.empty())
        text += LineUnlessEmpty("WWE", settings.wwe);
    return text + " </INI>\r\n";
}

/// Empty when the line is missing, or stands at the very start and so outside the root.
std::string_view TextOf(std::string_view description, const std::string& name)
{
    const std::string startTag = StartTag(name, "string");
    const size_t start = description.find(startTag, 1);
    if (start == description.npos)
        return {};
    const std::string_view rest = description.substr(start + startTag.size());
    const size_t end = rest.find(EndTag(name));
    return end == rest.npos ? std::string_view{} : rest.substr(0, end);
}

} // namespace

std::string DescribeTake(const tagTAKE& take, const AutoPostSettings& settings, const SYSTEMTIME& created)
{
    return "<RURAVEVAREZERA xmlns:dt=urn:schemas-microsoft-com:datatypes Version=1>\r\n" + TakeBlock(take, created) +
           (settings.enabled ? IniBlock(settings) : "") + "</RURAVEVAREZERA>\r\n";
}

std::string DescribedTakeType(std::string_view description)
{
    const std::string_view type = TextOf(description, "TYPE").substr(0, 2);
    const std::string_view regio = TextOf(description, "REGIO").substr(0, 2);
    return type.empty() ? "" : std::string{regio.size() < 2 ? kNoTooth : regio}.append(type);
}

} // namespace omvi
