#include "Codec/Logging.h"
#include "Codec/TemplateLine.h"

#include "Platform/IniFile.h"
#include "Platform/Text.h"
#include "QmNetData.h"

#include <map>

namespace omvi
{
namespace
{

constexpr std::string_view kLineKey = "PARAM";

uint16_t ParseFunction(const std::string& text)
{
    if (text.empty())
        throw CQmNetException{"IniFile: Functionumber not found", kNetBadTemplate};
    if (text.find_first_not_of("0123456789abcdefABCDEFxX") == text.npos)
        return static_cast<uint16_t>(ParseTemplateNumber(text));
    if (const uint16_t id = CQmNetData::GetFunctionByString(text))
        return id;
    throw CQmNetException{"IniFile: No valid enum for function " + text + " found", kNetBadTemplate};
}

void ReadHeaderField(const IniFile& file, const char* key, uint16_t& field)
{
    if (const std::string text = file.ReadText("API", key); !text.empty())
        field = static_cast<uint16_t>(ParseTemplateNumber(text));
}

std::vector<std::string> ReadTemplateLines(const IniFile& file, const std::string& section)
{
    std::map<int32_t, std::string> numbered;
    for (const std::string& key : file.ReadKeys(section))
    {
        if (!ToUpper(key).starts_with(kLineKey))
            continue;
        const auto place = static_cast<int32_t>(ParseTemplateNumber(key.substr(kLineKey.size())));
        if (place < 1)
            throw CQmNetException{"IniFile: Invalid parameter index (has to be greater than 0)", kNetBadTemplate};
        numbered[place] = file.ReadText(section, key);
    }

    std::vector<std::string> lines;
    for (const auto& [place, line] : numbered)
        lines.push_back(line);
    return lines;
}

} // namespace

void CQmNetData::FromIniSection(const std::string& iniFile, const std::string& section)
{
    LoggingExceptions("FromIniSection", [&] {
        const IniFile file{iniFile};
        BeginTemplate();
        header.functionId = ParseFunction(file.ReadText(section, "FunkNr"));
        ReadHeaderField(file, "Type", header.type);
        ReadHeaderField(file, "Version", header.version);
        ReadHeaderField(file, "Revision", header.revision);
        m_answer = file.ReadText(section, "Answer");
        MakeItems(ReadTemplateLines(file, section));
    });
}

} // namespace omvi
