#include "Platform/Module.h"
#include "Platform/Owner.h"
#include "Platform/Process.h"

#include "LumadoApp.h"
#include "WebBrowser.h"

#include <ole2.h>

using namespace omvi;
using namespace omvi::discstart;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
try
{
    if (FAILED(OleInitialize(nullptr)))
        throw std::runtime_error{
            "OLE initialization failed. Make sure that the OLE libraries on your system are the correct version."};
    const ScopeExit endOle{[] { OleUninitialize(); }};

    const CLumadoCommandLineInfo commandLine{ProgramArguments()};
    if (commandLine.AsksForRegistration())
        return EXIT_SUCCESS;

    Machine machine;
    CLumadoApp app{ModulePath(nullptr), machine, CreateWebBrowser};
    app.InitInstance(commandLine);
    app.Run();
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    MessageBoxA(nullptr, error.what(), kProgramTitle, MB_ICONERROR);
    return EXIT_FAILURE;
}
