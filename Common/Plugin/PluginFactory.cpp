#include "Common/Plugin/PluginFactory.h"

#include "Platform/Com.h"
#include "Platform/Module.h"
#include "Platform/Text.h"

#include <algorithm>
#include <optional>

namespace omvi
{
namespace
{

constexpr std::string_view kSwitchMarks = "-/";

/// What follows the last switch mark; empty without one.
std::string_view LastSwitch(std::string_view text)
{
    const size_t mark = text.find_last_of(kSwitchMarks);
    return mark == std::string_view::npos ? std::string_view{} : text.substr(mark + 1);
}

} // namespace

RegistrationSwitch FindRegistrationSwitch(std::string_view commandLine)
{
    if (EqualsIgnoreCase(LastSwitch(commandLine), "UnregServer"))
        return RegistrationSwitch::UnregServer;
    if (EqualsIgnoreCase(LastSwitch(commandLine), "RegServer"))
        return RegistrationSwitch::RegServer;
    return RegistrationSwitch::None;
}

bool IsStartedByCom(std::string_view commandLine)
{
    return std::ranges::any_of(Split(commandLine, ' '), [](const std::string& word) {
        return EqualsIgnoreCase(LastSwitch(word), "Embedding") || EqualsIgnoreCase(LastSwitch(word), "Automation");
    });
}

bool PluginFactory::Register() const
{
    return SUCCEEDED(ComBoundary([&] {
        RegisterProgramClass(m_class, ModulePath(nullptr));
        RegisterOwnTypeLibrary();
        return S_OK;
    }));
}

bool PluginFactory::Unregister() const
{
    return SUCCEEDED(ComBoundary([&] {
        UnregisterComClass(m_class);
        UnregisterOwnTypeLibrary();
        return S_OK;
    }));
}

int PluginFactory::Serve(const ObjectCreator& create, const std::function<void(UINT)>& onThreadMessage) const
{
    ServerLock::OnLastRelease([] { PostQuitMessage(0); });
    std::optional<ServedClass> offer;
    if (create)
        offer.emplace(m_class.classId, create, REGCLS_SINGLEUSE);

    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
    {
        if (!message.hwnd && message.message >= WM_USER)
        {
            onThreadMessage(message.message);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace omvi
