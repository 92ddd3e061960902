// Which triplets a source answers, in which states and for whom.

#include "TwainDSApp.h"

namespace omvi
{
namespace
{

constexpr TW_UINT16 kAnyMessage = TWON_DONTCARE16;

/// Calls a member function with a triplet's data as the structure that the function takes.
template <class Request>
class Handler
{
public:
    template <auto Member>
    static Outcome Call(CTwainDSApp& source, const Request& request)
    {
        return Invoke(source, Member, request);
    }

private:
    template <class Data>
    static Outcome Invoke(CTwainDSApp& source, Outcome (CTwainDSApp::*member)(const Request&, Data&),
                          const Request& request)
    {
        return request.data ? (source.*member)(request, *static_cast<Data*>(request.data)) : Fail(TWCC_BADVALUE);
    }

    static Outcome Invoke(CTwainDSApp& source, Outcome (CTwainDSApp::*member)(), const Request&)
    {
        return (source.*member)();
    }
};

} // namespace

struct CTwainDSApp::Triplet
{
    TW_UINT32 group;
    TW_UINT16 type;
    TW_UINT16 message;
    int firstState;
    int lastState;
    Outcome (*handler)(CTwainDSApp&, const Request&);
};

#define HANDLER(member) Handler<Request>::Call<&CTwainDSApp::member>

const CTwainDSApp::Triplet CTwainDSApp::kTriplets[] = {
    {DG_CONTROL, DAT_IDENTITY, MSG_GET, 3, 7, HANDLER(OnIdentity)},
    {DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, 3, 7, HANDLER(OnOpenSource)},
    {DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, 4, 7, HANDLER(OnCloseSource)},
    {DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, 4, 4, HANDLER(EnableSource)},
    {DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, 5, 7, HANDLER(DisableSource)},
    {DG_CONTROL, DAT_CAPABILITY, kAnyMessage, 3, 7, HANDLER(OnCapability)},
    {DG_CONTROL, DAT_STATUS, MSG_GET, 3, 7, HANDLER(OnStatus)},
    {DG_CONTROL, DAT_PENDINGXFERS, MSG_GET, 3, 7, HANDLER(OnPendingXfers)},
    {DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, 6, 7, HANDLER(OnPendingXfers)},
    {DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, 6, 6, HANDLER(OnPendingXfers)},
    {DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, 4, 6, HANDLER(GetSetupMemXfer)},
    {DG_CONTROL, DAT_SETUPFILEXFER, MSG_GET, 4, 6, HANDLER(OnSetupFileXfer)},
    {DG_CONTROL, DAT_SETUPFILEXFER, MSG_GETDEFAULT, 4, 6, HANDLER(OnSetupFileXfer)},
    {DG_CONTROL, DAT_SETUPFILEXFER, MSG_SET, 4, 6, HANDLER(OnSetupFileXfer)},
    {DG_CONTROL, DAT_SETUPFILEXFER, MSG_RESET, 4, 4, HANDLER(OnSetupFileXfer)},
    {DG_CONTROL, DAT_XFERGROUP, kAnyMessage, 3, 7, HANDLER(OnXferGroup)},
    {DG_IMAGE, DAT_IMAGEINFO, MSG_GET, 6, 6, HANDLER(GetImageInfo)},
    {DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, 4, 6, HANDLER(OnImageLayout)},
    {DG_IMAGE, DAT_IMAGELAYOUT, MSG_GETDEFAULT, 4, 6, HANDLER(OnImageLayout)},
    {DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, 4, 4, HANDLER(OnImageLayout)},
    {DG_IMAGE, DAT_IMAGELAYOUT, MSG_RESET, 4, 4, HANDLER(OnImageLayout)},
    {DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, 6, 7, HANDLER(OnMemXfer)},
    {DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, 6, 6, HANDLER(OnNativeXfer)},
    {DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET, 6, 6, HANDLER(OnFileXfer)},
};

#undef HANDLER

TW_UINT16 CTwainDSApp::Dispatch(const TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message,
                                void* data)
{
    const Request request{origin, group, type, message, data};
    const bool answeredForAnyone =
        request.Is(DAT_IDENTITY, MSG_GET) || request.Is(DAT_IDENTITY, MSG_OPENDS) || request.Is(DAT_STATUS, MSG_GET);
    TW_UINT16& conditionCode = ConditionCodeOf(origin);
    const Outcome outcome = IsForeign(origin) && !answeredForAnyone ? kSuccess : Route(request);
    if (!request.Is(DAT_STATUS, MSG_GET))
        conditionCode = outcome.conditionCode;
    return outcome.returnCode;
}

Outcome CTwainDSApp::Route(const Request& request)
try
{
    // No window of the source is open while it is enabled, so no message is meant for it.
    if (request.message == MSG_PROCESSEVENT)
        return {TWRC_NOTDSEVENT};

    const auto triplet = std::ranges::find_if(kTriplets, [&](const Triplet& known) {
        return known.group == request.group && known.type == request.type &&
               (known.message == request.message || known.message == kAnyMessage);
    });
    if (triplet == std::end(kTriplets))
        return Fail(TWCC_BADPROTOCOL);
    if (m_state < triplet->firstState || m_state > triplet->lastState)
        return Fail(TWCC_SEQERROR);
    return triplet->handler(*this, request);
}
catch (const std::bad_alloc&)
{
    return Fail(TWCC_LOWMEMORY);
}
catch (const std::exception&)
{
    return Fail(TWCC_BUMMER);
}

/// Applications cannot be told apart under a source manager that gives them no Id.
bool CTwainDSApp::IsForeign(const TW_IDENTITY* origin) const
{
    return m_appIdentity && m_appIdentity->Id != 0 && (!origin || origin->Id != m_appIdentity->Id);
}

TW_UINT16& CTwainDSApp::ConditionCodeOf(const TW_IDENTITY* origin)
{
    return IsForeign(origin) ? m_foreignConditionCode : m_conditionCode;
}

} // namespace omvi
