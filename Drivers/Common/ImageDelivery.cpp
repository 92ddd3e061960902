#include "Drivers/Common/ImageDelivery.h"

#include "Drivers/Common/Calibration/PostProcess.h"
#include "Platform/SafeArray.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

/// Inside a catch block.
std::string DescribeCaught(DWORD lastError)
try
{
    throw;
}
catch (const std::exception& error)
{
    return Format("CException caught in COmbrikSensor::ReadImage\nDescription: %.1024s", error.what());
}
catch (...)
{
    return Format("Unexpected exception caught in COmbrikSensor::ReadImage\nGetLastError: %ld",
                  static_cast<long>(lastError));
}

HRESULT SetError(const char* source, const std::string& description)
{
    ComPtr<ICreateErrorInfo> error;
    Check(CreateErrorInfo(error.GetAddressOf()));
    error->SetGUID(GUID_NULL);
    error->SetSource(ToBstr(source));
    error->SetDescription(ToBstr(description));
    return SetErrorInfo(0, Query<IErrorInfo>(error.Get()).Get());
}

} // namespace

HRESULT DeliverImage(PixelGrid<uint16_t> frame, std::string_view serial, const ImageSettings& settings, VARIANT& image,
                     long& result)
{
    CPostProcess<uint16_t> correction{frame};
    const CorrectionResult outcome = correction.CorrectWithCalibration(
        MakeCalibFilePath(settings.calibration_file_path, serial),
        {settings.calibrate_gain, settings.calibrate_blemish, settings.mapping, settings.acquire_12_bits});

    const bool hasWords = settings.acquire_12_bits || settings.mapping == kNoMapping;
    image = MakeArray(hasWords ? VT_I2 : VT_I1, {static_cast<size_t>(frame.width), static_cast<size_t>(frame.height)},
                      std::as_bytes(frame.Pixels()))
                .Detach();
    result = correction.Flags() | (settings.dark_subtract != 0 ? kDarkSubtracted : 0);

    const bool wanted = settings.calibrate_gain || settings.calibrate_blemish;
    return wanted && outcome == CorrectionResult::CalibrationUnusable ? kCalibrationNotApplied : S_OK;
}

HRESULT ReadImageBoundary(const char* progId, const std::function<HRESULT()>& body) noexcept
try
{
    // A client that asks why the call failed must not be told of an earlier failure.
    SetErrorInfo(0, nullptr);
    return body();
}
catch (...)
{
    const DWORD lastError = GetLastError();
    ComBoundary([&] { return SetError(progId, DescribeCaught(lastError)); });
    return DISP_E_EXCEPTION;
}

} // namespace omvi
