#include "Take/CalibData.h"

#include "Base/ControlLog.h"
#include "Base/Files.h"
#include "Base/Settings.h"
#include "Platform/ByteReader.h"
#include "Platform/Com.h"
#include "Take/CalibRows.h"

namespace omvi::ctl
{
namespace
{

/// Many times a sensor's flash memory.
constexpr uint64_t kMaxCalibWords = 64 << 20;

bool IsBinning(uint16_t binning)
{
    return binning == 1 || binning == 2;
}

/// [TEST] sensordata names a file that takes the place of what was received. True when it is set.
bool LoadTestSensorData(std::vector<uint16_t>& words)
{
    const std::string path = ReadSetting("TEST", "sensordata");
    if (path.empty())
        return false;
    if (const std::optional<Bytes> content = TryReadFile(path))
        words = ByteReader{*content}.ReadArray<uint16_t>(content->size() / sizeof(uint16_t));
    return true;
}

void MakeWritableFolder(const std::string& folder)
{
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesA(folder.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    MakeFolder(folder);
}

} // namespace

void CIOCalibData::Report(uint16_t deviceId, const CalibId& sensor)
{
    if (m_sensor && (m_sensor->sensorType != sensor.sensorType || m_sensor->serialNo != sensor.serialNo))
    {
        m_installed = false;
        m_convertedNames = {};
        m_installedPaths = {};
    }
    m_sensor = sensor;
    m_deviceId = deviceId;
    m_reported = true;
}

void CIOCalibData::SetInstalledFile(const std::string& path, uint16_t binning)
{
    if (IsBinning(binning))
        m_installedPaths[binning - 1] = path;
}

CalibFiles CIOCalibData::Files(uint16_t binning) const
{
    return {{m_convertedNames.begin(), m_convertedNames.end()},
            IsBinning(binning) ? m_installedPaths[binning - 1] : ""};
}

bool CIOCalibData::AddCalibData(const CQmNetData& block, const std::string& folder, const HostPaths& paths)
{
    try
    {
        const auto number = Read<uint16_t>(block, "CurrentBlockNumber");
        if (number == 1)
        {
            m_convertedNames = {};
            m_installedPaths = {};
            m_download.reset();
            m_download = BeginDownload(block);
        }
        if (!m_download)
            return false;
        Append(*m_download, number, Read<std::span<const uint16_t>>(block, "Data"));
        if (number < m_download->totalBlocks)
            return true;
    }
    catch (const std::exception& exception)
    {
        WriteControlLog(Level::Exception, "CIOCalibData::AddCalibData: %s", exception.what());
        m_download.reset();
        return false;
    }
    return Finish(*std::exchange(m_download, std::nullopt), folder, paths);
}

CIOCalibData::Download CIOCalibData::BeginDownload(const CQmNetData& firstBlock)
{
    const auto word = [&](const char* name) { return Read<uint16_t>(firstBlock, name); };

    Require(firstBlock, {"CalibDataVersion", "CalibDataRevision", "Compression", "CRC"});
    Download download;
    download.sensor.Read(firstBlock);
    download.totalBlocks = word("NoOfTotalBlocks");
    Read(firstBlock, "NoOfDataWords", download.dataWords);
    const uint16_t signatureWords = word("NoOfSignatureWords");

    const CalibId& sensor = download.sensor;
    if (sensor.binning != sensor.SensorBinning())
        WriteControlLog(Level::Error, "CIOCalibData::AddCalibData: invalid binning %d", sensor.binning);
    WriteControlLog(Level::Information,
                    "CIOCalibData::AddCalibData Serial: %u, Cols: %d, Rows: %d, Blocks: %d, TotalDataWords: %u, "
                    "SignatureWords: %d; PixelSize: %d, Binning: %d",
                    sensor.serialNo, word("NoOfColumns"), word("NoOfRows"), download.totalBlocks, download.dataWords,
                    signatureWords, word("PixelSize"), sensor.SensorBinning());

    const uint64_t size = uint64_t{download.dataWords} + signatureWords;
    if (size > kMaxCalibWords)
        throw std::length_error{"the announced size is impossible"};
    download.words.resize(static_cast<size_t>(size));
    return download;
}

void CIOCalibData::Append(Download& download, uint16_t blockNumber, std::span<const uint16_t> words)
{
    const std::span room = std::span{download.words}.subspan(download.received);
    const std::span kept = words.first(std::min(words.size(), room.size()));
    std::ranges::copy(kept, room.begin());
    download.received += kept.size();

    if (kept.size() < words.size())
        WriteControlLog(Level::Warning, "CIOCalibData::AddCalibData: dropped %zu excess words",
                        words.size() - kept.size());
    WriteControlLog(Level::Information, "CIOCalibData::AddCalibData add data block #%d (%zu words).", blockNumber,
                    words.size());
}

void CIOCalibData::Unpack(Download& download)
{
    if (LoadTestSensorData(download.words))
        return;
    WriteControlLog(Level::Detail, "Calibdata: m_uwRows=%zu ; uwRowLength=%zu", download.dataWords / kCalibRowLength,
                    kCalibRowData);
    if (const auto problem = RepackCalibRows(std::span{download.words}.first(download.dataWords)))
        WriteControlLog(Level::Error, "%s", problem->c_str());
}

bool CIOCalibData::Finish(Download download, const std::string& folder, const HostPaths& paths)
{
    const std::string corFile = PathIn(folder, download.sensor.CorFileName());
    WriteControlLog(Level::Information, "CIOCalibData::AddCalibData  save file:%s", corFile.c_str());
    MakeWritableFolder(folder);
    Unpack(download);
    if (!TryWriteFile(corFile, {AsBytes(download.words)}))
    {
        WriteControlLog(Level::Error, "Could not write .cor file");
        return false;
    }
    WriteControlLog(Level::Information, "CIOCalibData::AddCalibData: .cor file saved successfully.");

    const ComApartment apartment;
    m_convertedNames = ConvertToSensorFiles(AsBytes(download.words), download.sensor, folder);
    m_installedPaths = InstallSensorFiles(m_convertedNames, download.sensor, folder, paths);
    m_installed = true;
    return true;
}

} // namespace omvi::ctl
