#include "Pipeline.h"

#include "Arithmetic.h"
#include "Binning.h"
#include "Geometry.h"
#include "KgfCorrection.h"
#include "LevelCorrections.h"
#include "LineCorrections.h"
#include "Log.h"
#include "OrientationMarker.h"
#include "OutlierFilters.h"
#include "TakeDescription.h"
#include "TakeHolder.h"

namespace omvi::prepro
{
namespace
{

constexpr uint32_t kBitmapAlignment = 4;

/// One run, from the raw image to a take with pixels of 8 or 16 bits.
template <class Pixel>
class Pipeline : PipelineContext
{
public:
    Pipeline(const PipelineContext& context, tagTAKE& take) : PipelineContext{context}, m_holder{take} {}

    PreProResult Run()
    {
        diagnosis.SaveRaw(record, m_holder.Take(), m_description.acquire_12_bits);
        if (m_model.family == SensorFamily::Quellar && !DoQuellarPreCorrectionRotation())
            return kPreProNoMemory;
        const Orientation orientation = ChooseRotation(m_holder.GetToothCode(), m_baseTransform, record.transformFlags,
                                                       settings.Rotations(m_model));
        m_holder.FillTexts(record);

        // The calibration of the first generation covers the whole raw image, that of the others starts at the region.
        CorrectSensorFaults(IsFirstGeneration() ? record.raw : m_image);
        RemoveOutliers();
        DenoisingFilter(m_image, settings.Denoising(), 1000.0 / SensorPitch(), buffers);
        if (!DoLinearBinning(m_image, record.softBinning))
            return kPreProFailed;
        DoMaskOutCutCorners(m_image, m_model.cutCorners,
                            DivideRoundingUp(settings.CutCornerSize(record.sensorType), Binning()));

        try
        {
            const CImageView<Pixel> output = TransferExposure();
            StampOrientationMarker(output, settings.OrientationMarker(record.sensorType), m_baseTransform);
            StoreBitmap(output, orientation);
        }
        catch (const std::bad_alloc&)
        {
            return kPreProNoMemory;
        }
        m_holder.AppendCorrectionFlags(correctionFlags);
        diagnosis.SaveFinishedTake(m_holder.Take());
        return kPreProOk;
    }

private:
    bool IsFirstGeneration() const { return m_model.family == SensorFamily::FirstGeneration; }
    uint64_t Binning() const { return static_cast<uint64_t>(int64_t{record.hardBinning} * record.softBinning); }

    // In nanometres, before and after the soft binning.
    double SensorPitch() const { return static_cast<double>(m_model.pitchNanometres) * record.hardBinning; }
    double OutputPitch() const { return SensorPitch() * record.softBinning; }

    /// These sensors are calibrated lying, but may be read out upright. False without the memory for a copy.
    bool DoQuellarPreCorrectionRotation()
    try
    {
        const CStepTimer timer{"DoQuellarPreCorrectionRotation"};
        if (m_image.width > m_image.height)
            return true;
        const Image16 upright = buffers.pixels.Resize(m_image.width, m_image.height);
        Copy(m_image, upright);
        m_image = {record.raw.pixels, upright.height, upright.width};
        Rotate(upright, m_image, 1);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    void CorrectSensorFaults(Image16 image)
    {
        if (IsFirstGeneration() && settings.InvertsValkotCube())
            InvertValkotCube(image);
        if (settings.SubtractsDarkOffset() && SubtractDarkFrameCorrectionOffset(image, m_description.darkFrameOffset))
            correctionFlags |= kCorrectedDarkOffset;
        correctionFlags |=
            DoKGFCorrection(image, record,
                            {.gain = settings.CorrectsGain() && !m_description.calibrate_gain,
                             .defects = settings.CorrectsBlemishes() && !m_description.calibrate_blemish});
        AutoCorrectDefectRowCols(image, settings.DefectLineThreshold());
        if (IsFirstGeneration())
            RemoveDarkCurrentArtifact(image, settings.DarkCurrentThreshold());
    }

    void RemoveOutliers()
    {
        if (const int32_t threshold = settings.SaltAndPepperThreshold(); threshold >= 0)
            DoSaltAndPepperFilter(m_image, threshold);
        else
            DoDAKCorrection(m_image, settings.DakThreshold());
    }

    CImageView<Pixel> TransferExposure()
    {
        const CExpTransfer transfer{m_image, settings.Lut(), std::numeric_limits<Pixel>::max(), 1000.0 / OutputPitch()};
        diagnosis.SaveLUT(transfer);
        m_holder.AppendLutDescription(transfer.GetLutDescr());
        MarkDose(transfer);
        return transfer.ApplyInPlace<Pixel>(m_image);
    }

    void MarkDose(const CExpTransfer& transfer)
    {
        if (const DoseLimit low = settings.LowDose(); transfer.GetCumulativeFraction(low.value) > low.share)
            m_holder.MarkLowDose();
        else if (const DoseLimit high = settings.HighDose();
                 1 - transfer.GetCumulativeFraction(high.value) > high.share)
            m_holder.MarkHighDose();
    }

    /// Centres the oriented image on a black bitmap whose sides are multiples of 4.
    void StoreBitmap(CImageView<Pixel> output, Orientation orientation)
    {
        const bool upright = orientation.rotation % 2 != 0;
        const uint32_t width = upright ? output.height : output.width;
        const uint32_t height = upright ? output.width : output.height;
        CImageView<Pixel> bitmap{nullptr, DivideRoundingUp(width, kBitmapAlignment) * kBitmapAlignment,
                                 DivideRoundingUp(height, kBitmapAlignment) * kBitmapAlignment};
        const auto pixelsPerMeter = static_cast<int32_t>(1e9 / OutputPitch());
        const LockedBlock bits =
            m_holder.AllocateBitmap(bitmap.width, bitmap.height, 8 * sizeof(Pixel), pixelsPerMeter);
        bitmap.pixels = reinterpret_cast<Pixel*>(bits.data());

        if (orientation.mirror)
            MirrorVertically(output);
        Rotate(output, bitmap.SubView((bitmap.width - width) / 2, (bitmap.height - height) / 2, width, height),
               orientation.rotation);
    }

    CTakeHolder m_holder;
    const CTakeDescription m_description = CTakeDescription::Read(CommentOf(m_holder.Take()));
    const SensorModel& m_model = SensorModelOf(record.sensorType);
    const uint32_t m_baseTransform = settings.BaseTransform(m_model);
    Image16 m_image = record.raw.SubView(record.roi); ///< the working image
};

} // namespace

PreProResult RunPipeline(const PipelineContext& context, tagTAKE& take)
{
    return context.record.bitDepth == 16 ? Pipeline<uint16_t>{context, take}.Run()
                                         : Pipeline<uint8_t>{context, take}.Run();
}

} // namespace omvi::prepro
