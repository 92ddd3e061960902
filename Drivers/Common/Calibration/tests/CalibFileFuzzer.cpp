#include "Common/Image/DefectList.h"
#include "Drivers/Common/Calibration/CalibDescription.h"
#include "Drivers/Common/Calibration/CorrectionPasses.h"
#include "Drivers/Common/Calibration/DefectBlock.h"
#include "Kernel/qmsensor/SensorFile.h"
#include "Platform/ByteReader.h"
#include "Simulators/Phantom/SensorFile.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>
#include <optional>

namespace omvi
{
namespace
{

/// What the sensor file library gives of a calibration file, as the drivers ask for it.
struct GainFile
{
    SensorDataFormat format;
    int32_t width = 0;
    int64_t height = 0;
    std::vector<uint16_t> gains;
    Bytes defectBlock;

    size_t PixelCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
};

std::optional<GainFile> ReadGainFile(ByteView file)
try
{
    const SensorHeader header = ParseSensorHeader(file, SensorFileKind::Kgf);
    const ByteView data = SensorData(file, header);
    SensorItems items = ParseSensorItems(file, kSensorHeaderSize + data.size());
    if (!items.item5)
        return std::nullopt; // the drivers ask for it
    return GainFile{header.format, header.format.param1, header.format.rows,
                    ByteReader{data}.ReadArray<uint16_t>(data.size() / sizeof(uint16_t)),
                    std::move(items.blob).value_or(Bytes{})};
}
catch (const SensorFailure&)
{
    return std::nullopt;
}
catch (const TruncatedInput&)
{
    return std::nullopt;
}

size_t EntryCount(const DefectLists& defects)
{
    return defects.pixelDefects.size() + defects.rowDefects.size() + defects.columnDefects.size();
}

std::vector<int32_t> PixelsInside(const DefectLists& defects, size_t pixelCount)
{
    std::vector<int32_t> pixels = defects.pixelDefects;
    std::erase_if(pixels, [&](int32_t index) { return index < 0 || static_cast<size_t>(index) >= pixelCount; });
    return pixels;
}

/// A calibration that is read and written again keeps its lines, and every pixel of the image, in their order. The
/// block has 16-bit coordinates, so a larger image has pixels that it cannot name.
void CheckRewritten(const DefectLists& defects, const GainFile& file)
{
    constexpr int64_t kMostLines = 1 << 16;
    // Nor is a calibration without pixels ever written: the drivers refuse it for want of gains.
    if (file.PixelCount() == 0 || file.width > kMostLines || file.height > kMostLines)
        return;
    const auto height = static_cast<int32_t>(file.height);
    const DefectLists rewritten = ParseDefectBlock(EncodeDefectBlock(defects, file.width, height), file.width);
    if (rewritten.rowDefects != defects.rowDefects || rewritten.columnDefects != defects.columnDefects ||
        PixelsInside(rewritten, file.PixelCount()) != PixelsInside(defects, file.PixelCount()))
        std::abort();
}

/// Corrects an image of the file's size, whose pixels are its gains: values of any kind that a sensor may give.
template <class Pixel>
void CheckCorrection(const DefectLists& defects, const GainFile& file)
{
    std::vector<Pixel> image(file.PixelCount());
    std::ranges::transform(file.gains.begin(), file.gains.begin() + image.size(), image.begin(),
                           [](uint16_t gain) { return static_cast<Pixel>(gain); });
    const PixelGrid<Pixel> grid{image.data(), file.width, static_cast<int32_t>(file.height)};
    GainCorrection(grid, file.gains);
    const std::vector<Pixel> gained = image;
    DefectCorrection(grid, defects);

    // Nothing changes but the listed places...
    std::vector<uint8_t> listed(image.size());
    MarkDefects(PixelGrid<uint8_t>{listed.data(), grid.width, grid.height}, defects, 1);
    for (size_t i = 0; i < image.size(); ++i)
        if (!listed[i] && image[i] != gained[i])
            std::abort();

    // ...and they are rebuilt from the others alone, so that correcting again gives the same.
    const std::vector<Pixel> corrected = image;
    DefectCorrection(grid, defects);
    if (image != corrected)
        std::abort();

    ConvertDepth(grid, 1, false);
}

Bytes GainFileWith(std::span<const DefectEntry> entries)
{
    const SensorHeader header{.name = "Block", .format = {.param1 = 10, .columns = 10, .rows = 4, .bitsPerValue = 16}};
    const Bytes data(80, std::byte{0x10});
    auto [file, trailer] =
        EncodeSensorEnvelope(header, data.size(), {.blob = EncodeDefectList(entries), .item5 = "V1.0"});
    file.insert(file.end(), data.begin(), data.end());
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

} // namespace

std::vector<Bytes> FuzzSeeds()
{
    const DefectEntry entries[] = {
        {3, 1}, {7, 7, 0, DefectKind{3}}, {0, 2, 0, DefectKind::Row}, {4, 0, 0, DefectKind::Column}};
    return {phantom::SensorFile(phantom::MakeSensor(16, 16)),
            phantom::SensorFile(phantom::MakeSensor(24, 16, "05000999")), GainFileWith(entries)};
}

void Fuzz(ByteView input)
{
    const std::optional<GainFile> file = ReadGainFile(input);
    if (!file)
        return;
    const DefectLists defects = ParseDefectBlock(file->defectBlock, file->width);
    const size_t entries = EntryCount(defects);
    if (entries != 0 && DefectEntry::kListHeaderSize + entries * DefectEntry::kSize > file->defectBlock.size())
        std::abort();

    // Only a calibration with a gain for each pixel is used, on an image of its size.
    const SensorDataFormat& format = file->format;
    if (!HasAGainForEachPixel(format.param1, format.columns, format.rows, format.bitsPerValue))
        return;
    if (file->gains.size() != file->PixelCount())
        std::abort();
    CheckRewritten(defects, *file);
    CheckCorrection<uint16_t>(defects, *file);
    CheckCorrection<uint8_t>(defects, *file);
}

} // namespace omvi
