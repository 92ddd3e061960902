#include "Control/Commands.h"
#include "Control/QN3E_API.h"
#include "Log.h"

#include "Platform/Text.h"

namespace omvi
{
namespace
{

constexpr char kUpdateResult[] = "SWUPDATE";

} // namespace

HRESULT CQN3E_API::SendUpdateCommand(const char* operation, std::string_view element, std::vector<std::string> values)
{
    if (!m_mode)
    {
        LogError("[%s] A connection is needed to perform this command.", operation);
        return E_FAIL;
    }
    return ExecuteCommand(
        Substitute(commands::kUpdateFrame, {Handle(), commands::FillCommand(element, std::move(values))}), m_response);
}

HRESULT CQN3E_API::CheckUpdateAnswer(const char* operation, HRESULT sent) const
{
    if (FAILED(sent))
        LogError("%s() failed with error 0x%08x", operation, Hex(sent));
    else if (HasError())
        LogError("%s() failed with error %s", operation, Error().message.c_str());
    return FailOnError(sent);
}

HRESULT CQN3E_API::SWUpdateStart(const std::string& imageFile, const std::string& mode)
{
    if (const HRESULT sent = SendUpdateCommand(__func__, commands::kUpdateStart, {imageFile, mode}); FAILED(sent))
        return sent;
    m_updateStarted = true;
    const XMLResult offer = m_response.FindResult(kUpdateResult);
    if (!offer)
        return E_FAIL;
    m_versions = offer.GetSWUpdateVersions();
    return m_versions.empty() ? S_OK : SWUpdateGetSWVersionDetails(m_versions.front());
}

HRESULT CQN3E_API::SWUpdateSetMode(const std::string& mode)
{
    const bool expert = EqualsIgnoreCase(mode, "Expert");
    if (!expert && !EqualsIgnoreCase(mode, "Auto") && !EqualsIgnoreCase(mode, "Version"))
        return E_INVALIDARG;
    if (const HRESULT sent = SendUpdateCommand(__func__, commands::kUpdateMode, {mode}); FAILED(sent))
        return sent;
    if (HasError())
        return S_FALSE;
    const XMLResult offer = m_response.FindResult(kUpdateResult);
    if (!offer)
        return E_FAIL;

    m_versions = expert ? CSWUpdateMainVersions{} : offer.GetSWUpdateVersions();
    m_components = expert ? offer.GetSWUpdateComponents() : CSWUpdateComponents{};
    for (CSWUpdateMainVersion& version : m_versions)
        if (FAILED(SWUpdateGetSWVersionDetails(version)))
            return E_FAIL;
    for (CSWUpdateComponent& component : m_components)
        if (FAILED(SWUpdateGetDeviceVersions(component)))
            return E_FAIL;
    return S_OK;
}

HRESULT CQN3E_API::SWUpdateGetSWVersionDetails(CSWUpdateMainVersion& version)
{
    const HRESULT sent = SendUpdateCommand(__func__, commands::kVersionDetails, {std::to_string(version.id)});
    version.components = m_response.FindResult(kUpdateResult).GetSWUpdateComponents();
    return CheckUpdateAnswer(__func__, sent);
}

HRESULT CQN3E_API::SWUpdateGetDeviceVersions(CSWUpdateComponent& component)
{
    const HRESULT sent = SendUpdateCommand(__func__, commands::kDeviceVersions, {std::to_string(component.id)});
    component.versions = m_response.FindResult(kUpdateResult).GetSWUpdateVersions();
    return CheckUpdateAnswer(__func__, sent);
}

HRESULT CQN3E_API::SWUpdateSelSWVersion(long versionId)
{
    return SendUpdateCommand(__func__, commands::kSelectVersion, {std::to_string(versionId)});
}

HRESULT CQN3E_API::SWUpdateDeviceUpdate(long versionId, long componentId)
{
    return SendUpdateCommand(__func__, commands::kDeviceUpdate,
                             {std::to_string(versionId), std::to_string(componentId)});
}

HRESULT CQN3E_API::SWUpdateGetProtocol(const std::string& file)
{
    return SendUpdateCommand(__func__, commands::kUpdateProtocol, {file});
}

HRESULT CQN3E_API::SWUpdateCancel()
{
    m_updateStarted = false;
    return SendUpdateCommand(__func__, commands::kUpdateCancel, {});
}

bool CQN3E_API::IsSWUpdateJobDone() const
{
    return EqualsIgnoreCase(m_updateProgress.state, "JobDone");
}

} // namespace omvi
