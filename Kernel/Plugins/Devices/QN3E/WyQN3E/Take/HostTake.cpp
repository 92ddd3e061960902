#include "Take/HostTake.h"

#include "Log.h"
#include "Messages.h"
#include "Resource.h"

namespace omvi
{

HostTake::~HostTake()
{
    try
    {
        if (!m_notified)
            m_host.NotifyImages(CVantiroAppDriver::kNoImages, 0, 0, {});
        m_host.SetStatusText(Text(IDS_READY_STATUS));
    }
    catch (const ComError& error)
    {
        LogError("Couldn't tell VANTIRO the end of the take: %s", error.what());
    }
}

void HostTake::ShowRunning() const
{
    m_host.SetStatusText(Text(IDS_PRODUCT_STATUS));
}

void HostTake::NotifyImages(const Dispatch& firstWindow)
{
    m_notified = true;
    m_host.NotifyImages(CVantiroAppDriver::kImagesCreated, 0, 1, firstWindow);
}

} // namespace omvi
