#include "Controller.h"

#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

#include "Log.h"
#include "Pipeline.h"
#include "RawFile.h"
#include "TakeFile.h"
#include "TakeHolder.h"

namespace omvi::prepro
{
namespace
{

constexpr size_t kShortestDemoPath = 4;

/// The part of the sensor area that the caller asks for; all of it when that is nothing.
Rect RegionOfInterest(Rect area, Rect wanted)
{
    const Rect common{std::max(area.left, wanted.left), std::max(area.top, wanted.top),
                      std::min(area.right, wanted.right), std::min(area.bottom, wanted.bottom)};
    return common.IsEmpty() ? area : common;
}

std::optional<RawFile> ReadRawFile(const std::string& path)
try
{
    return ParseRawFile(ReadWholeFile(path));
}
catch (const Win32Error&)
{
    return std::nullopt;
}

} // namespace

void CPreProController::Initialize(std::string iniPath)
{
    m_settings = CPreProSettings{std::move(iniPath)};
    m_record = {.hardBinning = 1, .softBinning = m_settings.SoftBinning().value_or(1)};
    m_correctionFlags = 0;
    m_demo = false;
}

void CPreProController::SetSensorData(int32_t type, int32_t hardBinning, std::string serialNumber, std::string firmware,
                                      std::string calibrationFile)
{
    m_record.sensorType = type;
    m_record.hardBinning = hardBinning == 0 ? 1 : hardBinning;
    m_record.serialNumber = std::move(serialNumber);
    m_record.sensorFirmware = std::move(firmware);
    m_record.calibrationFile = std::move(calibrationFile);
}

void CPreProController::SetPreProOptions(int32_t bitDepth, int32_t softBinning, int32_t transformFlags,
                                         std::string optionText)
{
    m_record.bitDepth = bitDepth;
    m_record.softBinning = m_settings.SoftBinning().value_or(softBinning);
    m_record.transformFlags = transformFlags;
    m_record.optionText = std::move(optionText);
}

PreProResult CPreProController::PrePro(uint16_t* pixels, int32_t width, int32_t height, Rect roi, tagTAKE& take)
{
    if (width < 1 || height < 1)
        return kPreProBadCall;
    m_record.raw = {pixels, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    m_record.roi = RegionOfInterest(SensorArea(m_record.sensorType, width, height), roi);
    if (m_record.sensorType == 0)
        m_record.sensorType = SensorTypeOfWidth(width);
    if (m_record.roi.IsEmpty() || m_record.hardBinning < 1)
        return kPreProBadCall;

    m_diagnosis = m_demo ? DiagnosisFiles{} : DiagnosisFiles{m_settings};
    return RunPipeline({m_record, m_settings, m_diagnosis, m_buffers, m_correctionFlags}, take);
}

PreProResult CPreProController::LoadDemoImage(tagTAKE& take)
{
    m_demo = true;
    const uint32_t toothCode = CTakeHolder{take}.GetToothCode();
    const std::string path = m_settings.DemoImagePath(SensorModelOf(m_record.sensorType), toothCode);
    Log("Load DEMO Image\n%s\n", path.c_str());
    if (ToUpper(path).ends_with("IMG"))
        return RawFilePrePro(path, take);
    if (path.size() < kShortestDemoPath)
        return kPreProBadCall;
    return ImportImage(take, path) ? kPreProOk : kPreProBadDemoFile;
}

PreProResult CPreProController::RawFilePrePro(const std::string& path, tagTAKE& take)
{
    std::optional<RawFile> file = ReadRawFile(path);
    if (!file)
        return kPreProBadDemoFile;
    const QN3IMAGEDATA& stored = file->record;
    SetSensorData(stored.sensorType, stored.hardBinning, stored.serialNumber, stored.sensorFirmware,
                  m_settings.DemoFolder() + FileNameOf(stored.calibrationFile));
    const CStepTimer timer{"QN3P_PrePro"};
    return PrePro(file->pixels.data(), file->width, file->height, stored.roi, take);
}

} // namespace omvi::prepro
