#include "Simulators/UsbSensors/QuellarDevice.h"

#include "Platform/ByteWriter.h"
#include "Simulators/FlashImage/FlashImage.h"

namespace omvi::usbsim
{

using namespace std::chrono_literals;

namespace
{

enum RequestCode : uint32_t
{
    kEnter = 1,
    kQuery = 4,
    kReadMemory = 5,
    kLeave = 7,
    kPoll = 0x42,
    kStartRawImage = 0x46,
};

/// The values of entering and leaving.
enum Mode : uint32_t
{
    kRunMode = 0,
    kLoaderMode = 1,
    kRawImageMode = 2,
    kFlashDataMode = 3,
    kProgramMode = 4,
    kAcquisitionMode = 6,
};

enum Query : uint32_t
{
    kSections = 5,
    kArmParameters = 6,
    kVersion = 8,
    kRestart = 9,
    kReadDeviceRecord = 13,
    kWriteDeviceRecord = 14,
    kFlashState = 100,
    kCalibration = 101,
};

enum AcquisitionMode : uint8_t
{
    kIdle = 0,
    kWaitingForTrigger = 3,
    kExposed = 4,
};

enum State : uint8_t
{
    kSectionsChanged = 1,
    kCalibrationReady = 2,
    kImageReady = 3,
    kDownloadProcessed = 7,
};

/// While this stands in its status, the driver has no need to ask for the serial number.
constexpr uint32_t kHasSerial = 1;

constexpr uint16_t kFramingWord = 0x6E40;
constexpr size_t kCalibrationBlockData = 1024;

} // namespace

QuellarDevice::QuellarDevice(phantom::Sensor sensor, uint32_t port)
    : SensorWithLoader{usbbus::Product::Quellar, port}, m_sensor{std::move(sensor)}, m_flash{m_sensor},
      m_calibrationImage{phantom::FlashImage(m_sensor)}
{
}

void QuellarDevice::Expose(const phantom::Frame& image)
{
    // The sensor reads out column after column, starting with the last.
    const phantom::Frame lines = phantom::WithBorderColumns(phantom::Turned(image, 3), kFramingWord);
    WaitUntilArmed();
    const auto lock = Lock();
    Answer(ToBytes(AsBytes(lines.pixels)), [this] { SetStatus(kIdle); });
    SetStatus(kExposed, kImageReady);
}

void QuellarDevice::ExposePhantom()
{
    WaitUntilArmed();
    Expose(phantom::Expose(Flash().IsBinned() ? phantom::Binned(m_sensor) : m_sensor));
}

void QuellarDevice::WaitUntilArmed()
{
    WaitUntil("being armed",
              [this] { return m_mode == kWaitingForTrigger && !m_armParameters.empty() && !m_sizeUnknownToDriver; });
}

bool QuellarDevice::IsArmed() const
{
    const auto lock = Lock();
    return m_mode != kIdle;
}

Bytes QuellarDevice::ArmParameters() const
{
    const auto lock = Lock();
    return m_armParameters;
}

QuellarFlash QuellarDevice::Flash() const
{
    const auto lock = Lock();
    return m_flash;
}

void QuellarDevice::WriteFlash(size_t address, ByteView bytes)
{
    const auto lock = Lock();
    m_flash.Write(address, bytes);
}

void QuellarDevice::SetCalibrationImage(Bytes image)
{
    const auto lock = Lock();
    m_calibrationImage = std::move(image);
}

Bytes QuellarDevice::DeviceRecord() const
{
    const auto lock = Lock();
    return m_deviceRecord;
}

std::vector<std::string> QuellarDevice::HexTexts() const
{
    const auto lock = Lock();
    return m_hexTexts;
}

Bytes QuellarDevice::FpgaImage() const
{
    const auto lock = Lock();
    return m_fpgaImage;
}

void QuellarDevice::ReplaceAnswer(uint32_t request, uint32_t value, Bytes answer)
{
    const auto lock = Lock();
    m_replacedAnswers[{request, value}] = std::move(answer);
}

void QuellarDevice::PowerUp()
{
    m_access = Access::Normal;
    m_mode = kIdle;
    m_armParameters.clear();
    m_hasProgram = false;
    m_flashWritten = false;
    m_sizeUnknownToDriver = false;
}

void QuellarDevice::OnRequest(const Request& request)
{
    ++m_requestCount;
    if (auto replaced = m_replacedAnswers.extract({request.request, request.value}))
        Answer(std::move(replaced.mapped()));
    else if (request.request == kEnter)
        Enter(request.value, request.length);
    else if (request.request == kLeave)
        Leave(request.value);
    else if (request.request == kQuery)
        OnQuery(request);
    else if (request.request == kReadMemory)
        Answer(Bytes(request.length));
    else
        OnUpgradeRequest(request);
}

void QuellarDevice::Enter(uint32_t mode, uint32_t length)
{
    if (mode == kLoaderMode)
        m_access = Access::Loader;
    else if (mode == kRawImageMode)
        m_access = Access::RawImage;
    else if (mode == kFlashDataMode || mode == kProgramMode)
        Expect(length, [this, mode](Bytes text) { TakeHexText(mode == kProgramMode, std::string{AsText(text)}); });
    else if (mode == kAcquisitionMode && m_mode == kIdle)
        SetStatus(kWaitingForTrigger);
}

void QuellarDevice::Leave(uint32_t mode)
{
    m_access = Access::Normal;
    if (mode != kRunMode)
        return;
    m_hasProgram = false;
    DropAnswers();
    SetStatus(kIdle, std::exchange(m_flashWritten, false) ? kSectionsChanged : 0);
}

void QuellarDevice::OnQuery(const Request& request)
{
    switch (request.value)
    {
    case kSections:
        SendSections(request.length);
        break;
    case kArmParameters:
        Expect(request.length, [this](Bytes parameters) { TakeArmParameters(std::move(parameters)); });
        break;
    case kVersion:
        Answer(ToBytes(AsBytes(std::array<uint16_t, 2>{kUsbFirmwareVersion, kFpgaVersion << 8 | 1})));
        break;
    case kRestart:
        if (request.length == kRestartGuard)
        {
            // A field upgrade's loader program takes effect with this restart.
            const bool hasProgram = m_hasProgram;
            PowerUp();
            m_hasProgram = hasProgram;
            Restart(true);
        }
        break;
    case kReadDeviceRecord:
        if (m_access == Access::Loader)
            Answer(m_deviceRecord);
        break;
    case kWriteDeviceRecord:
        if (m_access == Access::Loader)
            Expect(request.length, [this](Bytes record) { m_deviceRecord = std::move(record); });
        break;
    case kFlashState:
        Answer(Bytes(request.length, std::byte{2}));
        break;
    case kCalibration:
        SendCalibration(request.length);
        break;
    }
}

void QuellarDevice::OnUpgradeRequest(const Request& request)
{
    if (request.request == kStartRawImage && m_access == Access::RawImage)
        Expect(request.length, [this](Bytes image) {
            m_fpgaImage = std::move(image);
            Answer(LoaderAnswer()); // received
            Answer(LoaderAnswer()); // stored
        });
    else if (request.request == kPoll || m_access != Access::Normal)
        OnLoaderRequest(request);
}

void QuellarDevice::SendSections(uint32_t length)
{
    if (length == 0)
        return Answer(ToBytes(AsBytes(std::array<uint16_t, 3>{66, 40, 72})));
    Answer(m_flash.Sections(), [this] { m_sizeUnknownToDriver = false; });
}

void QuellarDevice::SendCalibration(uint32_t length)
{
    const size_t blockCount = std::max<size_t>(1, length / (kCalibrationBlockData + 4));
    Bytes stored = m_calibrationImage;
    stored.resize(blockCount * kCalibrationBlockData, std::byte{0xFF});

    ByteWriter blocks;
    for (size_t block = 0; block < blockCount; ++block)
    {
        blocks.Write<uint16_t>(static_cast<uint16_t>(block));
        blocks.WriteBytes(ByteView{stored}.subspan(block * kCalibrationBlockData, kCalibrationBlockData));
        blocks.Write<uint16_t>(kFramingWord);
    }
    Answer(blocks.Take(), [this] { SetStatus(m_mode); });
    SetStatus(m_mode, kCalibrationReady);
}

void QuellarDevice::TakeArmParameters(Bytes parameters)
{
    m_armParameters = std::move(parameters);
    if (m_flash.Configure(std::to_integer<uint8_t>(m_armParameters.at(4)),
                          std::to_integer<uint8_t>(m_armParameters.at(5))))
    {
        m_sizeUnknownToDriver = true;
        SetStatus(m_mode, kSectionsChanged);
    }
}

/// A text that is unsound, or flash data without a program to write it, is acknowledged but never processed.
void QuellarDevice::TakeHexText(bool isProgram, std::string text)
{
    bool processed = false;
    if (isProgram)
        processed = m_hasProgram = QuellarFlash{m_flash}.WriteHexText(text);
    else
        processed = m_flashWritten = m_hasProgram && m_flash.WriteHexText(text);
    m_hexTexts.push_back(std::move(text));
    Answer(LoaderAnswer(), [this, processed] {
        if (processed)
            ReportProcessed(m_requestCount);
    });
}

/// Again and again until the next request, since the driver throws the first record away.
void QuellarDevice::ReportProcessed(size_t requestCount)
{
    if (requestCount != m_requestCount)
        return;
    ReportIfAwaited({m_mode, kDownloadProcessed, 0, kHasSerial});
    After(30ms, [this, requestCount] { ReportProcessed(requestCount); });
}

void QuellarDevice::SetStatus(uint8_t mode, uint8_t state)
{
    m_mode = mode;
    Report({mode, state, 0, kHasSerial});
}

} // namespace omvi::usbsim
