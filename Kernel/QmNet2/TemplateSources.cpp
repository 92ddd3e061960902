#include "App.h"
#include "Codec/TemplateLine.h"

#include "Platform/Text.h"
#include "QmNetData.h"

#include <windows.h>

#include <map>

namespace omvi
{
namespace
{

constexpr DWORD kIniBufferSize = 262144;
constexpr std::string_view kLineKey = "PARAM";

/// Without a key: the section's keys, each followed by a NUL.
std::string ReadIni(const std::string& file, const std::string& section, const char* key)
{
    std::string text(kIniBufferSize, '\0');
    text.resize(GetPrivateProfileStringA(section.c_str(), key, "", text.data(), kIniBufferSize, file.c_str()));
    return text;
}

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

void ReadHeaderField(const std::string& file, const char* key, uint16_t& field)
{
    if (const std::string text = ReadIni(file, "API", key); !text.empty())
        field = static_cast<uint16_t>(ParseTemplateNumber(text));
}

std::vector<std::string> ReadTemplateLines(const std::string& file, const std::string& section)
{
    std::map<int32_t, std::string> numbered;
    for (const std::string& key : Split(ReadIni(file, section, nullptr), '\0'))
    {
        if (!ToUpper(key).starts_with(kLineKey))
            continue;
        const auto place = static_cast<int32_t>(ParseTemplateNumber(key.substr(kLineKey.size())));
        if (place < 1)
            throw CQmNetException{"IniFile: Invalid parameter index (has to be greater than 0)", kNetBadTemplate};
        numbered[place] = ReadIni(file, section, key.c_str());
    }

    std::vector<std::string> lines;
    for (const auto& [place, line] : numbered)
        lines.push_back(line);
    return lines;
}

} // namespace

void CQmNetData::FromMemTemplate(uint16_t functionId, const std::vector<std::string>& lines, bool descriptor)
{
    if (lines.empty())
        throw CQmNetException{"Invalid function", kNetBadTemplate};

    BeginTemplate();
    header.functionId = functionId;
    header.descriptorFlag = descriptor;
    try
    {
        MakeItems(lines);
    }
    catch (...)
    {
        LogError("FromMemTemplate( WORD, CStringArray&, BOOL ) caught unknown exception. Ignoring!");
    }
}

void CQmNetData::FromMemTemplate(uint16_t functionId, const char* const* lines, uint32_t count, bool descriptor)
{
    BeginTemplate();
    header.functionId = functionId;
    header.descriptorFlag = descriptor;
    try
    {
        const std::vector<std::string> given(lines, lines + count);
        if (!descriptor)
            return MakeItems(given);

        MakeItems({"S #Descriptor"});
        MakeItems(given);
        std::string text;
        for (const std::string& line : given)
            text += line + "\n";
        (*this)["Descriptor"].SetData(text);
    }
    catch (...)
    {
        LogError("FromMemTemplate( WORD, const char**, int, BOOL ) caught unknown exception. Ignoring!");
    }
}

void CQmNetData::FromIniSection(const std::string& iniFile, const std::string& section)
{
    LoggingExceptions("FromIniSection", [&] {
        BeginTemplate();
        header.functionId = ParseFunction(ReadIni(iniFile, section, "FunkNr"));
        ReadHeaderField(iniFile, "Type", header.type);
        ReadHeaderField(iniFile, "Version", header.version);
        ReadHeaderField(iniFile, "Revision", header.revision);
        m_answer = ReadIni(iniFile, section, "Answer");
        MakeItems(ReadTemplateLines(iniFile, section));
    });
}

} // namespace omvi
