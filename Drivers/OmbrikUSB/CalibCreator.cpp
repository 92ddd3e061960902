#include "Drivers/OmbrikUSB/CalibCreator.h"

#include "Drivers/Common/Calibration/PostProcess.h"
#include "Drivers/OmbrikUSB/DefectSearch.h"
#include "Drivers/OmbrikUSB/FlatField.h"

namespace omvi::ombrik
{
namespace
{

// Results of `Initialize`.
constexpr LONG kNoImages = 1;
constexpr LONG kComputationFailed = -1;

constexpr char kVersionText[] = "Ombrik 2.0.41";

/// The lists by their keys.
constexpr std::vector<int32_t> DefectLists::*kDefectLists[] = {&DefectLists::columnDefects, &DefectLists::rowDefects,
                                                               &DefectLists::pixelDefects};

bool HoldsPixels(const ArrayView& array)
{
    return (array.elementSize == 1 || array.elementSize == 2) && !array.bytes.empty();
}

HRESULT RefuseArray(LONG& result)
{
    result = kCalibSizeMismatch;
    return S_FALSE;
}

} // namespace

STDMETHODIMP CalibCreator::GetCalibFilePath(BSTR, BSTR SerialNumber, BSTR* pVal)
{
    return ReturnValue(pVal, [&] {
        return ToBstr(MakeCalibFilePath(Settings().calibration_file_path, FromBstr(SerialNumber))).Detach();
    });
}

STDMETHODIMP CalibCreator::Initialize(VARIANT images, VARIANT* dataOut, LONG* result)
{
    if (!dataOut || !result)
        return E_POINTER;
    if (Dereferenced(images).vt == VT_EMPTY)
        return S_FALSE;
    VariantInit(dataOut);
    return ReturnValue(result, [&] { return Compute(ArrayView::Of(images), *dataOut); });
}

LONG CalibCreator::Compute(const ArrayView& images, VARIANT& mean)
try
{
    if (images.sizes.size() < 2)
    {
        if (std::exchange(m_hasCreator, false))
            m_dataSet.FreeGainMap();
        return kNoImages;
    }
    m_hasCreator = true;
    if (!HoldsPixels(images))
        return kComputationFailed;
    mean = (images.elementSize == 1 ? BuildCalibration<uint8_t>(images) : BuildCalibration<uint16_t>(images)).Detach();
    return kCalibDone;
}
catch (const std::bad_alloc&)
{
    return kComputationFailed;
}

template <class Pixel>
_variant_t CalibCreator::BuildCalibration(const ArrayView& images)
{
    const size_t width = images.sizes[0];
    const size_t height = images.sizes[1];
    const size_t frames = images.sizes.size() > 2 ? images.sizes[2] : 1;
    const std::vector<Pixel> mean =
        MeanOfStack<Pixel>(images.As<Pixel>().first(width * height * frames), width * height);
    _variant_t meanImage = MakeArray(sizeof(Pixel) == 1 ? VT_I1 : VT_I2, {width, height}, AsBytes(mean));

    FlatFieldAnalysis analysis = AnalyzeFlatField(mean, static_cast<int32_t>(width), static_cast<int32_t>(height));
    m_dataSet.width = static_cast<int32_t>(width);
    m_dataSet.height = static_cast<int32_t>(height);
    m_dataSet.gainMap = std::move(analysis.gains);
    m_dataSet.Defects() = std::move(analysis.defects);
    return meanImage;
}

STDMETHODIMP CalibCreator::GetBlemish(LONG key, VARIANT* pVal, LONG* result)
{
    if (!pVal)
        return E_POINTER;
    return ReturnValue(result, [&] {
        VariantInit(pVal);
        if (const std::vector<int32_t>* list = DefectList(key); list && !list->empty())
            *pVal = MakeArray(VT_I4, {list->size()}, AsBytes(*list)).Detach();
        return kCalibDone;
    });
}

STDMETHODIMP CalibCreator::SetBlemish(LONG key, VARIANT varData, LONG* result)
{
    if (!result)
        return E_POINTER;
    *result = kCalibDone;
    return ComBoundary([&] {
        const ArrayView array = ArrayView::Of(varData);
        const bool isList = array.sizes.size() == 1 && array.elementSize == sizeof(int32_t);
        std::vector<int32_t>* list = DefectList(key);
        if (list && (isList || Dereferenced(varData).vt == VT_EMPTY))
            *list = array.CopyAs<int32_t>();
        return isList ? S_OK : S_FALSE;
    });
}

STDMETHODIMP CalibCreator::SaveCalibFile(BSTR FileName, LONG* result)
{
    return ReturnValue(result, [&] {
        m_dataSet.serial = Serial();
        m_dataSet.calibText = " ";
        m_dataSet.versionText = kVersionText;
        return m_dataSet.WriteKGF(FromBstr(FileName));
    });
}

STDMETHODIMP CalibCreator::ReadCalibFile(BSTR FileName, LONG* result)
{
    return ReturnValue(result, [&] { return m_dataSet.ReadKGF(FromBstr(FileName)); });
}

STDMETHODIMP CalibCreator::GetGainFactors(VARIANT* pVal, LONG* result)
{
    if (!pVal || !result)
        return E_POINTER;
    VariantInit(pVal);
    if (m_dataSet.gainMap.empty())
        return RefuseArray(*result);
    return ReturnValue(result, [&] {
        *pVal = MakeArray(VT_R4, {static_cast<size_t>(m_dataSet.width), static_cast<size_t>(m_dataSet.height)},
                          AsBytes(m_dataSet.gainMap))
                    .Detach();
        return kCalibDone;
    });
}

STDMETHODIMP CalibCreator::SetGainFactors(VARIANT varData, LONG* result)
{
    if (!result)
        return E_POINTER;
    return ComBoundary([&] {
        const ArrayView array = ArrayView::Of(varData);
        if (m_dataSet.gainMap.empty() || !HasSizeOfDataSet(array) || array.elementSize != sizeof(float))
            return RefuseArray(*result);
        m_dataSet.gainMap = array.CopyAs<float>();
        *result = kCalibDone;
        return S_OK;
    });
}

STDMETHODIMP CalibCreator::UpdateBlemish(VARIANT image, LONG* result)
{
    return ReturnValue(result, [&] {
        const ArrayView array = ArrayView::Of(image);
        if (m_hasCreator && HasSizeOfDataSet(array) && HoldsPixels(array))
            array.elementSize == 1 ? UpdateDefects<uint8_t>(array) : UpdateDefects<uint16_t>(array);
        return kCalibDone;
    });
}

template <class Pixel>
void CalibCreator::UpdateDefects(const ArrayView& image)
{
    std::vector<Pixel> pixels = image.CopyAs<Pixel>();
    AddDefectsFromImage<Pixel>({pixels.data(), m_dataSet.width, m_dataSet.height}, m_dataSet);
}

STDMETHODIMP CalibCreator::Calibrate(VARIANT* pVal, LONG* result)
{
    if (!pVal || !result)
        return E_POINTER;
    *result = 0;
    return ComBoundary([&] {
        const ArrayView array = ArrayView::Of(*pVal);
        if (array.sizes.size() != 2)
            return S_OK;
        if (!HasSizeOfDataSet(array) || !HoldsPixels(array))
            return RefuseArray(*result);
        return array.elementSize == 1 ? CorrectImage<uint8_t>(array, *result) : CorrectImage<uint16_t>(array, *result);
    });
}

/// With the sensor's calibration file, not with the data set: this shows what `ReadImage` would do.
template <class Pixel>
HRESULT CalibCreator::CorrectImage(const ArrayView& image, LONG& flags)
{
    const ImageSettings& settings = Settings();
    CPostProcess<Pixel> correction{{image.As<Pixel>().data(), m_dataSet.width, m_dataSet.height}};
    const CorrectionResult outcome =
        correction.CorrectWithCalibration(MakeCalibFilePath(settings.calibration_file_path, Serial()),
                                          {.gain = settings.calibrate_gain, .blemish = settings.calibrate_blemish});
    flags = correction.Flags();
    return outcome == CorrectionResult::CalibrationUnusable ? S_FALSE : S_OK;
}

bool CalibCreator::HasSizeOfDataSet(const ArrayView& array) const
{
    return array.sizes == std::vector{static_cast<size_t>(m_dataSet.width), static_cast<size_t>(m_dataSet.height)};
}

std::vector<int32_t>* CalibCreator::DefectList(LONG key)
{
    return key >= 0 && key < std::ssize(kDefectLists) ? &(m_dataSet.*kDefectLists[key]) : nullptr;
}

} // namespace omvi::ombrik
