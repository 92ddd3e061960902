#include "KgfCorrection.h"

#include "Platform/GlobalBlock.h"

#include "BlemishCorrection.h"
#include "LevelCorrections.h"
#include "Log.h"
#include "QmSensor.h"
#include "SensorModel.h"
#include "WyQN3PreProCodes.h"

namespace omvi::prepro
{
namespace
{

/// The values are those of the log line.
enum class Failure : unsigned
{
    Unreadable = 0,
    GainMap = 5,
    DefectList = 6,
};

struct Calibration
{
    uint32_t columns;
    uint32_t rows;
    GlobalBlock gains;
    GlobalBlock defects;
};

Calibration Load(const std::string& path)
{
    using namespace SensorFlag;
    SF_SensorRecord file{};
    if (const WORD error =
            SF_ReadSensorFile(path.c_str(), &file, kKindKgf | kAnyIdentity | kAnyName | kData | kBlobItem))
    {
        Log("Load KGF ERROR %s %u\n", path.c_str(), error);
        throw Failure::Unreadable;
    }
    Calibration calibration{file.Columns, file.Rows, GlobalBlock::Adopt(file.hData),
                            GlobalBlock::Adopt(file.hBlobItem)};
    Log("KGF Loades %s \n", path.c_str());
    return calibration;
}

/// False when the list is empty. Fails for a list that is cut, and for a lack of memory.
bool CorrectDefects(Image16 image, const Calibration& calibration)
try
{
    const std::vector<DefectEntry> defects = ParseDefectList(calibration.defects.Lock(), DefectListSize::GroupCounts);
    DoBlemishCorrection(image, defects);
    return !defects.empty();
}
catch (const std::exception&)
{
    throw Failure::DefectList;
}

void Correct(Image16 image, const QN3IMAGEDATA& record, WantedCorrections wanted, uint32_t& flags)
{
    const Calibration calibration = Load(record.calibrationFile);
    // These sensors can be read out binned, and the map of the other binning must not be applied.
    if (SensorModelOf(record.sensorType).family == SensorFamily::Quellar && calibration.rows != image.height)
        throw Failure::GainMap;
    const LockedBlock gains = calibration.gains.Lock<const uint16_t>();
    if (gains.empty() || gains.size() < uint64_t{calibration.columns} * calibration.rows)
        throw Failure::GainMap;

    if (wanted.gain)
    {
        if (!DoGainCorrection(image, {gains.data(), calibration.columns, calibration.rows}))
            throw Failure::GainMap;
        flags |= kCorrectedGain;
    }
    if (wanted.defects && CorrectDefects(image, calibration))
        flags |= kCorrectedDefects;
}

} // namespace

uint32_t DoKGFCorrection(Image16 image, const QN3IMAGEDATA& record, WantedCorrections wanted)
{
    const CStepTimer timer{"DoKGFCorrection"};
    uint32_t flags = 0;
    try
    {
        Correct(image, record, wanted, flags);
    }
    catch (Failure failure)
    {
        Log("Error in Correction step: %u\n", static_cast<unsigned>(failure));
    }
    return flags;
}

} // namespace omvi::prepro
