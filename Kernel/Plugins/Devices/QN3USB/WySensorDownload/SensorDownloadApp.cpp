#include "SensorDownloadApp.h"

#include "Edition.h"
#include "Platform/Module.h"
#include "Resource.h"

namespace omvi
{

CWySensorDownloadApp::CWySensorDownloadApp() : m_settings{ModuleFolder(ThisModule()) + "WyQN3Update.ini"} {}

CWySensorDownloadApp& CWySensorDownloadApp::Instance()
{
    static CWySensorDownloadApp app;
    return app;
}

std::string CWySensorDownloadApp::GetText(UINT id) const
{
    const std::string translation =
        m_settings.ReadText(std::to_string(LOBYTE(kEdition.language())), std::to_string(LOWORD(id)));
    return translation.empty() ? LoadResourceText(ThisModule(), id) : translation;
}

void CWySensorDownloadApp::ShowMessage(UINT id, UINT boxType) const
{
    const HWND owner = kEdition.messagesOwnedByActiveWindow ? GetActiveWindow() : nullptr;
    MessageBoxA(owner, GetText(id).c_str(), GetText(IDS_CAPTION).c_str(), boxType);
}

} // namespace omvi
