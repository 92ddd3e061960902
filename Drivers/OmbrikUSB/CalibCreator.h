#pragma once

#include "Drivers/Common/Calibration/CalibDataSet.h"
#include "Drivers/Common/ImageSettings.h"
#include "OmbrikUSB.h"
#include "Platform/SafeArray.h"
#include "Platform/TypeLibrary.h"

namespace omvi::ombrik
{

/// The part of a sensor object through which tools make a calibration from flat fields, edit it, save it and try it.
class CalibCreator : public Dual<ICalibCreator>
{
public:
    STDMETHODIMP GetCalibFilePath(BSTR syspath, BSTR SerialNumber, BSTR* pVal) override;
    STDMETHODIMP Initialize(VARIANT images, VARIANT* dataOut, LONG* result) override;
    STDMETHODIMP GetBlemish(LONG key, VARIANT* pVal, LONG* result) override;
    STDMETHODIMP SetBlemish(LONG key, VARIANT varData, LONG* result) override;
    STDMETHODIMP SaveCalibFile(BSTR FileName, LONG* result) override;
    STDMETHODIMP ReadCalibFile(BSTR FileName, LONG* result) override;
    STDMETHODIMP GetGainFactors(VARIANT* pVal, LONG* result) override;
    STDMETHODIMP SetGainFactors(VARIANT varData, LONG* result) override;
    STDMETHODIMP UpdateBlemish(VARIANT image, LONG* result) override;
    STDMETHODIMP Calibrate(VARIANT* pVal, LONG* result) override;

protected:
    virtual const ImageSettings& Settings() const = 0;
    virtual std::string Serial() = 0;

private:
    /// Gives the `result` of `Initialize`.
    LONG Compute(const ArrayView& images, VARIANT& mean);
    /// Gives the mean image.
    template <class Pixel>
    _variant_t BuildCalibration(const ArrayView& images);
    template <class Pixel>
    void UpdateDefects(const ArrayView& image);
    template <class Pixel>
    HRESULT CorrectImage(const ArrayView& image, LONG& flags);

    bool HasSizeOfDataSet(const ArrayView& array) const;
    std::vector<int32_t>* DefectList(LONG key);

    CCalibDataSet m_dataSet;
    /// From the first `Initialize` with images, even one that fails, to the next without: the data set's gains are then
    /// dropped, whatever they came from.
    bool m_hasCreator = false;
};

} // namespace omvi::ombrik
