#include "Platform/Com.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"

namespace omvi
{

ComError::ComError(HRESULT code, const std::string& description)
    : runtime_error{description.empty() ? Format("%s (0x%08lX)", SystemErrorText(code).c_str(), code) : description},
      m_code{code}
{
}

HRESULT Check(HRESULT result)
{
    if (FAILED(result))
        throw ComError{result};
    return result;
}

ComError CaughtError()
try
{
    throw;
}
catch (const ComError& error)
{
    return error;
}
catch (const _com_error& error)
{
    return ComError{error.Error()};
}
catch (const Win32Error& error)
{
    return ComError{error.Code() ? HRESULT_FROM_WIN32(error.Code()) : E_FAIL, error.what()};
}
catch (const std::bad_alloc&)
{
    return ComError{E_OUTOFMEMORY};
}
catch (const std::exception& error)
{
    return ComError{E_FAIL, error.what()};
}
catch (...)
{
    return ComError{E_FAIL};
}

CLSID ClassIdOf(const std::string& progId)
{
    CLSID classId;
    Check(CLSIDFromProgID(ToWide(progId).c_str(), &classId));
    return classId;
}

std::string GuidText(const GUID& guid)
{
    wchar_t text[40];
    StringFromGUID2(guid, text, std::size(text));
    return ToAnsi(text);
}

} // namespace omvi
