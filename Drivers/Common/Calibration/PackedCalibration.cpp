#include "Drivers/Common/Calibration/PackedCalibration.h"

#include "Drivers/Common/Calibration/DefectBlock.h"
#include "Drivers/Common/Calibration/SensorFileLibrary.h"

#include <utility>

namespace omvi
{
namespace
{

using namespace SensorFlag;

constexpr uint32_t kGainFile = kKindKgf | kAnyIdentity | kAnyName | kData | kItem5;
constexpr uint8_t kBitsPerGain = 16;

/// The library refuses a file that lacks an item asked for, so fewer and fewer are asked for.
constexpr uint32_t kOptionalItems[] = {kTextItem | kBlobItem, kBlobItem, 0};

/// A record with the owners of its blocks.
struct GainFile
{
    SF_SensorRecord record{};
    GlobalBlock gains;
    GlobalBlock text;
    GlobalBlock defects;
};

/// Runs `operation` with the library, and turns whatever goes wrong into a result.
template <class Operation>
int32_t WithLibrary(const std::string& path, Operation operation)
try
{
    if (path.empty())
        return kCalibNoPath;
    const SensorFileLibrary& library = SensorFileLibrary::Get();
    if (!library.checkVersion(kQmSensorVersion, nullptr))
        return kCalibLibraryVersion;
    return operation(library);
}
catch (const std::bad_alloc&)
{
    return kCalibOutOfMemory;
}
catch (const std::exception&)
{
    return kCalibLibraryFailed;
}

int32_t ReadGainFile(const SensorFileLibrary& library, const std::string& path, GainFile& file)
{
    int32_t result = SensorError::kReadFailed;
    for (const uint32_t items : kOptionalItems)
        if (result == SensorError::kReadFailed)
            result = library.read(path.c_str(), &file.record, kGainFile | items);
    file.gains.Reset(file.record.hData);
    file.text.Reset(file.record.hTextItem);
    file.defects.Reset(file.record.hBlobItem);
    return result;
}

CalibDescription DescriptionOf(const GainFile& file)
{
    return {ParseDefectBlock(file.defects.Lock(), file.record.Param1),
            file.record.Param1,
            static_cast<int32_t>(file.record.Rows),
            file.record.Param4,
            file.record.Param5,
            std::string{FieldText(file.record.SensorName)},
            std::string{FieldText(file.record.Item5)},
            std::string{FieldText(file.text.Lock<char>())}};
}

/// With room for the gains.
GainFile ToGainFile(const CalibDescription& description)
{
    GainFile file;
    file.gains = GlobalBlock{description.PixelCount() * sizeof(uint16_t)};
    file.defects = GlobalBlock::CopyOf(EncodeDefectBlock(description.Defects(), description.width, description.height));
    if (!description.calibText.empty())
        file.text = GlobalBlock::OfText(description.calibText);

    file.record = {.Param1 = description.width,
                   .Columns = static_cast<uint32_t>(description.width),
                   .Rows = static_cast<uint32_t>(description.height),
                   .BitsPerValue = kBitsPerGain,
                   .Param3 = -1,
                   .Param4 = description.valueA,
                   .Param5 = description.valueB,
                   .hData = file.gains.Get(),
                   .hTextItem = file.text.Get(),
                   .hBlobItem = file.defects.Get()};
    SetFieldText(file.record.SensorName, description.serial);
    SetFieldText(file.record.Item5, description.versionText);
    return file;
}

} // namespace

int32_t PackedCalibration::Read(const std::string& path)
{
    return WithLibrary(path, [&](const SensorFileLibrary& library) -> int32_t {
        GainFile file;
        if (const int32_t result = ReadGainFile(library, path, file); result != SensorError::kNone)
            return result;
        const SF_SensorRecord& record = file.record;
        if (!HasAGainForEachPixel(record.Param1, record.Columns, record.Rows, record.BitsPerValue))
            return kCalibSizeMismatch;
        *this = {DescriptionOf(file), std::move(file.gains)};
        return kCalibDone;
    });
}

int32_t PackedCalibration::Write(const std::string& path, const CalibDescription& description, size_t gainCount,
                                 const std::function<void(std::span<uint16_t>)>& pack)
{
    return WithLibrary(path, [&](const SensorFileLibrary& library) -> int32_t {
        if (gainCount == 0)
            return kCalibNoGains;
        if (description.width < 0 || std::cmp_not_equal(gainCount, int64_t{description.width} * description.height))
            return kCalibSizeMismatch;
        const GainFile file = ToGainFile(description);
        pack(file.gains.Lock<uint16_t>().first(gainCount));
        return library.create(path.c_str(), &file.record,
                              kGainFile | kOverwrite | kBlobItem | (file.text ? kTextItem : 0));
    });
}

} // namespace omvi
