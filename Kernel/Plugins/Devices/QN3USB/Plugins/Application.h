#pragma once

#include "Verb.h"

#include "Platform/ClassFactory.h"

#include <optional>

namespace omvi::usb
{

/// A USB plug-in program. It keeps the host's request, has OMVIUSB run it, and asks to be closed afterwards.
class CUsbPluginApp
{
public:
    int Main(std::string_view commandLine);

    void SetLastParameters(const std::string& request);
    /// The result of the last OEM take while the request is one; else empty.
    std::string GetLastParameters() const;

    /// An OEM take runs inside this call; every other starts once the host's call has returned.
    void Run();

private:
    int RegisterOrServe(std::string_view commandLine);
    void OnRunRequest();

    Verb m_mode = Verb::Standard;
    std::string m_lastParams;
    HRESULT m_result = S_OK;
    std::string m_resultPath;
    /// A take that has been asked for takes place even if the host lets go of the object.
    std::optional<ServerLock> m_postedRun;
};

} // namespace omvi::usb
