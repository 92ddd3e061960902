#include "Platform/File.h"
#include "Platform/Path.h"
#include "Simulators/Host/HostObject.h"

#include <algorithm>
#include <cctype>

namespace omvi::host
{
namespace
{

/// The sensor-management program. It keeps each sensor file in the host's sensor folder, under the file's own name.
class SensorManager : public HostObject
{
public:
    explicit SensorManager(SharedState& shared) : HostObject{shared, "SensorManager"} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {2, "InstallSensorFile", &SensorManager::InstallSensorFile},
            {3, "GetInstalledSensorFile", &SensorManager::GetInstalledSensorFile},
            {6, "NormalizeName", &SensorManager::NormalizeName},
        };
        return kMembers;
    }

    Scode InstallSensorFile(const std::string& path)
    {
        return {ComBoundary([&] {
            const Bytes file = ReadWholeFile(path);
            if (!AsText(file).starts_with("KGF100"))
                return E_INVALIDARG;
            CreateFolders(kSensorFolder);
            WriteWholeFile(kSensorFolder + FileNameOf(path), file);
            return S_OK;
        })};
    }

    /// An id is the binning and the serial number. A bare serial number means the unbinned file.
    std::string GetInstalledSensorFile(const std::string& sensorId) const
    {
        constexpr size_t kSerialLength = 8;
        const std::string path =
            kSensorFolder + (sensorId.size() == kSerialLength ? '1' + sensorId : sensorId) + ".kgf";
        return FileExists(path) ? path : "";
    }

    /// Keeps what a host name may hold.
    std::string NormalizeName(std::string name) const
    {
        std::erase_if(name, [](unsigned char c) { return !std::isalnum(c) && c != '-' && c != '_'; });
        return name;
    }
};

} // namespace

Dispatch MakeSensorManager(SharedState& shared)
{
    return Make<SensorManager>(shared);
}

} // namespace omvi::host
