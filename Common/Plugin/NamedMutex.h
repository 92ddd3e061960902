#pragma once

#include "Platform/Handle.h"

#include <string>

namespace omvi
{

/// A mutex that nobody locks: by its mere existence it tells other processes that this program runs.
class CNamedMutex
{
public:
    explicit CNamedMutex(std::string name) : m_name{std::move(name)} { Renew(); }

    /// Whether another process had it when it was last made.
    bool ExistedBefore() const { return m_error == ERROR_ALREADY_EXISTS; }

    /// Closes it and makes it again, to see whether that process has ended.
    void Renew()
    {
        m_handle.Reset();
        SetLastError(ERROR_SUCCESS);
        m_handle.Reset(CreateMutexA(nullptr, FALSE, m_name.c_str()));
        m_error = GetLastError();
    }

private:
    std::string m_name;
    Handle m_handle;
    DWORD m_error = ERROR_SUCCESS;
};

} // namespace omvi
