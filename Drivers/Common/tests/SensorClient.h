#pragma once

#include "Drivers/Common/tests/FirmwareImageFile.h"
#include "OmbrikInterfaces.h"
#include "Platform/DispatchServer.h"
#include "Simulators/Phantom/Frame.h"
#include "Simulators/UsbSensors/UsbSensor.h"

#include <ocidl.h>

// A client of the registered drivers, for the tests of both generations.

namespace omvi::client
{

using Sensor = ComPtr<IOmbrikSensor>;

/// Keeps a sink advised.
class Connection
{
public:
    Connection(IUnknown* source, const IID& events, IDispatch* sink);
    ~Connection() { m_point->Unadvise(m_cookie); }

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

/// Collects the values of one event with a single number, from whatever thread.
class EventLog
{
public:
    EventLog(IUnknown* source, const IID& events, DISPID event, std::function<void(long)> onEvent = {});

    std::vector<long> Values() const;
    void WaitForCount(size_t count) const;

private:
    class Sink;

    ComPtr<DispatchServer> m_sink;
    Connection m_connection;
};

/// The device manager, late-bound as the plug-ins have it. Declare it before the simulated sensors: when it goes it
/// waits for their removal, so that the next test finds none.
///
/// Wine drops a notification for a thread that has not looked at its messages for 5 s, or does not within 2 s. After a
/// long call, use `PumpMessages` before a sensor comes or goes in another way than through `Plug` and `Unplug` here.
class Manager
{
public:
    struct Event
    {
        long type;
        Sensor sensor;
    };

    /// Enables both products.
    Manager();
    ~Manager();

    const Dispatch& Object() const { return m_manager; }
    long TotalDevices() const;

    /// The events since the last call.
    std::vector<Event> TakeEvents();

    // These wait for the event and give its sensor.
    Sensor Plug(usbsim::UsbSensor& device);
    Sensor Unplug(usbsim::UsbSensor& device);

private:
    class Sink;

    void WaitUntilNotificationsArrive();
    Sensor WaitForEvent(long type, const std::string& devicePath);

    std::vector<Event> m_events;
    Dispatch m_manager;
    Connection m_connection;
};

std::string DeviceNameOf(const Sensor& sensor);
long ImageStatusOf(const Sensor& sensor);
void WaitForImageStatus(const Sensor& sensor, OMBRIK_IMAGE_STATUS status);
/// The method's `result`.
long Initialize(const Sensor& sensor);

struct Image
{
    HRESULT outcome;
    long result;
    VARTYPE type;
    phantom::Frame frame;
};

Image ReadImage(const Sensor& sensor);
/// A two-dimensional array of bytes or words.
phantom::Frame FrameOf(const VARIANT& array);

/// The names and texts of the root's children, in their order.
using Elements = std::vector<std::pair<std::string, std::string>>;

std::string ReadDocument(const Sensor& sensor, SOURCE key);
HRESULT WriteDocument(const Sensor& sensor, SOURCE key, const std::string& text);
Elements ElementsOf(const std::string& document);
/// Throws for an element that is not there.
std::string Edited(std::string document, const Elements& changes);
HRESULT EditDocument(const Sensor& sensor, SOURCE key, const Elements& changes);

/// The threads library keeps a record, with an event, for each of its threads that lived at the same time, so a round
/// in which a sensor's thread ends only after the next one has started may add one.
inline constexpr size_t kLateHandles = 2;

/// The threads and the handles of this process.
std::pair<size_t, size_t> CountThreadsAndHandles();

} // namespace omvi::client
