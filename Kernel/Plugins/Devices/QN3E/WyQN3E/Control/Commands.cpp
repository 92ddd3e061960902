#include "Control/Commands.h"

#include "Platform/Text.h"

namespace omvi::commands
{

std::string FillCommand(std::string_view commandTemplate, std::vector<std::string> values)
{
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}};
    for (std::string& value : values)
        for (const auto& [character, entity] : kEntities)
            value = ReplaceAll(value, character, entity);
    return Substitute(commandTemplate, values);
}

} // namespace omvi::commands
