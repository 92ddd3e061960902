#pragma once

#include "Platform/Bytes.h"

#include <array>
#include <cstdint>

namespace omvi
{

/// A request to a sensor: one write to the bulk-out pipe.
struct USB_COMMAND
{
    uint32_t request;
    uint32_t value;
    /// The size of the data or answer that follows, or a parameter of the request.
    uint32_t length;
};

/// What a sensor reports on its interrupt pipe.
struct USB_STATUS
{
    static constexpr size_t kSize = 16;

    /// 0 is idle; the other values differ between the generations.
    uint8_t mode = 0;
    uint8_t state = 0;
    uint8_t error = 0;
    /// 0 when not delivered.
    uint32_t serial = 0;
};

inline constexpr uint8_t kModeIdle = 0;
inline constexpr uint8_t kStateImageReady = 3;

Bytes EncodeCommand(const USB_COMMAND& command);
USB_STATUS ParseStatus(std::span<const std::byte, USB_STATUS::kSize> record);

} // namespace omvi
