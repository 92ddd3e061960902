#include "AutoPost.h"

#include "HostErrors.h"
#include "Platform/GlobalBlock.h"
#include "Platform/Text.h"

#include <array>

namespace omvi
{
namespace
{

constexpr char kSection[] = "AutoPost";

struct Filter
{
    uint32_t filterClass;
    int number;
    bool takesWwe;
};

constexpr Filter kFilters[] = {{1, 7, false}, {2, 9, true}, {3, 4, false}};

struct WweLimits
{
    uint32_t minimum;
    uint32_t maximum;
    /// In place of a value that is missing or out of bounds.
    uint32_t standard;
};

/// For the second to the fifth value of the text.
constexpr WweLimits kWweLimits[] = {{1, 30000, 7000}, {0, 30000, 0}, {0, 30000, 1000}, {0, 1000, 40}};

/// The block's size, a constant 1 in place of the text's first value, and the four others.
GlobalBlock WweParameters(const std::string& wwe)
{
    const std::vector<std::string> values = Split(wwe, ',');
    std::array<uint32_t, 6> block{sizeof block, 1};
    for (size_t i = 1; i <= std::size(kWweLimits); ++i)
    {
        const auto [minimum, maximum, standard] = kWweLimits[i - 1];
        const auto given = static_cast<uint32_t>(i < values.size() ? LeadingInt(values[i]) : -1);
        block[i + 1] = given >= minimum && given <= maximum ? given : standard;
    }
    return GlobalBlock::CopyOf(AsBytes(block));
}

} // namespace

AutoPostSettings AutoPostSettings::Read(const HostLibraries& host, const std::string& hostFolder,
                                        const std::string& takeType)
{
    const std::string ini = hostFolder + "vantiro.ini";
    const auto number = [&](const std::string& key) -> uint32_t {
        return host.UTL_GetPrivateProfileIntTakeType(kSection, key.c_str(), takeType.c_str(), 0, ini.c_str());
    };
    if (!number("AutoPost"))
        return {};

    AutoPostSettings settings{.enabled = true};
    for (uint32_t next = number("FilterClass"); next != 0;
         next = number("FilterClass" + std::to_string(settings.filterClasses.size())))
        settings.filterClasses.push_back(next);

    char wwe[MAX_PATH] = "";
    host.UTL_GetPrivateProfileStringTakeType(kSection, "WWE", takeType.c_str(), "", wwe, sizeof wwe, ini.c_str());
    settings.wwe = FieldText(wwe);
    return settings;
}

void RunFilters(const HostLibraries& host, const AutoPostSettings& settings, HGLOBAL take, int& applied)
{
    for (const uint32_t filterClass : settings.filterClasses)
    {
        const auto filter = std::ranges::find(kFilters, filterClass, &Filter::filterClass);
        if (filter == std::end(kFilters))
            return;

        const GlobalBlock parameters = filter->takesWwe ? WweParameters(settings.wwe) : GlobalBlock{};
        std::array<uint32_t, 4> resultArea{};
        applied = 1;
        if (const WORD answer = host.QGM_FilterEx(filter->number, 1, 0, take, &resultArea, parameters.Lock().data()))
            throw HxlinkFailure{FilterError(answer), "DoAutoPostProcessing: Error QGM_Filter"};
    }
}

} // namespace omvi
