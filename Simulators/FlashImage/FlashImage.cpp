#include "Simulators/FlashImage/FlashImage.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

#include <zlib.h>

namespace omvi::phantom
{
namespace
{

constexpr uint32_t kRecordSize = 68;

constexpr size_t kRowWords = 512;
constexpr uint16_t kRowEnd = 0x6E40;
constexpr uint16_t kFrameEnd = 0x9180;

uint32_t Checksum(ByteView bytes)
{
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

Bytes Deflated(ByteView bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes stream(size);
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error{"zlib failed"};
    stream.resize(size);
    return stream;
}

/// Appends the text with its length, if there is one, and gives its position in the body.
uint32_t AppendText(ByteWriter& sections, const std::string& text)
{
    const auto position = static_cast<uint32_t>(kRecordSize + sections.Size());
    if (!text.empty())
    {
        sections.Write<uint32_t>(static_cast<uint32_t>(text.size()));
        sections.WriteBytes(AsBytes(text));
    }
    return position;
}

} // namespace

FlashCalibration FlashCalibrationOf(const Sensor& sensor)
{
    FlashCalibration calibration;
    calibration.width = static_cast<uint16_t>(sensor.width);
    calibration.height = static_cast<uint16_t>(sensor.height);
    calibration.serial = sensor.serial;

    std::vector<uint8_t>& bytes = calibration.gainBytes;
    for (const float gain : sensor.gains)
        bytes.push_back(
            static_cast<uint8_t>(std::clamp(255 * (gain - kMinGain) / (kMaxGain - kMinGain), 1.f, 255.f) + 0.5f));
    for (const int index : sensor.deadPixels)
        bytes.at(index) = 0;
    for (const int y : sensor.deadRows)
        std::fill_n(&bytes.at(y * sensor.width), sensor.width, 0);
    for (const int x : sensor.deadColumns)
        for (int y = 0; y < sensor.height; ++y)
            bytes.at(y * sensor.width + x) = 0;
    return calibration;
}

Bytes FlashBody(const FlashCalibration& calibration)
{
    ByteWriter sections;
    sections.WriteArray<uint8_t>(calibration.gainBytes);
    const size_t versionTextAt = AppendText(sections, calibration.versionText);
    const size_t xmlAt = AppendText(sections, calibration.xml);

    ByteWriter body;
    body.WriteZeros(4);
    body.Write<uint32_t>(static_cast<uint32_t>(kRecordSize + sections.Size()));
    body.Write<uint16_t>(calibration.width);
    body.Write<uint16_t>(calibration.height);
    body.Write<uint8_t>(1); // depth
    body.Write<uint8_t>(calibration.binMode);
    body.WriteText(calibration.serial.substr(0, 16), 18);
    body.Write<float>(calibration.minGain);
    body.Write<float>(calibration.maxGain);
    body.Write<uint32_t>(calibration.badPixelValue);
    for (const size_t field : {size_t{kRecordSize}, calibration.gainBytes.size(), xmlAt, calibration.xml.size(),
                               versionTextAt, calibration.versionText.size()})
        body.Write<uint32_t>(static_cast<uint32_t>(field));
    body.WriteBytes(sections.View());
    body.Patch<uint32_t>(0, Checksum(body.View().subspan(4)));
    return body.Take();
}

Bytes FlashImage(const FlashCalibration& calibration, ByteView body)
{
    const Bytes stream = Deflated(body);
    ByteWriter image;
    image.WriteText("Quellar\x02", 8);
    image.Write<uint32_t>(static_cast<uint32_t>(stream.size()));
    image.WriteZeros(6);
    image.WriteText(calibration.date, 8);
    image.Write<uint16_t>(calibration.version);
    image.Write<uint32_t>(Checksum(stream));
    image.WriteBytes(stream);
    return image.Take();
}

Bytes FlashImage(const FlashCalibration& calibration)
{
    return FlashImage(calibration, FlashBody(calibration));
}

Bytes FlashImage(const Sensor& sensor)
{
    return FlashImage(FlashCalibrationOf(sensor));
}

std::vector<uint16_t> FlashRows(Bytes flash)
{
    constexpr size_t kRowBytes = 2 * kRowWords;
    flash.resize((flash.size() + kRowBytes - 1) / kRowBytes * kRowBytes);

    std::vector<uint16_t> words;
    ByteReader reader{flash};
    for (uint16_t row = 0; !reader.AtEnd(); ++row)
    {
        const std::vector<uint16_t> content = reader.ReadArray<uint16_t>(kRowWords);
        words.push_back(row);
        words.insert(words.end(), content.begin(), content.end());
        words.push_back(reader.AtEnd() ? kFrameEnd : kRowEnd);
    }
    return words;
}

} // namespace omvi::phantom
