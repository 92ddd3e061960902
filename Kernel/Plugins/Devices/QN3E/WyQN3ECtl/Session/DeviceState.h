#pragma once

#include <array>
#include <cstdint>

namespace omvi::ctl
{

// The device states on which a take depends.
inline constexpr uint16_t kDeviceReady = 0;
inline constexpr uint16_t kDeviceReadyForRecording = 1;
inline constexpr uint16_t kDeviceRescue = 3;
inline constexpr uint16_t kDeviceRemoteService = 4;

inline const char* DeviceStateText(uint16_t state)
{
    constexpr std::array kTexts{
        "Ready",                 // 0
        "Ready for recording",   // 1
        "Recording in progress", // 2
        "Rescue",                // 3
        "Remote Service",        // 4
        "Rescue in progress",    // 5
        "Warmstart in progress", // 6
        "BOF service",           // 7
        "",                      // 8
        "Last",                  // 9
    };
    return state < kTexts.size() ? kTexts[state] : "";
}

} // namespace omvi::ctl
