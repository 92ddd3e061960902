#include "Simulators/UsbSensors/SensorWithLoader.h"

namespace omvi::usbsim
{
namespace
{

enum LoaderRequest : uint32_t
{
    kPoll = 0x42,
    kAnnounce = 0x50,
    kQueryFlash = 0x53,
    kErase = 0x57,
};

/// Of the two values that are announced, the one that matters here.
constexpr uint32_t kImageLength = 1;

} // namespace

Bytes SensorWithLoader::Firmware() const
{
    const auto lock = Lock();
    return m_firmware;
}

void SensorWithLoader::SetFlashCodes(uint8_t type, uint8_t capacity)
{
    const auto lock = Lock();
    m_flashType = type;
    m_flashCapacity = capacity;
}

void SensorWithLoader::FailVerification()
{
    const auto lock = Lock();
    m_verifies = false;
}

bool SensorWithLoader::OnLoaderRequest(const Request& request)
{
    Bytes answer = LoaderAnswer();
    switch (request.request)
    {
    case kPoll:
        break;
    case kAnnounce:
        if (request.value == kImageLength)
            m_imageLength = request.length;
        break;
    case kQueryFlash:
        answer[11] = std::byte{m_flashType};
        answer[12] = std::byte{m_flashCapacity};
        break;
    case kErase:
        EraseAndReceive();
        break;
    default:
        return false;
    }
    Answer(std::move(answer));
    return true;
}

void SensorWithLoader::EraseAndReceive()
{
    m_firmware.clear();
    Expect(m_imageLength, [this](Bytes image) {
        m_firmware = std::move(image);
        Bytes answer = LoaderAnswer();
        answer[2] = m_verifies ? std::byte{0} : std::byte{6};
        Answer(std::move(answer));
    });
}

} // namespace omvi::usbsim
