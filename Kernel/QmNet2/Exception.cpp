#include "QmNetException.h"

#include "Platform/Win32Error.h"

namespace omvi
{

int CQmNetException::ReportError(unsigned boxType) const
{
    return MessageBoxA(GetActiveWindow(), m_message.c_str(), "QmNet2", boxType);
}

void ThrowQmNetException(std::string_view message, int32_t code, uint32_t systemError, uint32_t param1, uint32_t param2)
{
    std::string text{message};
    if (const std::string reason = systemError != 0 ? SystemErrorText(systemError) : ""; !reason.empty())
        text += "\n" + reason;
    throw CQmNetException{text, code, param1, param2};
}

} // namespace omvi
