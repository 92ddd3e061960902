#pragma once

#include "Drivers/Common/UsbRecords.h"

namespace omvi::quellar
{

/// A request and its value. The third field of the command is a length, or a parameter where no data follows.
struct Request
{
    uint32_t request;
    uint32_t value;

    constexpr USB_COMMAND operator()(size_t length = 0) const
    {
        return {request, value, static_cast<uint32_t>(length)};
    }
};

/// A mode of the sensor, which request 1 enters and request 7 leaves.
struct Mode
{
    uint32_t value;

    constexpr USB_COMMAND Enter(size_t length = 0) const { return Request{1, value}(length); }
    constexpr USB_COMMAND Leave() const { return Request{7, value}(); }
};

inline constexpr Mode kRunMode{0};    ///< leaving it also ends a download of hex texts
inline constexpr Mode kLoaderMode{1}; ///< for the device record and for an image with header
inline constexpr Mode kRawImageMode{2};
inline constexpr Mode kFlashDataMode{3};     ///< takes a hex text, which the running program writes into the flash
inline constexpr Mode kLoaderProgramMode{4}; ///< takes a hex text and runs it
inline constexpr Mode kAcquisitionMode{6};

inline constexpr Request kEndOfInitialisation{4, 3};
inline constexpr Request kReadSections{4, 5}; ///< length 0 asks for their sizes
inline constexpr Request kSetArmParameters{4, 6};
inline constexpr Request kSetDarkSubtraction{4, 7};
inline constexpr Request kReadVersion{4, 8};
inline constexpr Request kRestart{4, 9};
inline constexpr Request kReadDeviceRecord{4, 13};
inline constexpr Request kWriteDeviceRecord{4, 14};
inline constexpr Request kReadFlashState{4, 100};
inline constexpr Request kReadCalibration{4, 101}; ///< length 0 asks for one block
inline constexpr Request kReadSerial{5, 3};
inline constexpr Request kProbe{5, 0x4000};
inline constexpr Request kStartRawImage{0x46, 1};

// Values of `USB_STATUS::state`, besides `kStateImageReady`.
inline constexpr uint8_t kStateSectionsChanged = 1;
inline constexpr uint8_t kStateCalibrationReady = 2;
inline constexpr uint8_t kStateDownloadProcessed = 7;

} // namespace omvi::quellar
