#include "Simulators/UsbSensors/OmbrikDevice.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

namespace omvi::usbsim
{
namespace
{

enum Mode : uint8_t
{
    kIdle = 0,
    kReadingOut = 1,
    kWaitingForTrigger = 2,
};

constexpr uint8_t kImageReady = 3;

/// A request and its value as one number, to switch on.
constexpr uint64_t Kind(uint32_t request, uint32_t value)
{
    return uint64_t{request} << 32 | value;
}

constexpr uint64_t kStart = Kind(1, 0);
constexpr uint64_t kReadSensorInfo = Kind(4, 5);
constexpr uint64_t kWriteParameters = Kind(4, 6);
constexpr uint64_t kReadVersion = Kind(4, 8);
constexpr uint64_t kSwitchProgram = Kind(4, 9);
constexpr uint64_t kWriteSensorInfo = Kind(4, 11);
constexpr uint64_t kReadDeviceRecord = Kind(4, 13);
constexpr uint64_t kWriteDeviceRecord = Kind(4, 14);
constexpr uint64_t kReadStatus = Kind(5, 3);
constexpr uint64_t kStop = Kind(7, 0);

constexpr size_t kSerialOffset = 2; // in the sensor information

Bytes FactorySensorInfo(const OmbrikOptions& options)
{
    ByteWriter writer;
    writer.Write<uint16_t>(0x31); // technology 3, size 1
    writer.Write<uint32_t>(options.serial);
    writer.Write<uint32_t>(4711); // lot
    writer.Write<uint8_t>(12);    // wafer
    writer.Write<uint8_t>(34);    // die
    writer.WriteZeros(4);
    writer.WriteText("03152019", 8); // produced
    writer.Write<uint16_t>(options.width);
    writer.Write<uint16_t>(options.height);
    writer.WriteZeros(17);
    writer.WriteBytes(Bytes(3, std::byte{0xFF}));
    writer.Write<uint32_t>(2);       // hardware revision
    writer.Write<uint32_t>(250);     // exposures
    writer.Write<uint32_t>(3);       // tests
    writer.Write<uint8_t>(1);        // part history
    writer.WriteText("04012019", 8); // tested
    writer.WriteText("Test bench 7", 16);
    writer.WriteText("", 10);
    writer.WriteBytes(Bytes(33, std::byte{0xFF}));
    return writer.Take();
}

/// The sensor reads out column after column, each from the bottom, with its 12 bits at the top of the word.
Bytes ReadOut(const phantom::Frame& image)
{
    std::vector<uint16_t> words = phantom::Turned(image, 1).pixels;
    for (uint16_t& word : words)
        word = static_cast<uint16_t>(word << 4);
    return ToBytes(AsBytes(words));
}

} // namespace

OmbrikDevice::OmbrikDevice(const OmbrikOptions& options)
    : SensorWithLoader{usbbus::Product::Ombrik, options.port}, m_sensorInfo{FactorySensorInfo(options)}
{
}

void OmbrikDevice::Expose(const phantom::Frame& image)
{
    WaitUntilArmed();
    const auto lock = Lock();
    Answer(ReadOut(image), [this] { Enter(kIdle); });
    Enter(kReadingOut, kImageReady);
}

void OmbrikDevice::WaitUntilArmed()
{
    WaitUntil("being armed", [this] { return m_mode == kWaitingForTrigger; });
}

bool OmbrikDevice::IsArmed() const
{
    const auto lock = Lock();
    return m_mode != kIdle;
}

bool OmbrikDevice::IsInLoader() const
{
    const auto lock = Lock();
    return m_inLoader;
}

Bytes OmbrikDevice::SensorInfo() const
{
    const auto lock = Lock();
    return m_sensorInfo;
}

void OmbrikDevice::SetSensorInfo(Bytes block)
{
    const auto lock = Lock();
    m_sensorInfo = std::move(block);
}

void OmbrikDevice::ChangeSensor(uint32_t serial)
{
    const auto lock = Lock();
    std::ranges::copy(AsBytes(std::span{&serial, 1}), m_sensorInfo.begin() + kSerialOffset);
    Enter(kIdle);
}

Bytes OmbrikDevice::DeviceRecord() const
{
    const auto lock = Lock();
    return m_deviceRecord;
}

std::vector<uint16_t> OmbrikDevice::Parameters() const
{
    const auto lock = Lock();
    return m_parameters;
}

void OmbrikDevice::PowerUp()
{
    m_inLoader = false;
    m_mode = kIdle;
    m_state = 0;
    m_parameters.clear();
}

void OmbrikDevice::OnRequest(const Request& request)
{
    if (Kind(request.request, request.value) == kSwitchProgram)
        SwitchProgram(request.length);
    else if (!m_inLoader)
        OnFirmwareRequest(request);
    else if (!OnLoaderRequest(request))
        OnRecordRequest(request);
}

void OmbrikDevice::OnFirmwareRequest(const Request& request)
{
    switch (Kind(request.request, request.value))
    {
    case kStart:
        if (m_mode == kIdle)
            Enter(kWaitingForTrigger);
        break;
    case kStop:
        DropAnswers();
        Enter(kIdle);
        break;
    case kReadStatus:
        Answer(CurrentStatus().Encode());
        break;
    case kReadVersion:
        Answer(ToBytes(AsBytes(std::array<uint16_t, 2>{kFirmwareVersion, 1})));
        break;
    case kReadSensorInfo:
        Answer(m_sensorInfo);
        break;
    case kWriteSensorInfo:
        Expect(request.length, [this](Bytes block) { m_sensorInfo = std::move(block); });
        break;
    case kWriteParameters:
        Expect(request.length,
               [this](Bytes block) { m_parameters = ByteReader{block}.ReadArray<uint16_t>(block.size() / 2); });
        break;
    }
}

void OmbrikDevice::OnRecordRequest(const Request& request)
{
    const uint64_t kind = Kind(request.request, request.value);
    if (kind == kReadDeviceRecord)
        Answer(m_deviceRecord);
    else if (kind == kWriteDeviceRecord)
        Expect(request.length, [this](Bytes record) { m_deviceRecord = std::move(record); });
}

void OmbrikDevice::SwitchProgram(uint32_t guard)
{
    if (guard != (m_inLoader ? kLeaveLoaderGuard : kEnterLoaderGuard))
        return;
    PowerUp();
    m_inLoader = guard == kEnterLoaderGuard;
    Restart(true);
}

void OmbrikDevice::Enter(uint8_t mode, uint8_t state)
{
    m_mode = mode;
    m_state = state;
    Report(CurrentStatus());
}

Status OmbrikDevice::CurrentStatus() const
{
    ByteReader info{m_sensorInfo};
    info.Seek(kSerialOffset);
    return {m_mode, m_state, 0, info.Read<uint32_t>()};
}

} // namespace omvi::usbsim
