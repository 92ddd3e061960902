#include "Base/Status.h"

#include "Base/DateTime.h"
#include "Platform/Mutex.h"
#include "Platform/Text.h"
#include "WyQN3ECtl.h"

#include <mutex>

namespace omvi::ctl
{
namespace
{

/// One lock for all nodes, so that a tree is written as it was at one moment.
Mutex g_statusMutex;

const char* StateText(StatusCode state)
{
    constexpr std::array kTexts{
        "Not connected",          // 0
        "Try connect",            // 1
        "Connected",              // 2
        "Function in progress",   // 3
        "Done",                   // 4
        "Timeout",                // 5
        "Ready",                  // 6
        "Error",                  // 7
        "Scan in progress",       // 8
        "Image in progress",      // 9
        "Ready for operation",    // 10
        "Ready for Xray",         // 11
        "Ready for rescue image", // 12
        "SW update",              // 13
        "SwUpdate in progress",   // 14
        "SwUpdate finished",      // 15
        "finished",               // 16
    };
    const auto index = static_cast<size_t>(state);
    return index < kTexts.size() ? kTexts[index] : "Undefined";
}

CWyIOCtlError ErrorNow(int32_t code, const std::string& message, const std::string& source)
{
    const bool fromProtocol = code >= 100 && code <= 199;
    return {{fromProtocol ? QN3E_E_PROTOCOL + code : code, message, TimeText(Now().time)}, source};
}

Element EntryElement(const char* name, const CWyIOCtlInfo& entry)
{
    Element element{name};
    element.Set("value", entry.code).Set("hex", Format("0x%08x", static_cast<uint32_t>(entry.code)));
    if (entry.code != 0)
        element.children = {{.name = "MESSAGE", .text = entry.message}, {.name = "TIME", .text = entry.time}};
    return element;
}

} // namespace

std::string CWyIOCtlError::GetDetails() const
{
    return Format("Error Details:\n\thResult: %i\n\tMessage: %s\n\tSource: %s\n\tStack: ", code, message.c_str(),
                  source.c_str());
}

StatusCode CWyIOCtlStatus::GetState() const
{
    const std::lock_guard lock{g_statusMutex};
    return m_state;
}

StatusCode CWyIOCtlStatus::SetState(StatusCode state)
{
    const std::lock_guard lock{g_statusMutex};
    return std::exchange(m_state, state);
}

void CWyIOCtlStatus::ReplaceState(StatusCode expected, StatusCode state)
{
    const std::lock_guard lock{g_statusMutex};
    if (m_state == expected)
        m_state = state;
}

CWyIOCtlError CWyIOCtlStatus::GetError() const
{
    const std::lock_guard lock{g_statusMutex};
    return m_error;
}

void CWyIOCtlStatus::SetError(int32_t code, const std::string& message, const std::string& source)
{
    SetError(ErrorNow(code, message, source));
}

void CWyIOCtlStatus::SetError(const CWyIOCtlError& error)
{
    const std::lock_guard lock{g_statusMutex};
    m_error = error;
}

void CWyIOCtlStatus::ResetError()
{
    SetError({{.message = "No Error"}});
}

void CWyIOCtlStatus::Fail(int32_t code, const std::string& message, StatusCode state)
{
    const std::lock_guard lock{g_statusMutex};
    m_error = ErrorNow(code, message, {});
    m_state = state;
}

void CWyIOCtlStatus::SetInfo(int32_t code, const std::string& message)
{
    const std::lock_guard lock{g_statusMutex};
    m_info = {code, message, TimeText(Now().time)};
}

void CWyIOCtlStatus::AddChild(const CWyIOCtlStatus& child)
{
    const std::lock_guard lock{g_statusMutex};
    m_children.push_back(&child);
}

void CWyIOCtlStatus::RemoveChild(const CWyIOCtlStatus& child)
{
    const std::lock_guard lock{g_statusMutex};
    std::erase(m_children, &child);
}

void CWyIOCtlStatus::RemoveAllChildren()
{
    const std::lock_guard lock{g_statusMutex};
    m_children.clear();
}

Element CWyIOCtlStatus::WriteStatus() const
{
    const std::lock_guard lock{g_statusMutex};
    Element status{"STATUS"};
    WriteInto(status);
    return status;
}

void CWyIOCtlStatus::WriteInto(Element& element) const
{
    element.Set("state", StateText(m_state)).Set("name", m_name);
    element.Add(EntryElement("ERROR", m_error));
    element.Add(EntryElement("INFO", m_info));
    for (const CWyIOCtlStatus* child : m_children)
        child->WriteInto(element.Add({"SUBSTATUS"}).Set("value", "OK"));
}

} // namespace omvi::ctl
