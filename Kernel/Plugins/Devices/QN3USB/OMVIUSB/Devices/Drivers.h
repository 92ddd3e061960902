#pragma once

#include "Platform/Dispatch.h"

// The sensor drivers, as this library calls them: late-bound, so that it needs none of them to be built or loaded.

namespace omvi::usb
{

enum OMBRIK_MANAGER_EVENT_TYPE
{
    OMBRIK_MANAGER_EVENT_SENSOR_ADDED = 0,
    OMBRIK_MANAGER_EVENT_SENSOR_REMOVED = 1,
};

/// The values of `ImageStatus` that a take depends on.
enum OMBRIK_IMAGE_STATUS
{
    OMBRIK_IMAGE_AVAILABLE = 5,
    OMBRIK_TRIGGERING = 7,
};

/// The keys of a sensor's documents.
enum SOURCE : short
{
    SENSOR_INFO = 0,
    ACQUISITION_INFO = 2,
};

class OmbrikManagerDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    static constexpr char kProgId[] = "OmbrikUSB.OmbrikManager";
    static constexpr IID kEvents{0xC4E05D22, 0xC416, 0x4F87, {0xA5, 0xE7, 0x09, 0xC6, 0x54, 0x61, 0x3F, 0xAE}};

    long GetTotalDevices() const { return Get<long>(1002); }
    /// Counted from 1.
    Dispatch GetDevice(long position) const { return Call<Dispatch>(1003, position); }
    SCODE EnableDevice(const char* deviceType) const { return Call<SCODE>(1004, deviceType, 1L); }
    bool IsDeviceEnabled(const char* deviceType) const { return Call<long>(1005, deviceType) != 0; }
};

class OmbrikFirmwareDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    long GetVersion() const { return Get<long>(1001); }
};

/// A sensor of either generation.
class OmbrikSensorDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    static constexpr IID kInterface{0xE40814F1, 0x8031, 0x45C8, {0xA9, 0x5F, 0xCA, 0xC9, 0x76, 0xCE, 0xA9, 0xDF}};

    /// `ReadImage` raises this when it was to correct the image itself and has no file. The image is there all the
    /// same.
    static constexpr HRESULT kCalibrationNotApplied = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x203);

    long GetImageStatus() const { return Get<long>(101); }
    /// Gives the set of what the driver has done to the image; 0 is a failure.
    long ReadImage(_variant_t& image) const { return Call<long>(102, ByRef{image}); }
    std::string ReadXMLData(SOURCE key) const { return Call<std::string>(103, key); }
    void WriteXMLData(SOURCE key, const std::string& document) const { Call(104, key, document); }
    /// Arms the sensor.
    bool Initialize() const { return Call<long>(105) != 0; }
    void Uninitialize() const { Call(106); }
    bool IsSensorConnected() const { return Call<bool>(107); }
    OmbrikFirmwareDriver GetOmbrikFirmware() const { return Call<OmbrikFirmwareDriver>(109); }
    std::string GetSerialNumber() const { return Get<std::string>(110); }
};

/// The calibration in a second-generation sensor's flash memory.
class QuellarCalibDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    static constexpr IID kInterface{0x8612691B, 0xE88F, 0x4DE1, {0x93, 0xB6, 0xC3, 0x3A, 0x1D, 0x34, 0xA3, 0x65}};

    // The driver makes the arrays.
    void ReadCalibHeader(_variant_t& header, long& size) const { Call(1, ByRef{header}, ByRef{size}); }
    void ReadCalib(_variant_t& image, long& size) const { Call(2, ByRef{image}, ByRef{size}); }
};

class CalibConverterDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    static constexpr char kProgId[] = "QuellarCal.CalibFlashConverter";

    /// 0 when the sensor file has been written.
    long FlashToKGF(const _variant_t& image, const std::string& path, short binning) const
    {
        return Call<long>(2004, image, path, binning);
    }
};

/// A new object of the driver's class; none when that is not installed.
template <class Driver>
Driver TryCreateDriver()
try
{
    return Driver{Dispatch::Create(Driver::kProgId).Object()};
}
catch (const ComError&)
{
    return {};
}

/// One of an object's dual interfaces; none when it has no such interface.
template <class Driver>
Driver QueryDriver(const Dispatch& object)
{
    ComPtr<IDispatch> dual;
    object.Object()->QueryInterface(Driver::kInterface, reinterpret_cast<void**>(dual.GetAddressOf()));
    return Driver{dual.Get()};
}

} // namespace omvi::usb
