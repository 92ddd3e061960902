#include "WyQN3ECtl.h"

#include "Commands/ControlApp.h"
#include "Platform/Com.h"
#include "Platform/Module.h"
#include "Platform/VersionInfo.h"

#include <cstring>
#include <functional>

using namespace omvi;

namespace
{

ctl::CWyQN3ECtlApp& App()
{
    // Never destroyed: a session that is still open has threads, which cannot be joined while the library unloads.
    static auto& app = *new ctl::CWyQN3ECtlApp;
    return app;
}

std::string ProductVersion()
{
    const std::optional<VersionInfo> info = VersionInfo::Read(ModuleFolder(ThisModule()) + "wyqn3ectl.dll");
    if (!info || info->Translations().empty())
        return {};
    return info->Text(info->Translations().front(), "ProductVersion").value_or("");
}

/// Hands the caller the text that `make` gives; no text means that the command was no XML.
int32_t Answer(char* buffer, int32_t* length, const std::function<std::optional<std::string>()>& make) noexcept
try
{
    if (!length)
        return QN3E_E_PARAMETER;
    const ComApartment apartment;
    const std::optional<std::string> text = make();
    if (!text)
        return QN3E_E_XML;

    const int32_t capacity = std::exchange(*length, static_cast<int32_t>(text->size()));
    if (!buffer || *length > capacity)
        return QN3E_E_STRINGLEN;
    std::copy_n(text->c_str(), text->size() + 1, buffer);
    return QN3E_OK;
}
catch (...)
{
    return QN3E_E_GENERAL;
}

} // namespace

BOOL WINAPI QN3E_CheckVersion(WORD requested, WORD* ownVersion)
{
    if (ownVersion)
        *ownVersion = QN3E_VERSION;
    return requested == QN3E_VERSION;
}

int32_t WINAPI QN3E_SendCommand(char* buffer, int32_t* length, const char*)
{
    if (!buffer || !length || *length <= 0 || !std::memchr(buffer, '\0', *length))
        return QN3E_E_PARAMETER;
    return Answer(buffer, length, [&] { return App().SendCommand(buffer); });
}

int32_t WINAPI QN3E_GetStatus(char* buffer, int32_t* length)
{
    return Answer(buffer, length, [] { return App().GetStatus(); });
}

int32_t WINAPI QN3E_GetVersion(char* buffer, int32_t* length)
{
    return Answer(buffer, length, ProductVersion);
}

void WINAPI QN3E_OnNotify(const char*, int32_t) {}
