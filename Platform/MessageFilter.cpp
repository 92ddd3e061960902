#include "Platform/MessageFilter.h"

#include "Platform/ComObject.h"

namespace omvi
{
namespace
{

class Filter : public ComObject<IMessageFilter>
{
public:
    STDMETHODIMP_(DWORD) HandleInComingCall(DWORD, HTASK, DWORD, INTERFACEINFO*) override
    {
        return SERVERCALL_ISHANDLED;
    }

    STDMETHODIMP_(DWORD) RetryRejectedCall(HTASK, DWORD, DWORD rejection) override
    {
        constexpr DWORD kRetryAfterMilliseconds = 100;
        constexpr DWORD kGiveUp = MAXDWORD;
        return rejection == SERVERCALL_RETRYLATER ? kRetryAfterMilliseconds : kGiveUp;
    }

    STDMETHODIMP_(DWORD) MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }
};

} // namespace

QuietMessageFilter::QuietMessageFilter()
    : m_registered{CoRegisterMessageFilter(MakeComObject<Filter>().Get(), m_previous.GetAddressOf()) == S_OK}
{
}

QuietMessageFilter::~QuietMessageFilter()
{
    if (m_registered)
        CoRegisterMessageFilter(m_previous.Get(), nullptr);
}

} // namespace omvi
