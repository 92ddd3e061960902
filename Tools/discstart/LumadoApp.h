#pragma once

#include "CommandText.h"
#include "LumadoView.h"
#include "MainFrame.h"
#include "TargetQueue.h"

namespace omvi::discstart
{

/// The start program of the installation medium. It lives on a thread that has initialised OLE.
class CLumadoApp : public Display
{
public:
    CLumadoApp(const std::string& programPath, Machine& machine, const BrowserFactory& createBrowser,
               const Timings& timings = {});
    virtual ~CLumadoApp() = default;

    /// Shows the first page. Throws `Win32Error` when the command line names one that is not there.
    void InitInstance(const CLumadoCommandLineInfo& commandLine);

    /// Serves the windows until the main window is closed.
    void Run();

    void Navigate(const std::string& page, const std::string& text1 = {}, const std::string& text2 = {}) override;
    void Inform(const std::string& message) override;

    /// Asks the main window to close.
    void Close();

    /// Has Windows start the program with the steps that are left at the next log-on, and asks for a restart.
    bool RestartWithResume();

    Medium& GetMedium() { return m_medium; }
    Machine& GetMachine() { return m_machine; }
    const Timings& GetTimings() const { return m_timings; }
    CTargetQueue& Queue() { return m_queue; }

private:
    Medium m_medium;
    Machine& m_machine;
    const Timings m_timings;
    CMainFrame m_frame;
    CLumadoView m_view;
    /// Last, so that its worker has ended before anything that it uses does.
    CTargetQueue m_queue;
};

} // namespace omvi::discstart
