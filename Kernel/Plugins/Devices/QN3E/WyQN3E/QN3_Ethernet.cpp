#include "QN3_Ethernet.h"

#include "Application.h"
#include "Log.h"
#include "Messages.h"

#include "WyQN3E.h"

namespace omvi
{

CQN3_Ethernet::CQN3_Ethernet(CWyQN3EApp& application) : PluginObject{DIID_IQN3_Ethernet}, m_application{application} {}

CQN3_Ethernet::~CQN3_Ethernet()
{
    LogInformation("CQN3_Ethernet::OnFinalRelease() Releasing last instance of CQN3_Ethernet (QN3E PlugIn)");
    m_application.Device().OnHostReleased();
}

std::string CQN3_Ethernet::GetLastParameters()
{
    return m_application.Device().GetResult();
}

void CQN3_Ethernet::SetLastParameters(const std::string& request)
{
    LogInformation("SetLastParameters: %s", request.c_str());
    m_application.SetRequest(CLastParams::Parse(request));
}

std::string CQN3_Ethernet::MenuText(UINT id)
{
    return Text(id);
}

std::string CQN3_Ethernet::GetVersion()
{
    return m_application.GetSettings().version;
}

std::string CQN3_Ethernet::GetReserved()
{
    return m_application.Devices().GetReserved();
}

Scode CQN3_Ethernet::Run()
{
    LogInformation("[Enter] CQN3_Ethernet::Run()");
    const HRESULT result = m_application.Run();
    LogInformation("[Exit] CQN3_Ethernet::Run()");
    return {result};
}

} // namespace omvi
