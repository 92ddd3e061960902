#pragma once

#include "Platform/Bytes.h"
#include "Platform/Handle.h"

#include <chrono>
#include <optional>
#include <string>

namespace omvi
{

/// A wait of this length has no limit.
inline constexpr std::chrono::milliseconds kNoTimeLimit{INFINITE};

/// When to give a transfer up.
struct TransferLimit
{
    std::chrono::milliseconds time;
    /// An event that ends it early, or null.
    HANDLE cancel = nullptr;
};

enum class TransferResult
{
    /// All the bytes asked for were moved.
    Done,
    Failed,
    Cancelled,
    TimedOut,
};

/// One overlapped handle of the sensors' kernel driver. No transfer is left running when a call returns.
class UsbPipe
{
public:
    /// Does nothing when already open.
    bool Open(const std::string& name);

    TransferResult Read(std::span<std::byte> data, const TransferLimit& limit) const;
    TransferResult Write(ByteView data, const TransferLimit& limit) const;
    TransferResult Control(DWORD code, ByteView input, std::span<std::byte> output, const TransferLimit& limit) const;

private:
    template <class Start>
    TransferResult Transfer(size_t size, const TransferLimit& limit, Start start) const;

    Handle m_handle;
};

} // namespace omvi
