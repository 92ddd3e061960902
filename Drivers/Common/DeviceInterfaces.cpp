#include "Drivers/Common/DeviceInterfaces.h"

#include "Platform/DeviceList.h"

#include <optional>

namespace omvi
{
namespace
{

std::optional<std::string> PathOf(HDEVINFO devices, SP_DEVICE_INTERFACE_DATA& entry)
{
    DWORD size = 0;
    if (!SetupDiGetDeviceInterfaceDetailA(devices, &entry, nullptr, 0, &size, nullptr) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return std::nullopt;
    std::vector<char> buffer(size + sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A));
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(buffer.data());
    detail->cbSize = sizeof *detail;
    if (!SetupDiGetDeviceInterfaceDetailA(devices, &entry, detail, size, nullptr, nullptr))
        return std::nullopt;
    return buffer.data() + offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);
}

} // namespace

std::vector<std::string> ListDeviceInterfaces(const GUID& interfaceClass)
{
    const DeviceList devices{
        NullIfInvalid(SetupDiGetClassDevsA(&interfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE))};
    if (!devices)
        return {};

    std::vector<std::string> paths;
    SP_DEVICE_INTERFACE_DATA entry{};
    entry.cbSize = sizeof entry;
    for (DWORD index = 0; SetupDiEnumDeviceInterfaces(devices.Get(), nullptr, &interfaceClass, index, &entry); ++index)
        if (auto path = PathOf(devices.Get(), entry))
            paths.push_back(std::move(*path));
    return paths;
}

} // namespace omvi
