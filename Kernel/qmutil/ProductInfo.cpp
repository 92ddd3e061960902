#include "ProductInfo.h"

#include "Platform/Module.h"
#include "Platform/Text.h"
#include "Platform/VersionInfo.h"

#include <algorithm>

namespace omvi::util
{

ProductInfo ReadVersionInfo()
{
    const auto block = VersionInfo::Read(ModulePath(nullptr));
    const auto translations = block ? block->Translations() : std::vector<VersionInfo::Translation>{};
    if (translations.empty())
        return {};

    const auto neutral = std::ranges::find(translations, LANG_NEUTRAL, &VersionInfo::Translation::language);
    const auto name = block->Text(neutral != translations.end() ? *neutral : translations.front(), "ProductName");
    if (!name)
        return {};

    const auto [major, minor, third, fourth] = block->ProductVersion();
    return {*name, third == 0 ? Format("%u.%u", major, minor) : Format("%u.%u%u", major, minor, third)};
}

} // namespace omvi::util
