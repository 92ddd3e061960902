// The triplets by which an application fetches an image and ends its transfer.

#include "TwainDSApp.h"

namespace omvi
{

Outcome CTwainDSApp::GetSetupMemXfer(const Request&, TW_SETUPMEMXFER& sizes)
{
    sizes = GetDevice().GetMemXferSizes();
    return kSuccess;
}

Outcome CTwainDSApp::GetImageInfo(const Request&, TW_IMAGEINFO& info)
{
    info = GetDevice().GetImageDescription().ToImageInfo();
    return kSuccess;
}

Outcome CTwainDSApp::OnNativeXfer(const Request&, TW_HANDLE& dib)
{
    const Outcome outcome = GetDevice().NativeTransfer(dib);
    if (outcome.returnCode == TWRC_XFERDONE)
        m_state = kTransferring;
    return outcome;
}

Outcome CTwainDSApp::OnFileXfer()
{
    const Outcome outcome = GetDevice().FileTransfer(m_fileName);
    if (outcome.returnCode == TWRC_XFERDONE)
        m_state = kTransferring;
    return outcome;
}

/// An image that goes out in a single strip leaves the state as it is.
Outcome CTwainDSApp::OnMemXfer(const Request&, TW_IMAGEMEMXFER& transfer)
{
    const Outcome outcome = GetDevice().FillMemoryStrip(transfer, m_state == kTransferReady);
    if (outcome.returnCode == TWRC_SUCCESS)
        m_state = kTransferring;
    return outcome;
}

Outcome CTwainDSApp::OnPendingXfers(const Request& request, TW_PENDINGXFERS& pending)
{
    if (request.message == MSG_RESET)
        ResetXfers();
    pending.Count = request.message == MSG_ENDXFER ? EndXfer() : GetPendingCount();
    if (request.message != MSG_GET)
        m_progress.Hide();
    return kSuccess;
}

/// Acquires the next image if there is one, and returns how many were left before that.
TW_UINT16 CTwainDSApp::EndXfer()
{
    if (m_state == kTransferring)
        EndXferTransferring();
    else
        GetDevice().FinishTransfer();
    const TW_UINT16 count = GetPendingCount();
    m_state = count != 0 && GetDevice().Acquire() ? kTransferReady : kEnabled;
    return count;
}

void CTwainDSApp::EndXferTransferring()
{
    if (m_pendingXfers > 0)
        --m_pendingXfers;
    GetDevice().FinishTransfer();
}

void CTwainDSApp::ResetXfers()
{
    m_pendingXfers = 0;
    GetDevice().DiscardTransfers();
    m_state = kEnabled;
}

TW_UINT16 CTwainDSApp::GetPendingCount()
{
    return static_cast<TW_UINT16>(m_pendingXfers == 0 ? 0 : GetDevice().GetPendingCount());
}

void CTwainDSApp::RestartXferCount()
{
    m_pendingXfers = static_cast<int>(GetCapabilitySet().GetCurrentNumber(CAP_XFERCOUNT));
}

} // namespace omvi
