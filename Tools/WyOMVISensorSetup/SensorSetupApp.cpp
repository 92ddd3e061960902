#include "Common/Host/TelmaqConnector.h"
#include "Platform/File.h"
#include "Platform/IniFile.h"
#include "Platform/MessageLoop.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"

#include "Resource.h"
#include "TrayIcon.h"

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

constexpr UINT kTrayMessage = 32778;
constexpr auto kBalloonTimeOut = 10s;
constexpr auto kFirstBalloonPause = 3s;

/// The translation in the INI file beside the program, or else the program's own text.
std::string Text(UINT id)
{
    const IniFile translations{ProgramFolder() + "omvisensorsetup.ini"};
    const std::string text =
        translations.ReadText(std::to_string(LOBYTE(GetUserDefaultUILanguage())), std::to_string(id));
    return text.empty() ? LoadResourceText(ThisModule(), id) : text;
}

void ShowError(UINT textId, HRESULT code)
{
    const std::string message =
        Format("%s\n\n%d: %s", Text(textId).c_str(), LOWORD(code), SystemErrorText(static_cast<DWORD>(code)).c_str());
    MessageBoxA(nullptr, message.c_str(), Text(IDS_TITLE).c_str(), MB_ICONEXCLAMATION);
}

/// As full paths, since the sensor-management program has a current folder of its own.
std::vector<std::string> SensorFiles()
{
    std::vector<std::string> files;
    for (const std::string& argument : ProgramArguments())
        files.push_back(AbsolutePath(argument));
    if (files.empty())
        for (const WIN32_FIND_DATAA& found : FindFiles(ProgramFolder() + "*.kgf"))
            files.push_back(ProgramFolder() + found.cFileName);
    return files;
}

/// Stops at the first file that fails.
HRESULT Install(const CTelmaqDriver& manager)
{
    return ComBoundary([&] {
        const std::vector<std::string> files = SensorFiles();
        for (const std::string& file : files)
            Check(manager.InstallSensorFile(file));
        return files.empty() ? HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) : S_OK;
    });
}

/// Hands sensor files to the sensor-management program, and tells of it in balloons.
class CWyOMVISensorSetupApp
{
public:
    /// True when all files are installed.
    bool InitInstance()
    {
        m_tray.Create(kTrayMessage, "OMVI Sensor Setup", LoadIconA(ThisModule(), MAKEINTRESOURCEA(IDI_TRAY)), 0);
        Announce(IDS_INSTALLING, kFirstBalloonPause);
        if (!ConnectAndInstall())
            return false;
        Announce(IDS_COMPLETED, kBalloonTimeOut);
        return true;
    }

private:
    static bool ConnectAndInstall()
    {
        UINT errorText = IDS_NO_HOST;
        HRESULT result = S_OK;
        if (CTelmaqConnector manager; SUCCEEDED(result = manager.Connect()))
        {
            errorText = IDS_FAILED;
            result = Install(manager.Driver());
        }
        if (FAILED(result))
            ShowError(errorText, result);
        return SUCCEEDED(result);
    }

    /// Shows a balloon, where there is a tray, and leaves time to read it.
    void Announce(UINT textId, std::chrono::seconds pause)
    {
        if (!m_tray.ShowBalloon(Text(textId), Text(IDS_TITLE), NIIF_NONE, kBalloonTimeOut))
            return;
        const auto end = std::chrono::steady_clock::now() + pause;
        while (PumpMessages() && std::chrono::steady_clock::now() < end)
            WaitForMessage(100ms);
    }

    ComApartment m_apartment;
    CTrayIcon m_tray;
};

} // namespace
} // namespace omvi

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return omvi::CWyOMVISensorSetupApp{}.InitInstance() ? EXIT_SUCCESS : EXIT_FAILURE;
}
