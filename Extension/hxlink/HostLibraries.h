#pragma once

#include "LastError.h"
#include "Platform/Library.h"
#include "QmUtil.h"

#include <memory>

namespace omvi
{

/// The four libraries in VANTIRO's folder, with the functions that the bridge calls.
class HostLibraries
{
public:
    /// Tries every library, so that the user hears of all that is wrong. Null, and nothing loaded, unless all serve.
    static std::shared_ptr<const HostLibraries> Load(const std::string& folder, LastError& lastError);

    HostLibraries() = default;
    HostLibraries(const HostLibraries&) = delete;
    ~HostLibraries();

    // The parameters without a name always get the same values. What they mean is VANTIRO's affair.
    WORD(WINAPI* MC_TakeImage)(int, HGLOBAL patient, HGLOBAL take, int, HWND parent, int, int) = nullptr;

    WORD(WINAPI* QGM_FilterEx)(int filter, int, int, HGLOBAL take, void* result, void* parameters) = nullptr;
    WORD(WINAPI* QGM_LRMarker)(HGLOBAL take) = nullptr;
    WORD(WINAPI* QGM_SetMark)(HGLOBAL take) = nullptr;

    decltype(&omvi::IsDate) IsDate = nullptr;
    decltype(&omvi::UTL_InitMark) UTL_InitMark = nullptr;
    decltype(&omvi::UTL_SetLogo) UTL_SetLogo = nullptr;
    decltype(&omvi::UTL_SetVersion) UTL_SetVersion = nullptr;
    decltype(&omvi::UTL_GetPrivateProfileIntTakeType) UTL_GetPrivateProfileIntTakeType = nullptr;
    decltype(&omvi::UTL_GetPrivateProfileStringTakeType) UTL_GetPrivateProfileStringTakeType = nullptr;

private:
    bool BindFileDb();
    bool BindModCh();
    bool BindGrfMan();
    bool BindUtil();
    void OpenDatabase() const;

    WORD(WINAPI* FDB_Open)() = nullptr;
    WORD(WINAPI* FDB_Close)() = nullptr;

    Library m_fileDb;
    Library m_modCh;
    Library m_grfMan;
    Library m_util;
};

} // namespace omvi
