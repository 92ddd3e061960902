#include "Simulators/UsbSensors/BusPort.h"

#include "Platform/ByteWriter.h"
#include "Platform/Text.h"
#include "Platform/Win32Error.h"

#include <cstring>
#include <utility>

namespace omvi::usbsim
{
namespace
{

[[noreturn]] void ThrowRefused(uint32_t code)
{
    ThrowLastError("The USB sensor bus refuses control code", Format("%#x", code));
}

Handle MakeEvent(bool manualReset)
{
    return Handle{CreateEventA(nullptr, manualReset, FALSE, nullptr)};
}

/// Throws at once: making the events would clear the reason.
Handle OpenBus()
{
    Handle bus{NullIfInvalid(CreateFileA(R"(\\.\UsbSensorBus)", GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_OVERLAPPED, nullptr))};
    if (!bus)
        ThrowLastError("Cannot open the USB sensor bus");
    return bus;
}

} // namespace

BusPort::BusPort(const usbbus::Address& address)
    : m_address{address}, m_driver{OpenBus()}, m_woken{MakeEvent(false)}, m_fetched{MakeEvent(true)}
{
    m_fetch.hEvent = m_fetched.Get();
    Require(usbbus::kClaim, std::as_bytes(std::span{&address, 1}));
}

BusPort::~BusPort()
{
    if (!m_fetching)
        return;
    DWORD size = 0;
    CancelIoEx(m_driver.Get(), &m_fetch);
    GetOverlappedResult(m_driver.Get(), &m_fetch, &size, TRUE);
}

std::string BusPort::DevicePath() const
{
    if (m_address.product == usbbus::Product::Ombrik)
        return Format(R"(\\?\usb#vid_0e94&pid_000b#%04u#{03515642-4802-467d-8a6b-f03100330f31})", m_address.port);
    return Format(R"(\\?\usb#vid_0e94&pid_000c#%04u#{016303a8-c461-4ecb-bf8e-24703ec0d06f})", m_address.port);
}

std::optional<BusPort::Fetched> BusPort::Fetch(DWORD timeout)
{
    if (!std::exchange(m_fetching, true) &&
        !DeviceIoControl(m_driver.Get(), usbbus::kFetch, nullptr, 0, m_fetchBuffer.data(),
                         static_cast<DWORD>(m_fetchBuffer.size()), nullptr, &m_fetch) &&
        GetLastError() != ERROR_IO_PENDING)
        ThrowRefused(usbbus::kFetch);

    const HANDLE events[] = {m_fetched.Get(), m_woken.Get()};
    if (WaitForMultipleObjects(2, events, FALSE, timeout) != WAIT_OBJECT_0)
        return std::nullopt;
    m_fetching = false;

    // The system cancels a fetch when the thread that started it ends.
    DWORD size = 0;
    if (!GetOverlappedResult(m_driver.Get(), &m_fetch, &size, FALSE))
        return std::nullopt;
    Fetched fetched{{}, ByteView{m_fetchBuffer}.first(size).subspan(sizeof(usbbus::Transfer))};
    std::memcpy(&fetched.transfer, m_fetchBuffer.data(), sizeof fetched.transfer);
    return fetched;
}

void BusPort::Wake()
{
    SetEvent(m_woken.Get());
}

bool BusPort::Steer(uint32_t code, ByteView input)
{
    const Handle done = MakeEvent(true);
    OVERLAPPED overlapped{};
    overlapped.hEvent = done.Get();
    DWORD size = 0;
    return DeviceIoControl(m_driver.Get(), code, const_cast<std::byte*>(input.data()), static_cast<DWORD>(input.size()),
                           nullptr, 0, &size, &overlapped) ||
           (GetLastError() == ERROR_IO_PENDING && GetOverlappedResult(m_driver.Get(), &overlapped, &size, TRUE));
}

void BusPort::Require(uint32_t code, ByteView input)
{
    if (!Steer(code, input))
        ThrowRefused(code);
}

bool BusPort::End(const usbbus::Completion& completion, ByteView output)
{
    ByteWriter message;
    message.WriteBytes(std::as_bytes(std::span{&completion, 1}));
    message.WriteBytes(output);
    return Steer(usbbus::kComplete, message.View());
}

} // namespace omvi::usbsim
