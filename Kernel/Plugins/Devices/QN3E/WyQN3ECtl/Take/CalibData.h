#pragma once

#include "Take/IOImage.h"
#include "Take/SensorFiles.h"

#include <atomic>

namespace omvi::ctl
{

/// The device ids of the two sensor slots.
inline constexpr uint16_t kSensor1 = 17;
inline constexpr uint16_t kSensor2 = 18;

/// One sensor slot of the device: which sensor is in it, where its sensor files are, and the download that makes them.
class CIOCalibData
{
public:
    /// The calibration table lists this slot. Whatever was known of another sensor in it is forgotten.
    void Report(uint16_t deviceId, const CalibId& sensor);
    void ClearReported() { m_reported = false; }
    uint16_t DeviceId() const { return m_deviceId; }

    /// Installed means: not to be fetched again, even if that has failed. Any thread may ask.
    bool IsInstalled() const { return m_installed; }
    void SetInstalled(bool installed) { m_installed = installed; }
    bool NeedsData() const { return m_reported && !m_installed; }

    void SetInstalledFile(const std::string& path, uint16_t binning);
    CalibFiles Files(uint16_t binning) const;

    /// Takes a block; after the last one the data is saved in `folder`, converted and installed. False when the block
    /// is unusable or the data cannot be saved.
    bool AddCalibData(const CQmNetData& block, const std::string& folder, const HostPaths& paths);

private:
    struct Download
    {
        CalibId sensor;
        uint16_t totalBlocks = 0;
        uint32_t dataWords = 0; ///< The rows; a signature follows them.
        std::vector<uint16_t> words;
        size_t received = 0;
    };

    static Download BeginDownload(const CQmNetData& firstBlock);
    static void Append(Download& download, uint16_t blockNumber, std::span<const uint16_t> words);
    static void Unpack(Download& download);
    bool Finish(Download download, const std::string& folder, const HostPaths& paths);

    uint16_t m_deviceId = 0;
    std::optional<CalibId> m_sensor;
    bool m_reported = false;
    std::atomic<bool> m_installed = false;
    std::optional<Download> m_download;
    ByBinning m_convertedNames;
    ByBinning m_installedPaths;
};

} // namespace omvi::ctl
