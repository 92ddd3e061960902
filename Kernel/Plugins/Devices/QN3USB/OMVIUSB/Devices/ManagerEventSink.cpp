#include "ManagerEventSink.h"

#include "Platform/DispatchServer.h"

namespace omvi::usb
{
namespace
{

class Receiver : public DispatchServer
{
public:
    explicit Receiver(CManagerEventSink::Handler handler)
        : DispatchServer{OmbrikManagerDriver::kEvents}, m_handler{std::move(handler)}
    {
    }

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {{1, "OnDeviceChange", &Receiver::OnDeviceChange}};
        return kMembers;
    }

    void OnDeviceChange(long eventType, const Dispatch& sensor) const { m_handler(eventType, sensor); }

    CManagerEventSink::Handler m_handler;
};

} // namespace

CManagerEventSink::CManagerEventSink(const OmbrikManagerDriver& source, Handler handler)
{
    Check(Query<IConnectionPointContainer>(source.Object())
              ->FindConnectionPoint(OmbrikManagerDriver::kEvents, m_point.GetAddressOf()));
    Check(m_point->Advise(MakeComObject<Receiver>(std::move(handler)).Get(), &m_cookie));
}

} // namespace omvi::usb
