#include "SourceManager.h"

#include <deque>

namespace
{

std::deque<omvi::SourceMessage> messages;

} // namespace

TW_UINT16 PASCAL DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 type,
                           TW_UINT16 message, TW_MEMREF data)
{
    messages.push_back({origin->Id, destination->Id, group, type, message, data});
    return TWRC_SUCCESS;
}

BOOL WINAPI omvi::DSM_NextMessage(SourceMessage* message)
{
    if (messages.empty())
        return FALSE;
    *message = messages.front();
    messages.pop_front();
    return TRUE;
}
