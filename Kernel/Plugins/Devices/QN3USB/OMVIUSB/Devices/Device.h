#pragma once

#include "Drivers.h"
#include "SensorImage.h"

namespace omvi::usb
{

/// One sensor as the take loop sees it. Its state is asked afresh for every question. A failure throws
/// `CBaseException`, or `ComError` when the driver does not answer.
class CQN3USBDevice
{
public:
    CQN3USBDevice(const CQN3USBDevice&) = delete;
    virtual ~CQN3USBDevice();

    /// Sets the sensor up, provides its calibration file and arms it. False when that is worth another try.
    virtual bool Init() = 0;

    /// Disarms an initialised sensor and forgets which one it was: another may be on the same cable next.
    void UnInit();

    /// Makes sure that no image is corrected with the file of a sensor that has left the cable since `Init`. The take
    /// loop sees no gap between the two when they are swapped while a message box is open.
    void FollowSwap();

    /// Disarms the sensor for good, whatever its state. The destructor does so too, but cannot report a failure.
    void Disconnect();

    bool IsInitialized() const { return m_initialized; }
    bool IsImageAvailable() const { return !m_imageAbandoned && GetImageStatus() == OMBRIK_IMAGE_AVAILABLE; }
    bool IsTriggering() const { return GetImageStatus() == OMBRIK_TRIGGERING; }
    virtual bool IsSensorConnected() const { return m_sensor.IsSensorConnected(); }
    bool Wraps(const Dispatch& sensor) const;

    /// For the log.
    virtual std::string GetStateDescription() const;
    /// A line for the user; empty unless the sensor is armed.
    virtual std::string GetStateText();

    SensorImage ReadImage() const { return ReadSensorImage(m_sensor); }
    /// From now on the sensor counts as having no image.
    void AbandonImage() { m_imageAbandoned = true; }

    std::string GetSerial();
    /// Empty when the sensor has none.
    std::string GetCalibrationFile();
    /// The sensor's settings and information, which tell the preprocessing what the driver has done already.
    const std::string& GetExtension() const { return m_extension; }

protected:
    /// For a device without a sensor.
    CQN3USBDevice();
    explicit CQN3USBDevice(const Dispatch& sensor);

    virtual long GetImageStatus() const { return m_sensor.GetImageStatus(); }
    virtual void SetSerial(const std::string& text) { m_serial = text; }
    virtual std::string FindCalibrationFile();
    /// Whether the cable holds another sensor than the one that was identified.
    virtual bool IsSwapped() { return false; }

    const OmbrikSensorDriver& Sensor() const { return m_sensor; }
    void SetCalibrationFile(std::string path) { m_calibrationFile = std::move(path); }

    // The steps of `Init` that both generations share.

    /// Learns the serial number anew, and throws without one.
    void Identify();
    /// Gives the document, and logs it under the title.
    std::string ReadSensorInfo(const char* logTitle) const;
    void SetInitialized(std::string extension);
    static std::string MakeExtension(const std::string& settings, const std::string& sensorInfo);

private:
    static constexpr char kNoSerial[] = "no serial";

    bool HasSerial() const;
    void ForgetIdentity();
    void ForgetSensor();

    OmbrikSensorDriver m_sensor;
    std::string m_serial = kNoSerial;
    std::string m_calibrationFile;
    std::string m_extension;
    bool m_initialized = false;
    bool m_imageAbandoned = false;
    bool m_disconnected = false;
};

} // namespace omvi::usb
