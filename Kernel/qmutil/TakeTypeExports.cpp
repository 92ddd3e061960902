#include "QmUtil.h"

#include "CallerText.h"
#include "Settings.h"
#include "TakeType.h"

#include "Platform/Boundary.h"

namespace omvi
{
namespace
{

using namespace util;

/// The profile functions show a missing key only by returning the default.
constexpr int kMissing = 314159265;

std::vector<std::string> KeysToTry(const char* section, const char* prefix, const char* takeType, const char* iniFile)
{
    return section && prefix && iniFile ? TakeTypeKeys(prefix, TextOf(takeType)) : std::vector<std::string>{};
}

} // namespace

DWORD WINAPI UTL_GetPrivateProfileStringTakeType(const char* section, const char* keyPrefix, const char* takeType,
                                                 const char* defaultText, char* text, DWORD size, const char* iniFile)
{
    Store(text, '\0');
    if (!text || size <= 1 || !defaultText || TextOf(defaultText).size() >= size)
        return 0;

    return ExportBoundary(DWORD{0}, [&] {
        const std::string missing = std::to_string(kMissing);
        std::string value = missing;
        for (const std::string& key : KeysToTry(section, keyPrefix, takeType, iniFile))
            if (value == missing)
                value = IniFile{iniFile}.ReadText(section, key, missing);
        if (value == missing || value.size() >= size)
            value = defaultText;
        StoreText(text, value, std::ssize(value) + 1);
        return static_cast<DWORD>(value.size());
    });
}

int WINAPI UTL_GetPrivateProfileIntTakeType(const char* section, const char* keyPrefix, const char* takeType,
                                            int defaultValue, const char* iniFile)
{
    return ExportBoundary(defaultValue, [&] {
        for (const std::string& key : KeysToTry(section, keyPrefix, takeType, iniFile))
            if (const int value = IniFile{iniFile}.ReadInt(section, key, kMissing); value != kMissing)
                return value;
        return defaultValue;
    });
}

char* WINAPI UTL_GetTakeTypeDisp(const char* takeType, char* text)
{
    ExportBoundary([&] {
        const bool universal = Settings().ReadInt("Config", "SchemeUS", 0) != 0;
        StoreText(text, DisplayTakeType(TextOf(takeType), universal ? ToothNumbering::Universal : ToothNumbering::Fdi),
                  kTakeTypeDispSize);
    });
    return text;
}

} // namespace omvi
