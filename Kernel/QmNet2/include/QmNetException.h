#pragma once

#include "QmNetApi.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace omvi
{

/// The library's own error codes. Its users throw `CQmNetException` with codes of theirs, too.
enum QmNetError : int32_t
{
    kNetWrongType = 100,
    kNetBadTemplate = 101, ///< Also: no item of that name.
    kNetFailure = 103,     ///< Undecodable payload, unknown packet key, session not open.
    kNetDown = 104,        ///< Also: the device closed the connection.
    kNetOutOfMemory = 105,
    kNetConnectionReset = 106,
    kNetNoConnection = 107,
    kNetTimeout = 108,
    kNetSocketError = 109,
    kNetValueTooLong = 110,
};

/// How every layer of the library reports an error.
class QMNET_API CQmNetException : public std::exception
{
public:
    CQmNetException() = default;
    explicit CQmNetException(std::string message, int32_t code = kNetFailure, uint32_t param1 = 0, uint32_t param2 = 0);

    const std::string& GetError() const { return m_message; }
    int32_t GetErrorCode() const { return m_code; }
    uint32_t GetErrorParam1() const { return m_param1; }
    uint32_t GetErrorParam2() const { return m_param2; }
    const char* what() const noexcept override;

    /// Copies as much of the message as fits before a closing NUL.
    bool GetErrorMessage(char* buffer, unsigned size) const;

    /// Shows the message in a message box of that type (`MB_...`) and returns the button pressed.
    int ReportError(unsigned boxType = 0) const;

private:
    std::string m_message;
    int32_t m_code = 0;
    uint32_t m_param1 = 0;
    uint32_t m_param2 = 0;
};

/// Throws a `CQmNetException`. The system's text for a `systemError` other than 0 becomes the message's second line.
[[noreturn]] QMNET_API void ThrowQmNetException(std::string_view message, int32_t code, uint32_t systemError = 0,
                                                uint32_t param1 = 0, uint32_t param2 = 0);

} // namespace omvi
