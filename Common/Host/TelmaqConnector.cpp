#include "Common/Host/TelmaqConnector.h"

#include "Common/Host/HostNames.h"

namespace omvi
{
namespace
{

ComPtr<IDispatch> RunningOrNew(const CLSID& classId)
{
    ComPtr<IUnknown> running;
    if (SUCCEEDED(GetActiveObject(classId, nullptr, &running)) && running)
        return Query<IDispatch>(running.Get());
    try
    {
        return CreateInstance<IDispatch>(classId);
    }
    catch (const ComError&)
    {
        throw ComError{E_FAIL};
    }
}

} // namespace

HRESULT CTelmaqConnector::Connect()
{
    return ComBoundary([this] {
        if (!IsConnected())
            m_driver = CTelmaqDriver{RunningOrNew(ClassIdOf(kTelmaqProgId)).Get()};
        return S_OK;
    });
}

std::string CTelmaqConnector::NormalizeName(const std::string& name)
{
    return SUCCEEDED(Connect()) ? m_driver.NormalizeName(name) : std::string{};
}

} // namespace omvi
