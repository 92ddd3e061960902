#pragma once

#include "Common/Dib/DibPair.h"
#include "Common/Image/Take.h"
#include "HostLibraries.h"
#include "HostProduct.h"
#include "Patient.h"
#include "Platform/IniFile.h"
#include "TakeType.h"
#include "XRayValues.h"

namespace omvi
{

/// The bridge's state, one per process, and the work that needs VANTIRO's libraries. Failures throw `HxlinkFailure`.
class CHxlinkApp
{
public:
    CHxlinkApp();
    CHxlinkApp(const CHxlinkApp&) = delete;
    ~CHxlinkApp();

    bool Initialize(const std::string& client);
    bool Uninitialize(const std::string& client);
    bool IsInitialized() const { return m_host != nullptr; }

    /// As it was given, with a closing backslash.
    const std::string& HostFolder() const { return m_hostFolder; }
    void SetHostFolder(const std::string& folder);
    void Configure(HWND parent);

    /// These two need the initialized state.
    bool IsBirthday(int year, int month, int day) const;
    DibPair Acquire(HWND parent);

    void DoAutoPostProcessing(HGLOBAL header, HGLOBAL bits, int& applied) const;

    // What a client sets for a take, and reads after it.
    bool assure8Bit = true;
    tagPATIENT patient;
    std::string doctor;
    TakeType takeType;
    XRayValues xRayValues;
    std::string postProcessingText;
    LastError lastError;

private:
    void InitializeOle();
    bool LoadVantiroLink();
    /// A relative folder would mean another one once it is the current one.
    std::string AbsoluteHostFolder() const;
    void WriteMark(const HostLibraries& host, tagTAKE& take) const;

    IniFile m_settings;
    std::string m_hostFolder;
    std::string m_client;
    /// Shared with a running take, which dispatches messages whose handlers may uninitialize.
    std::shared_ptr<const HostLibraries> m_host;
    HostProduct m_product;
    HRESULT m_oleInitialization = E_PENDING;
};

} // namespace omvi
