#include "Drivers/Common/tests/SensorClient.h"

#include "Platform/ByteWriter.h"
#include "Platform/MessageLoop.h"
#include "Platform/SafeArray.h"
#include "Platform/Text.h"
#include "Simulators/UsbSensors/OmbrikDevice.h"
#include "Tests/Support/Usage.h"
#include "Tests/Support/Waiting.h"

namespace omvi::client
{
namespace
{

constexpr IID kManagerEvents{0xC4E05D22, 0xC416, 0x4F87, {0xA5, 0xE7, 0x09, 0xC6, 0x54, 0x61, 0x3F, 0xAE}};
constexpr DISPID kTotalDevices = 1002;
constexpr DISPID kEnableAllDevices = 1006;
constexpr long kAdded = 0;
constexpr long kRemoved = 1;

/// Where the text of the element that starts at `tag` begins and ends.
std::pair<size_t, size_t> TextRange(const std::string& document, size_t tag)
{
    const size_t begin = document.find('>', tag) + 1;
    return {begin, document[begin - 2] == '/' ? begin : document.find('<', begin)};
}

std::string NameAt(const std::string& document, size_t tag)
{
    return document.substr(tag + 1, document.find_first_of(" />", tag + 1) - tag - 1);
}

/// The positions of the start tags of the root's children.
std::vector<size_t> ChildTags(const std::string& document)
{
    std::vector<size_t> tags;
    for (size_t tag = document.find('<'); (tag = document.find('<', tag + 1)) != std::string::npos;)
        if (document[tag + 1] != '/')
            tags.push_back(tag);
    return tags;
}

} // namespace

Connection::Connection(IUnknown* source, const IID& events, IDispatch* sink)
{
    Check(Query<IConnectionPointContainer>(source)->FindConnectionPoint(events, m_point.GetAddressOf()));
    Check(m_point->Advise(sink, &m_cookie));
}

class EventLog::Sink : public DispatchServer
{
public:
    Sink(const IID& events, DISPID event, std::function<void(long)> onEvent)
        : DispatchServer{events}, m_member{event, "OnEvent", &Sink::OnEvent}, m_onEvent{std::move(onEvent)}
    {
    }

    std::vector<long> Values() const
    {
        const std::lock_guard lock{m_mutex};
        return m_values;
    }

private:
    std::span<const DispatchMember> Members() const override { return {&m_member, 1}; }

    void OnEvent(long value)
    {
        {
            const std::lock_guard lock{m_mutex};
            m_values.push_back(value);
        }
        if (m_onEvent)
            m_onEvent(value);
    }

    const DispatchMember m_member;
    const std::function<void(long)> m_onEvent;
    mutable std::mutex m_mutex;
    std::vector<long> m_values;
};

EventLog::EventLog(IUnknown* source, const IID& events, DISPID event, std::function<void(long)> onEvent)
    : m_sink{MakeComObject<Sink>(events, event, std::move(onEvent)).Get()}, m_connection{source, events, m_sink.Get()}
{
}

std::vector<long> EventLog::Values() const
{
    return static_cast<Sink*>(m_sink.Get())->Values();
}

void EventLog::WaitForCount(size_t count) const
{
    WaitUntil("the sensor's events", [&] { return Values().size() >= count; });
}

class Manager::Sink : public DispatchServer
{
public:
    explicit Sink(std::vector<Event>& events) : DispatchServer{kManagerEvents}, m_events{events} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember members[] = {{1, "OnDeviceChange", &Sink::OnDeviceChange}};
        return members;
    }

    void OnDeviceChange(long type, Dispatch sensor)
    {
        m_events.push_back({type, Query<IOmbrikSensor>(sensor.Object())});
    }

    std::vector<Event>& m_events;
};

Manager::Manager()
    : m_manager{Dispatch::Create("OmbrikUSB.OmbrikManager")}, m_connection{m_manager.Object(), kManagerEvents,
                                                                           MakeComObject<Sink>(m_events).Get()}
{
    m_manager.Call(kEnableAllDevices, 1);
    static std::once_flag once;
    std::call_once(once, [this] { WaitUntilNotificationsArrive(); });
}

/// Wine starts listening for a process on a thread of its own, some time after the first registration has returned.
void Manager::WaitUntilNotificationsArrive()
{
    usbsim::OmbrikDevice probe{{.port = 3}};
    WaitUntil("the first device notification", [&] {
        probe.Plug();
        probe.Unplug();
        return !m_events.empty();
    });
    // Notifications come in order, so none of the probe's is left after these.
    usbsim::OmbrikDevice last{{.port = 4}};
    Plug(last);
    Unplug(last);
    m_events.clear();
}

Manager::~Manager()
{
    m_manager.Call(kEnableAllDevices, 1);
    WaitUntil("the removal of all sensors", [&] { return TotalDevices() == 0; });
    m_manager.Call(kEnableAllDevices, 0);
}

long Manager::TotalDevices() const
{
    return m_manager.Get<long>(kTotalDevices);
}

std::vector<Manager::Event> Manager::TakeEvents()
{
    return std::exchange(m_events, {});
}

Sensor Manager::Plug(usbsim::UsbSensor& device)
{
    PumpMessages();
    device.Plug();
    return WaitForEvent(kAdded, device.DevicePath());
}

Sensor Manager::Unplug(usbsim::UsbSensor& device)
{
    PumpMessages();
    device.Unplug();
    return WaitForEvent(kRemoved, device.DevicePath());
}

Sensor Manager::WaitForEvent(long type, const std::string& devicePath)
{
    const auto find = [&] {
        return std::ranges::find_if(m_events, [&](const Event& event) {
            return event.type == type && EqualsIgnoreCase(DeviceNameOf(event.sensor), devicePath);
        });
    };
    WaitUntil("the manager's event for " + devicePath, [&] { return find() != m_events.end(); });
    const Sensor sensor = find()->sensor;
    m_events.erase(find());
    return sensor;
}

std::string DeviceNameOf(const Sensor& sensor)
{
    _bstr_t name;
    Check(Query<IOmbrikFirmware>(sensor.Get())->get_DeviceName(name.GetAddress()));
    return FromBstr(name);
}

long ImageStatusOf(const Sensor& sensor)
{
    long status = 0;
    Check(sensor->get_ImageStatus(&status));
    return status;
}

void WaitForImageStatus(const Sensor& sensor, OMBRIK_IMAGE_STATUS status)
{
    WaitUntil(Format("image status %d", status), [&] { return ImageStatusOf(sensor) == status; });
}

long Initialize(const Sensor& sensor)
{
    long result = -1;
    Check(sensor->Initialize(&result));
    return result;
}

Image ReadImage(const Sensor& sensor)
{
    _variant_t array;
    Image image{};
    image.outcome = sensor->ReadImage(&array, &image.result);
    image.type = array.vt & VT_TYPEMASK;
    if (array.vt != VT_EMPTY)
        image.frame = FrameOf(array);
    return image;
}

phantom::Frame FrameOf(const VARIANT& array)
{
    LONG lastX = 0;
    LONG lastY = 0;
    Check(SafeArrayGetUBound(array.parray, 1, &lastX));
    Check(SafeArrayGetUBound(array.parray, 2, &lastY));
    const ArrayView view = ArrayView::Of(array);
    const std::span<uint8_t> bytes = view.As<uint8_t>();
    return {lastX + 1, lastY + 1,
            view.elementSize == 1 ? std::vector<uint16_t>(bytes.begin(), bytes.end()) : view.CopyAs<uint16_t>()};
}

std::string ReadDocument(const Sensor& sensor, SOURCE key)
{
    _bstr_t text;
    Check(sensor->ReadXMLData(key, text.GetAddress()));
    return FromBstr(text);
}

HRESULT WriteDocument(const Sensor& sensor, SOURCE key, const std::string& text)
{
    return sensor->WriteXMLData(key, ToBstr(text));
}

Elements ElementsOf(const std::string& document)
{
    Elements elements;
    for (const size_t tag : ChildTags(document))
    {
        const auto [begin, end] = TextRange(document, tag);
        elements.emplace_back(NameAt(document, tag), document.substr(begin, end - begin));
    }
    return elements;
}

std::string Edited(std::string document, const Elements& changes)
{
    for (const auto& [name, text] : changes)
    {
        const std::vector<size_t> tags = ChildTags(document);
        const auto tag = std::ranges::find(tags, name, [&](size_t at) { return NameAt(document, at); });
        if (tag == tags.end())
            throw std::runtime_error{"no element " + name + " in " + document};
        const auto [begin, end] = TextRange(document, *tag);
        if (document[begin - 2] == '/')
            document.replace(begin - 2, 2, ">" + text + "</" + name + ">");
        else
            document.replace(begin, end - begin, text);
    }
    return document;
}

HRESULT EditDocument(const Sensor& sensor, SOURCE key, const Elements& changes)
{
    return WriteDocument(sensor, key, Edited(ReadDocument(sensor, key), changes));
}

std::pair<size_t, size_t> CountThreadsAndHandles()
{
    return {CountThreads(), CountKernelHandles()};
}

} // namespace omvi::client
