#include "Take/ResultImport.h"

#include "DateTime.h"
#include "Log.h"
#include "Messages.h"
#include "Resource.h"

#include "Common/Plugin/AutoPostSettings.h"
#include "Common/Plugin/Preprocessing.h"
#include "Common/Plugin/TakeType.h"
#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

#include "QmUtil.h"

namespace omvi
{
namespace
{

constexpr DWORD kPauseAfterImageMs = 1000;
constexpr size_t kMaxPageName = 31;

/// How the constancy-test window and the data container name an image.
struct TestImageName
{
    UINT pageTextId;
    const char* fileStem;
};

TestImageName NameOf(TakeKind kind)
{
    if (kind == TakeKind::Acceptance)
        return {IDS_ACCEPTANCE_TEST, "acceptance"};
    if (kind == TakeKind::Constancy)
        return {IDS_CONSTANCY_TEST, "stability"};
    return {IDS_SERVICE_TAKE, "service"};
}

/// What tells a test's page from its siblings: the acceptance test's number, the constancy test's day, or the time.
std::string PageSuffix(const std::string& region)
{
    if (region.size() < 2)
        return {};
    if (region[0] == 'A')
        return region.substr(1, 1);
    WORD year;
    BYTE month, day, hour, minute, second;
    GetActTimeDate(&year, &month, &day, &hour, &minute, &second);
    char text[kMaxPageName + 1]{};
    if (region[0] == 'C')
        DateToStrShort(year, month, day, text, nullptr);
    else
        TimeToStr(hour, minute, second, text, nullptr);
    return text;
}

/// The log names the program's take settings, whatever the image asked the library for.
void LogPreprocessingFailure(PreprocessingOutcome outcome, const PreprocessingJob& job, const Settings& settings)
{
    if (outcome == PreprocessingOutcome::InitializeFailed)
        LogError("Failed to initialize PrePro library.");
    else if (outcome == PreprocessingOutcome::SensorDataRefused)
        LogError("Failed to set sensor data.\nsensortype=%d,\nhardbinning=%d,\nserialnumber:%s,\nSensorFirmWare:,"
                 "\ncalibration file:%s",
                 job.sensorType, settings.hardwareBinning, job.serialNumber.c_str(), job.sensorFile.c_str());
    else if (outcome == PreprocessingOutcome::OptionsRefused)
        LogError("Failed to set PrePro options: BitDepth %d, Softbinning %d, Transform %d.", settings.bitDepth,
                 settings.softwareBinning, TransformOf(job.orientation));
    else
        LogError("Failed to call PrePro with image (%d,%d), bit depth %d.", job.width, job.height, settings.bitDepth);
}

} // namespace

HRESULT ResultImport::ImportResults(const std::string& folder)
{
    m_window.SetStatusText(IDS_IMPORTING);
    bool handedOver = false;
    for (const int slot : kImageSlots)
        handedOver |= ImportSlot(folder, slot);
    if (handedOver)
        return S_OK;
    LogError("Failed to load any result file.");
    return m_window.Fail(IDS_NO_RESULT);
}

bool ResultImport::ImportSlot(const std::string& folder, int slot)
{
    const CImageDescriptionReader reader{slot, folder};
    ImageDescription description;
    if (const HRESULT read = reader.Read(description); read != S_OK)
    {
        if (FAILED(read))
        {
            LogInformation("Couldn't read result for sensor (%d).", slot);
            ShowError(m_window.Window(), IDS_NO_RESULT);
        }
        return false;
    }
    if (description.sensor.sensorFile.empty())
        LogError("Missing KGF file in sensor result element!");
    LogInformation("Installed KGF file (%s).", description.sensor.sensorFile.c_str());
    LogInformation("Reading IMG result file...");

    const std::string rawFile = reader.GetImagePath();
    CWyImage image;
    // Whatever goes wrong with one sensor's image must not cost the other's.
    HRESULT result = ComBoundary([&] { return PrepareImage(rawFile, description, image); });
    if (FAILED(result))
        LogError("Failed to prepare image from file: '%s'", rawFile.c_str());
    else if (m_kind != TakeKind::Patient)
        result = HandToConstancyTest(image, rawFile, slot);
    else
        result = m_context.request.IsForExam() ? HandToExam(image, rawFile) : HandToOemCaller(image, rawFile);
    if (FAILED(result))
    {
        ShowError(m_window.Window(), IDS_IMPORT_FAILED);
        return false;
    }

    if (m_kind == TakeKind::Patient)
        WarnOfPoorImage(image);
    Sleep(kPauseAfterImageMs);
    return true;
}

HRESULT ResultImport::PrepareImage(const std::string& rawFile, const ImageDescription& description,
                                   CWyImage& image) const
{
    const Settings& settings = m_context.settings;
    const CLastParams& request = m_context.request;
    if (!FileExists(rawFile))
    {
        LogError("Couldn't import file because it does not exist: '%s'", rawFile.c_str());
        return E_FAIL;
    }
    if (FAILED(CWyFileIMG::Load(rawFile.c_str(), image)) || image.GetBitCount() != 16)
    {
        LogError("Failed to load IMG file: '%s'", rawFile.c_str());
        return E_FAIL;
    }
    image.SetType(kIntraoralKind);
    image.SetRegio(request.region.c_str());
    image.SetSW(OwnText(IDS_SHORT_PRODUCT_NAME).c_str(), settings.shortVersion.c_str());
    image.SetHW(OwnText(IDS_CAPTION).c_str());
    image.SetPostProc(MakeAutoPostXml(settings.configurationFolder).c_str());

    const bool isSelfTest = IsWithoutRadiation(m_kind);
    const PreprocessingJob job{.settingsFile = settings.preprocessingSettingsFile,
                               .region = request.region,
                               .description = description.xml,
                               .sensorType = description.sensor.type,
                               .hardwareBinning = description.image.binning,
                               .serialNumber = description.SerialText(),
                               .sensorFile = description.sensor.sensorFile,
                               .bitDepth = isSelfTest ? 8 : settings.bitDepth,
                               .softwareBinning = isSelfTest ? 1 : settings.softwareBinning,
                               .orientation = request.orientation,
                               .pixels =
                                   description.IsDemoImage() ? nullptr : reinterpret_cast<WORD*>(image.GetPixelMap()),
                               .width = static_cast<int>(image.GetWidth()),
                               .height = static_cast<int>(image.GetHeight()),
                               .regionOfInterest = description.image.regionOfInterest};
    OwnedTake take;
    if (const PreprocessingOutcome outcome = Preprocess(job, take); outcome != PreprocessingOutcome::Done)
    {
        LogPreprocessingFailure(outcome, job, settings);
        return E_FAIL;
    }
    return image.ConvertFromTake(&take);
}

HRESULT ResultImport::HandToExam(CWyImage& image, const std::string& rawFile)
{
    m_window.Hide();
    image.SetTitle(FormatNow(kTimeOfDay).c_str());
    const bool reuseWindow = m_context.request.verb == Verb::Template;
    ComPtr<IDispatch> window, created;
    const HRESULT result = ComBoundary([&] {
        return CWyImagePM::CreateImage(image, reuseWindow, nullptr, window.GetAddressOf(), created.GetAddressOf());
    });
    // VANTIRO can also decline without an error: it then gives no image.
    if (FAILED(result) || !created)
    {
        LogError("Failed to create PM image from file: '%s'", rawFile.c_str());
        return E_FAIL;
    }
    if (!m_firstImageWindow)
        m_firstImageWindow = Dispatch{window.Get()};
    return S_OK;
}

HRESULT ResultImport::HandToOemCaller(CWyImage& image, const std::string& rawFile) const
{
    const HRESULT result =
        CWyImageOEM::TransferImageToFile(image, OwnText(IDS_OEM_PAGE_NAME), m_context.settings.oemResultFile);
    if (FAILED(result))
        LogError("Failed to transfer image to HXLINK from file: '%s'", rawFile.c_str());
    return result;
}

HRESULT ResultImport::HandToConstancyTest(CWyImage& image, const std::string& rawFile, int slot)
{
    const TestImageName name = NameOf(m_kind);
    const std::string suffix = PageSuffix(m_context.request.region);
    const std::string pageName = Text(name.pageTextId).substr(0, kMaxPageName - suffix.size()) + suffix;
    const std::string file = Format("%s%s%d.tif", FolderOf(rawFile).c_str(), name.fileStem, slot);
    m_window.Hide();
    const HRESULT result = CWyImageQmConst::TransferToQmConst(image, pageName, file);
    if (FAILED(result))
        LogWarning("Failed to load IMG file %s.", rawFile.c_str());
    return result;
}

void ResultImport::WarnOfPoorImage(const CWyImage& image) const
{
    if (image.WarnLowDose() || image.WarnHighDose())
        ShowMessage(m_window.Window(), image.WarnLowDose() ? IDS_LOW_DOSE : IDS_HIGH_DOSE, MB_ICONEXCLAMATION);
    const std::string controlFlag = image.GetAutoCorrCtlFlag();
    LogInformation("ControlFlag from AutoCorrString: '%s'", controlFlag.c_str());
    if (WasCalibrationApplied(controlFlag))
        return;
    ShowMessage(m_window.Window(), IDS_NO_CALIBRATION, MB_ICONEXCLAMATION);
    LogWarning("No valid calibration data is available for this sensor. This may lead to a loss of image quality.");
}

} // namespace omvi
