#pragma once

#include "Simulators/UsbSensors/QuellarFlash.h"
#include "Simulators/UsbSensors/SensorWithLoader.h"

namespace omvi::usbsim
{

/// A second-generation sensor with the phantom sensor's size, serial number, faults and calibration. It is unplugged
/// and unbinned at first, and its device record is unwritten. The driver's default settings make it bin.
class QuellarDevice final : public SensorWithLoader
{
public:
    static constexpr uint16_t kUsbFirmwareVersion = 0x0304;
    static constexpr uint8_t kFpgaVersion = 17;
    static constexpr uint32_t kRestartGuard = 0x51AD0003;

    /// `port` is 1 to 4; sensors that exist at the same time need different ones.
    explicit QuellarDevice(phantom::Sensor sensor, uint32_t port = 1);
    ~QuellarDevice() override { Unplug(); }

    /// Waits until the sensor is armed, and then offers an image of 12-bit values in the size of its binning.
    /// `ReadImage` gives this very image when it is asked for 12 bits and no correction.
    void Expose(const phantom::Frame& image);

    /// The same with the phantom's radiograph, seen through this sensor at its binning.
    void ExposePhantom();

    /// Also until the driver has learnt the size of the images.
    void WaitUntilArmed();
    bool IsArmed() const;

    /// The six bytes that the driver last armed it with.
    Bytes ArmParameters() const;

    QuellarFlash Flash() const;
    void WriteFlash(size_t address, ByteView bytes);
    void SetCalibrationImage(Bytes image);
    Bytes DeviceRecord() const;

    /// The hex texts received so far, loader programs and flash data alike.
    std::vector<std::string> HexTexts() const;

    /// The last image that came without a header.
    Bytes FpgaImage() const;

    /// Gives this in place of the true answer to the next request of a kind.
    void ReplaceAnswer(uint32_t request, uint32_t value, Bytes answer);

private:
    enum class Access
    {
        Normal,
        Loader,
        RawImage,
    };

    void PowerUp() override;
    void OnRequest(const Request& request) override;
    void Enter(uint32_t mode, uint32_t length);
    void Leave(uint32_t mode);
    void OnQuery(const Request& request);
    void OnUpgradeRequest(const Request& request);

    void SendSections(uint32_t length);
    void SendCalibration(uint32_t length);
    void TakeArmParameters(Bytes parameters);
    void TakeHexText(bool isProgram, std::string text);
    void ReportProcessed(size_t requestCount);
    void SetStatus(uint8_t mode, uint8_t state = 0);

    const phantom::Sensor m_sensor;
    QuellarFlash m_flash;
    Bytes m_calibrationImage;
    Bytes m_deviceRecord = Bytes(18, std::byte{0xFF});
    Bytes m_fpgaImage;
    std::vector<std::string> m_hexTexts;
    std::map<std::pair<uint32_t, uint32_t>, Bytes> m_replacedAnswers;

    Access m_access = Access::Normal;
    uint8_t m_mode = 0;
    Bytes m_armParameters;
    bool m_hasProgram = false;
    bool m_flashWritten = false;
    bool m_sizeUnknownToDriver = false;
    size_t m_requestCount = 0;
};

} // namespace omvi::usbsim
