#pragma once

#include "PluginLog.h"
#include "Texts.h"

#include <stdexcept>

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

} // namespace omvi::usb
