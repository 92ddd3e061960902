#pragma once

#include "Platform/Com.h"

namespace omvi
{

/// While this lives, the thread's calls wait for a COM server that is busy or does not respond, and show no dialog.
class QuietMessageFilter
{
public:
    QuietMessageFilter();
    QuietMessageFilter(const QuietMessageFilter&) = delete;
    ~QuietMessageFilter();

private:
    ComPtr<IMessageFilter> m_previous;
    bool m_registered;
};

} // namespace omvi
