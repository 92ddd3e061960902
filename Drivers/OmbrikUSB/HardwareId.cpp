#include "Drivers/OmbrikUSB/HardwareId.h"

#include "Platform/Text.h"

#include <algorithm>
#include <array>

namespace omvi::ombrik
{

std::string HardwareIdFromPath(std::string_view devicePath)
{
    constexpr size_t kPrefixLength = std::string_view{R"(\\?\usb#)"}.size();
    constexpr int kTrailingFields = 2; // the instance and the interface class

    std::string_view id = devicePath.substr(std::min(kPrefixLength, devicePath.size()));
    for (int field = 0; field < kTrailingFields; ++field)
    {
        const size_t separator = id.rfind('#');
        if (separator == std::string_view::npos)
            return {};
        id = id.substr(0, separator);
    }
    return ReplaceAll(ToLower(id), "#", "\\");
}

bool IsHardwareIdWellFormed(std::string_view id)
{
    constexpr std::string_view kForm = "vid_xxxx&pid_xxxx";
    const auto firstAsInForm = [&](std::string_view mark) { return id.find(mark) == kForm.find(mark); };
    return id.size() == kForm.size() && std::ranges::all_of(std::array{"vid", "pid", "&", "_"}, firstAsInForm) &&
           id.rfind('_') == kForm.rfind('_');
}

} // namespace omvi::ombrik
