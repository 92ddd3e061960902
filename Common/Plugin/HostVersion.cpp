#include "Common/Plugin/HostVersion.h"

#include "Common/Host/Vantiro.h"
#include "Platform/Text.h"

namespace omvi
{

std::optional<HostVersion> GetHostVersion()
try
{
    const CVantiroAppDriver host = FindRunningVantiro();
    if (!host)
        return HostVersion{};
    const std::vector<std::string> numbers = Split(host.GetVersion(), '.');
    if (numbers.size() < 2)
        return std::nullopt;
    return HostVersion{LeadingInt(numbers[0]), LeadingInt(numbers[1])};
}
catch (const ComError&)
{
    return std::nullopt;
}

} // namespace omvi
