#include "QmNetException.h"

#include "Platform/Bytes.h"

namespace omvi
{

CQmNetException::CQmNetException(std::string message, int32_t code, uint32_t param1, uint32_t param2)
    : m_message{std::move(message)}, m_code{code}, m_param1{param1}, m_param2{param2}
{
}

const char* CQmNetException::what() const noexcept
{
    return m_message.c_str();
}

bool CQmNetException::GetErrorMessage(char* buffer, unsigned size) const
{
    SetFieldText({buffer, size}, m_message);
    return true;
}

} // namespace omvi
