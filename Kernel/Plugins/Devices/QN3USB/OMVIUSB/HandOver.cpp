#include "HandOver.h"

#include "BaseException.h"
#include "Devices/SerialNumber.h"

#include "Common/Host/Vantiro.h"
#include "Common/Plugin/AutoPostSettings.h"
#include "Common/Plugin/Preprocessing.h"
#include "Common/Plugin/TakeType.h"
#include "Common/Plugin/VersionText.h"
#include "Platform/File.h"
#include "Platform/LocalTime.h"
#include "Platform/Module.h"

#include "QmUtil.h"
#include "WyImaging.h"

namespace omvi::usb
{
namespace
{

/// By the first two digits of the serial number. With 0 the preprocessing goes by the image's width.
int SensorTypeOf(const std::string& serial)
{
    static constexpr std::pair<int, int> kTypeByPrefix[] = {{2, 1}, {3, 2}, {4, 4}, {5, 5}};
    for (const auto& [prefix, type] : kTypeByPrefix)
        if (prefix == LeadingInt(serial.substr(0, 2)))
            return type;
    return 0;
}

void ThrowUnlessDone(PreprocessingOutcome outcome, const PreprocessingJob& job)
{
    switch (outcome)
    {
    case PreprocessingOutcome::Done:
        return;
    case PreprocessingOutcome::InitializeFailed:
        Fail(IDS_TRANSFER_FAILED, "Failed to initialize WyQN3PrePro.dll.");
    case PreprocessingOutcome::SensorDataRefused:
        LogError("Failed to set sensor data:\nSensorType=%d,\nHardBinning=%d,\nSerial=%s,\nSensorFirmWare=,\n"
                 "CalibrationFile=%s.",
                 job.sensorType, job.hardwareBinning, job.serialNumber.c_str(), job.sensorFile.c_str());
        throw CBaseException{IDS_TRANSFER_FAILED, "Failed to set sensor data for WyQN3PrePro."};
    case PreprocessingOutcome::OptionsRefused:
        LogError("Failed to set WyQN3PrePro options. BitDepth: %d", job.bitDepth);
        throw CBaseException{IDS_TRANSFER_FAILED,
                             Format("Failed to set WyQN3PrePro options. Desired bitdepth: %d", job.bitDepth)};
    case PreprocessingOutcome::PreProFailed:
        Fail(IDS_TRANSFER_FAILED,
             Format("Failed to call WyQN3PrePro with image(%d, %d) bitdepth %d", job.width, job.height, job.bitDepth));
    }
}

/// The time of day, with the hour padded by `hourPadding`.
std::string GetTimeText(char hourPadding)
{
    const SYSTEMTIME now = LocalNow();
    return std::string(now.wHour < 10 ? 1 : 0, hourPadding) +
           Format("%d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
}

std::string GetProgramVersionShort()
{
    const std::optional<VersionInfo> info = VersionInfo::Read(ModulePath(nullptr));
    return info ? ShortVersionText(info->ProductVersion(), info->ProductVersion()[2] != 0) : "";
}

/// The name of an image in the constancy test: an acceptance test is numbered by its region, the others are dated.
std::string PageName(Verb verb, const std::string& regio, const tagTAKE& take)
{
    if (verb == Verb::Acceptance)
        return Text(IDS_ACCEPTANCE_TEST) + (regio.size() >= 2 ? std::string{' ', regio[1]} : "");
    char date[MAX_PATH]{};
    DateToStrShort(take.Year, take.Month, take.Day, date, nullptr);
    return Text(verb == Verb::Constancy ? IDS_CONSTANCY_TEST : IDS_SERVICE_TAKE) + ' ' + date;
}

/// One in the component folder takes the place of the one that is installed with the programs.
std::string FindDemoImage(const std::string& componentFolder)
{
    constexpr char kName[] = "QN3Demo.tif";
    for (const std::string& folder : {componentFolder, ProgramFolder()})
        if (FileExists(folder + kName))
            return folder + kName;
    Fail(IDS_TAKE_FAILED, Format("Couldn't take demoimage. File %s was not found.", (componentFolder + kName).c_str()));
}

void LogAutoPostXml(LogLevel level, const char* text)
{
    switch (level)
    {
    case LogLevel::Information:
        LogInfo("%s", text);
        break;
    case LogLevel::Warning:
        LogWarning("%s", text);
        break;
    case LogLevel::Error:
        LogError("%s", text);
        break;
    }
}

/// Inside a catch block.
[[noreturn]] void RethrowAsTransferFailure()
try
{
    throw;
}
catch (const CBaseException&)
{
    throw;
}
catch (const ComError& error)
{
    LogError("Error in display image operation: %s, Error Code = 0x%lX.", error.what(), error.Code());
    throw CBaseException{IDS_TRANSFER_FAILED, Format("Exception occurred: %s", error.what())};
}
catch (...)
{
    throw CBaseException{IDS_TRANSFER_FAILED, "Critical error occurred."};
}

} // namespace

void ImageHandOver::TransferImage(CQN3USBDevice& device, SensorImage& raw)
try
{
    OwnedTake take;
    Preprocess(device, raw, take);
    CWyImage image;
    if (FAILED(image.ConvertFromTake(&take)))
        throw CBaseException{IDS_TRANSFER_FAILED, "Failed to transfer img"};
    WarnOfQuality(image);
    Label(image);
    Deliver(image, take);
}
catch (...)
{
    RethrowAsTransferFailure();
}

void ImageHandOver::TransferDemoImage()
{
    CWyImage image;
    if (FAILED(CWyFileTIFF::Load(FindDemoImage(m_settings.componentFolder), image)))
        throw CBaseException{IDS_TRANSFER_FAILED, "Failed to transfer img to vantiro"};
    Label(image);

    if (IsForExam(m_request.verb))
    {
        if (image.WarnLowDose() || image.WarnHighDose())
            Warn(image.WarnLowDose() ? IDS_LOW_DOSE : IDS_HIGH_DOSE);
        if (!PutIntoExam(image))
            throw CBaseException{IDS_TAKE_FAILED, "Couldn't create demoimage."};
    }
    else if (m_request.verb == Verb::Acceptance || m_request.verb == Verb::Constancy)
        Fail(IDS_TRANSFER_FAILED, "Demomode not available in QmConst.");
    else if (m_request.verb == Verb::Oem && !WriteOemFile(image))
        throw CBaseException{IDS_TRANSFER_FAILED, "Failed to transfer img to OEM."};
}

bool ImageHandOver::NotifyImages()
try
{
    if (m_imagesNotified || !m_lastWindow)
        return m_imagesNotified;
    const CVantiroAppDriver host = FindRunningVantiro();
    if (!host)
    {
        LogError("Couldn't acquire vantiro application.");
        throw CBaseException{IDS_TRANSFER_FAILED, "Couldn't acquire VANTIRO application."};
    }
    host.NotifyImages(CVantiroAppDriver::kImagesCreated, 0, 1, m_lastWindow);
    m_imagesNotified = true;
    return true;
}
catch (...)
{
    RethrowAsTransferFailure();
}

void ImageHandOver::Preprocess(CQN3USBDevice& device, SensorImage& raw, OwnedTake& take) const
{
    const std::string serial = device.GetSerial();
    if (serial.size() != kSerialLength)
        Fail(IDS_TRANSFER_FAILED,
             Format("Failed to set sensor data for WyQN3PrePro: Sensor serial (%s) has invalid length.",
                    serial.c_str()));

    const PreprocessingJob job{.settingsFile = m_settings.Ini().Path(),
                               .region = m_request.regio,
                               .description = device.GetExtension(),
                               .sensorType = SensorTypeOf(serial),
                               .hardwareBinning = m_settings.hwBinning,
                               .serialNumber = serial,
                               .sensorFile = device.GetCalibrationFile(),
                               .bitDepth = m_settings.destImageSize16Bit ? 16 : 8,
                               .softwareBinning = m_settings.swBinning,
                               .orientation = m_request.orientation,
                               .pixels = raw.pixels.data(),
                               .width = raw.width,
                               .height = raw.height,
                               .regionOfInterest = {}};
    ThrowUnlessDone(omvi::Preprocess(job, take), job);
}

void ImageHandOver::WarnOfQuality(const CWyImage& image) const
{
    if (image.WarnLowDose())
        Warn(IDS_LOW_DOSE);
    if (image.WarnHighDose())
        Warn(IDS_HIGH_DOSE);
    if (!WasCalibrationApplied(image.GetAutoCorrCtlFlag()))
    {
        Warn(IDS_NO_CALIBRATION);
        LogWarning("No valid calibration data is available for this sensor. This may lead to a loss of image quality.");
    }
}

void ImageHandOver::Warn(UINT textId) const
{
    m_warn({.textId = textId, .endsTake = false});
}

void ImageHandOver::Label(CWyImage& image) const
{
    image.SetType(kIntraoralKind);
    image.SetRegio(m_request.regio);
    image.SetSW(m_settings.productName, GetProgramVersionShort());
    image.SetHW(m_settings.productDisplayName);
    image.SetTitle(GetTimeText('0'));
    image.SetPostProc(MakeAutoPostXml(m_settings.componentFolder, LogAutoPostXml));
}

void ImageHandOver::Deliver(CWyImage& image, const tagTAKE& take)
{
    if (IsForExam(m_request.verb))
    {
        if (PutIntoExam(image))
            return;
        LogError("Failed to transfer image to VANTIRO: CreateImage returned with error.");
        throw CBaseException{IDS_TRANSFER_FAILED, "Failed to transfer image to VANTIRO."};
    }
    if (IsForConstancyWindow(m_request.verb))
    {
        if (FAILED(CWyImageQmConst::TransferToQmConst(image, PageName(m_request.verb, image.GetRegio(), take), "")))
            throw CBaseException{IDS_TRANSFER_FAILED, "Failed to transfer image to qmconst"};
    }
    else if (!WriteOemFile(image))
        throw CBaseException{IDS_TRANSFER_FAILED, "Failed to transfer image to OEM partner."};
}

bool ImageHandOver::PutIntoExam(const CWyImage& image)
{
    ComPtr<IDispatch> window;
    if (FAILED(
            CWyImagePM::CreateImage(image, m_request.verb == Verb::Template, nullptr, window.GetAddressOf(), nullptr)))
        return false;
    m_lastWindow = Dispatch{window.Get()};
    return true;
}

bool ImageHandOver::WriteOemFile(CWyImage& image) const
{
    return SUCCEEDED(CWyImageOEM::TransferImageToFile(image, GetTimeText(' '), m_settings.oemPath));
}

} // namespace omvi::usb
