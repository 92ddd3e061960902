#include "QmNetException.h"

#include <windows.h>

namespace omvi
{
namespace
{

std::string SystemText(uint32_t error)
{
    char text[1024];
    return {text, FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                 sizeof text, nullptr)};
}

} // namespace

int CQmNetException::ReportError(unsigned boxType) const
{
    return MessageBoxA(GetActiveWindow(), m_message.c_str(), "QmNet2", boxType);
}

void ThrowQmNetException(std::string_view message, int32_t code, uint32_t systemError, uint32_t param1, uint32_t param2)
{
    std::string text{message};
    if (const std::string reason = systemError != 0 ? SystemText(systemError) : ""; !reason.empty())
        text += "\n" + reason;
    throw CQmNetException{text, code, param1, param2};
}

} // namespace omvi
