#include "Platform/Com.h"

#include "ConfDialog.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
try
{
    const omvi::ComApartment apartment;
    omvi::CWyOMVIConfDlg{}.DoModal(nullptr);
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    MessageBoxA(nullptr, error.what(), "WyOMVIConf", MB_ICONERROR);
    return EXIT_FAILURE;
}
