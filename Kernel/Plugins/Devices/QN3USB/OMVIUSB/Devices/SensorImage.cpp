#include "SensorImage.h"

#include "BaseException.h"

#include "Platform/SafeArray.h"

namespace omvi::usb
{
namespace
{

constexpr std::pair<long, const char*> kDriverOptions[] = {
    {2, "CALIB GAIN"}, {4, "CALIB BLEMISH"}, {8, "SUBSTRACT DARK"}, {16, "12 BIT ACQUISITION"}, {32, "MAPPING"}};

void LogDriverOptions(long options)
{
    std::string names;
    for (const auto& [bit, name] : kDriverOptions)
        if (options & bit)
            names += std::string{'\n'} + name;
    LogInfo("Read sensor image activated options: %s", names.c_str());
}

std::string DescribeReadFailure(const ComError& error)
{
    if (const auto* exception = dynamic_cast<const DispatchException*>(&error))
        return Format("Couldn't read image:\r\nOLE dispatch exception, Source = %s, message = %s.",
                      exception->Source().c_str(), exception->what());
    return Format("Couldn't read image:\r\nOLE exception = %s, Error Code = 0x%lX.", error.what(), error.Code());
}

void CallDriver(const OmbrikSensorDriver& sensor, _variant_t& image)
try
{
    const long options = sensor.ReadImage(image);
    LogInfo("Read sensor image return code: 0x%lx", options);
    if (options == 0)
        throw CBaseException{IDS_READ_FAILED, "Failure in reading image."};
    LogDriverOptions(options);
}
catch (const CBaseException&)
{
    LogError("Error in ReadImage.\nBase exception.");
    throw;
}
catch (const ComError& error)
{
    if (error.Code() != OmbrikSensorDriver::kCalibrationNotApplied)
        Fail(IDS_READ_FAILED, DescribeReadFailure(error));
    LogWarning("The driver could not apply its calibration file (0x%lX). Going on with the image.", error.Code());
}
catch (const std::exception& error)
{
    LogError("Couldn't read image.\r\nGeneral exception: %s", error.what());
    throw CBaseException{IDS_READ_FAILED, Format("  Class of exception is: %s.", ClassNameOf(error).c_str())};
}

} // namespace

SensorImage ReadSensorImage(const OmbrikSensorDriver& sensor)
{
    _variant_t image;
    CallDriver(sensor, image);

    const ArrayView array = ArrayView::Of(image);
    if (array.sizes.size() != 2)
        Fail(IDS_READ_FAILED, "Couldn't read image. Image has wrong dimension.");
    const int width = static_cast<int>(array.sizes[0]);
    const int height = static_cast<int>(array.sizes[1]);
    if (width < 1 || height < 1)
        Fail(IDS_READ_FAILED, Format("Couldn't read image. Image has wrong dimension (%d, %d)", width, height));
    if (array.bytes.empty() || array.elementSize != sizeof(WORD))
        Fail(IDS_READ_FAILED, "Couldn't read image. Pixelmap is empty.");
    return {width, height, array.CopyAs<WORD>()};
}

} // namespace omvi::usb
