#include "LumadoApp.h"

#include "LumadoDoc.h"
#include "RegistryText.h"

namespace omvi::discstart
{

CLumadoApp::CLumadoApp(const std::string& programPath, Machine& machine, const BrowserFactory& createBrowser,
                       const Timings& timings)
    : m_medium{programPath}, m_machine{machine}, m_timings{timings}, m_frame{m_medium.Settings()},
      m_view{*this, m_frame.Get(), createBrowser}, m_queue{m_medium, machine, *this, timings}
{
    m_medium.SelectLanguage(GetStartLanguage());
}

void CLumadoApp::InitInstance(const CLumadoCommandLineInfo& commandLine)
{
    const CLumadoDoc document = commandLine.PageFile().empty()
                                    ? CLumadoDoc::OnNewDocument(m_medium)
                                    : CLumadoDoc::OnOpenDocument(commandLine, m_medium, m_queue, m_timings);
    m_view.OnInitialUpdate(document.pathName);
    ShowWindow(m_frame.Get(), SW_SHOWNORMAL);
    UpdateWindow(m_frame.Get());
}

void CLumadoApp::Run()
{
    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;)
    {
        if (m_view.PreTranslateMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void CLumadoApp::Navigate(const std::string& page, const std::string& text1, const std::string& text2)
try
{
    m_view.PostNavigation(ContainsExtension(page, ".htm") ? m_medium.GetPagePath(page) : page,
                          {{"CustomText1", text1}, {"CustomText2", text2}});
}
catch (const std::exception&)
{
    OutputDebugStringA("CLumadoApp::Navigate Exception occured\n");
}

void CLumadoApp::Inform(const std::string& message)
{
    // As its owner the main window would tie the worker to a thread that may be waiting for it.
    MessageBoxA(nullptr, message.c_str(), kProgramTitle, MB_ICONINFORMATION | MB_TOPMOST);
}

void CLumadoApp::Close()
{
    PostMessageA(m_frame.Get(), WM_CLOSE, 0, 0);
}

bool CLumadoApp::RestartWithResume()
{
    WriteRegString(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", "VANTIRO_Lumado",
                   ResumeCommand(m_medium, m_queue.TargetList()));
    if (!m_machine.EnableShutdownPrivilege())
        return false;
    const bool requested = m_machine.RequestRestart();
    Close();
    return requested;
}

} // namespace omvi::discstart
