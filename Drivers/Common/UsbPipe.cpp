#include "Drivers/Common/UsbPipe.h"

namespace omvi
{
namespace
{

DWORD SizeOf(ByteView bytes)
{
    return static_cast<DWORD>(bytes.size());
}

} // namespace

bool UsbPipe::Open(const std::string& name)
{
    if (!m_handle)
        m_handle.Reset(
            NullIfInvalid(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr)));
    return static_cast<bool>(m_handle);
}

template <class Start>
TransferResult UsbPipe::Transfer(size_t size, const TransferLimit& limit, Start start) const
{
    const Handle ended{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    OVERLAPPED overlapped{};
    overlapped.hEvent = ended.Get();
    if (!ended || (!start(&overlapped) && GetLastError() != ERROR_IO_PENDING))
        return TransferResult::Failed;

    const HANDLE events[] = {ended.Get(), limit.cancel};
    const DWORD woken =
        WaitForMultipleObjects(limit.cancel ? 2 : 1, events, FALSE, static_cast<DWORD>(limit.time.count()));
    if (woken != WAIT_OBJECT_0)
        CancelIoEx(m_handle.Get(), &overlapped);

    // The kernel driver owns the buffer until the transfer has ended, and data that beat the cancellation still counts.
    DWORD moved = 0;
    if (GetOverlappedResult(m_handle.Get(), &overlapped, &moved, TRUE))
        return moved == size ? TransferResult::Done : TransferResult::Failed;
    if (woken == WAIT_TIMEOUT)
        return TransferResult::TimedOut;
    return woken == WAIT_OBJECT_0 + 1 ? TransferResult::Cancelled : TransferResult::Failed;
}

TransferResult UsbPipe::Read(std::span<std::byte> data, const TransferLimit& limit) const
{
    return Transfer(data.size(), limit, [&](OVERLAPPED* overlapped) {
        return ReadFile(m_handle.Get(), data.data(), SizeOf(data), nullptr, overlapped);
    });
}

TransferResult UsbPipe::Write(ByteView data, const TransferLimit& limit) const
{
    return Transfer(data.size(), limit, [&](OVERLAPPED* overlapped) {
        return WriteFile(m_handle.Get(), data.data(), SizeOf(data), nullptr, overlapped);
    });
}

TransferResult UsbPipe::Control(DWORD code, ByteView input, std::span<std::byte> output,
                                const TransferLimit& limit) const
{
    return Transfer(output.size(), limit, [&](OVERLAPPED* overlapped) {
        return DeviceIoControl(m_handle.Get(), code, const_cast<std::byte*>(input.data()), SizeOf(input), output.data(),
                               SizeOf(output), nullptr, overlapped);
    });
}

} // namespace omvi
