#pragma once

#include "PluginLog.h"
#include "Texts.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace omvi::usb
{

/// A failure that ends the take: a text for the user, and details for the service (`what`).
class CBaseException : public std::runtime_error
{
public:
    CBaseException(UINT textId, const std::string& details)
        : runtime_error{details.substr(0, kLongestDetails)}, m_textId{textId}, m_text{Text(textId)}
    {
    }

    const std::string& UserText() const { return m_text; }
    Message AsMessage() const { return {m_textId, m_text, what()}; }

private:
    static constexpr size_t kLongestDetails = 1024;

    UINT m_textId;
    std::string m_text;
};

/// Logs the details as an error and throws them.
[[noreturn]] inline void Fail(UINT textId, const std::string& details)
{
    LogError("%s", details.c_str());
    throw CBaseException{textId, details};
}

/// The class of an exception as the source names it, for the service.
inline std::string ClassNameOf(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name{abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free};
    return name ? name.get() : mangled;
}

} // namespace omvi::usb
