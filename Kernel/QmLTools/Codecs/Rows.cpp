#include "Codecs/Rows.h"

#include "Codecs/ImagingFailure.h"

#include <cmath>

namespace omvi
{

constexpr double kMetresPerInch = 0.0254;

Bitmap StartBitmap(uint64_t width, uint64_t height, uint16_t depth)
{
    Expect(PixelBytes(width, height, 24).has_value());
    return {static_cast<uint32_t>(width), static_cast<uint32_t>(height), depth};
}

void Append(Bytes& bytes, ByteView more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes UnpackValues(ByteView row, unsigned bitsPerValue, size_t count)
{
    const size_t perByte = 8 / bitsPerValue;
    Expect((count + perByte - 1) / perByte <= row.size());
    const auto mask = static_cast<std::byte>((1u << bitsPerValue) - 1);
    Bytes values(count);
    for (size_t i = 0; i < count; ++i)
        values[i] = row[i / perByte] >> (perByte - 1 - i % perByte) * bitsPerValue & mask;
    return values;
}

Bytes Interleave(ByteView red, ByteView green, ByteView blue)
{
    Bytes pixels(3 * red.size());
    for (size_t i = 0; i < red.size(); ++i)
    {
        pixels[3 * i] = blue[i];
        pixels[3 * i + 1] = green[i];
        pixels[3 * i + 2] = red[i];
    }
    return pixels;
}

Bytes Plane(ByteView pixels, size_t index)
{
    Bytes plane(pixels.size() / 3);
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = pixels[3 * i + 2 - index];
    return plane;
}

void AppendRgb555(Bytes& pixels, uint16_t value)
{
    for (const int shift : {0, 5, 10})
        pixels.push_back(static_cast<std::byte>(((value >> shift & 31) * 255 + 15) / 31));
}

PaletteEntry ReadRgb(ByteReader& reader)
{
    const std::vector<uint8_t> rgb = reader.ReadArray<uint8_t>(3);
    return {rgb[2], rgb[1], rgb[0]};
}

Bytes UnpackBits(ByteView packed, size_t size, size_t unit)
{
    constexpr int kNoOperation = -128;
    ByteReader reader{packed};
    Bytes row;
    while (row.size() < size)
    {
        const int code = reader.Read<int8_t>();
        if (code >= 0)
            Append(row, reader.ReadBytes(static_cast<size_t>(code + 1) * unit));
        else if (code != kNoOperation)
        {
            const ByteView value = reader.ReadBytes(unit);
            for (int i = 0; i <= -code; ++i)
                Append(row, value);
        }
    }
    row.resize(size);
    return row;
}

Bytes PackBits(ByteView row)
{
    constexpr size_t kLongest = 128;
    constexpr size_t kShortestRun = 3;
    ByteWriter writer;
    while (!row.empty())
    {
        size_t length = RunLength(row, kLongest);
        if (length >= kShortestRun)
        {
            writer.Write<int8_t>(static_cast<int8_t>(1 - static_cast<int>(length)));
            writer.WriteBytes(row.first(1));
        }
        else
        {
            while (length < std::min(row.size(), kLongest) &&
                   RunLength(row.subspan(length), kShortestRun) < kShortestRun)
                ++length;
            writer.Write<int8_t>(static_cast<int8_t>(length - 1));
            writer.WriteBytes(row.first(length));
        }
        row = row.subspan(length);
    }
    return writer.Take();
}

size_t RunLength(ByteView bytes, size_t limit)
{
    size_t length = 1;
    while (length < std::min(bytes.size(), limit) && bytes[length] == bytes[0])
        ++length;
    return length;
}

int32_t PelsPerMeter(double dotsPerInch)
{
    const double pels = dotsPerInch / kMetresPerInch;
    return pels > 0 && pels < INT32_MAX ? static_cast<int32_t>(std::lround(pels)) : 0;
}

double DotsPerInch(int32_t pelsPerMeter)
{
    return pelsPerMeter * kMetresPerInch;
}

void ExpectSizeAtMost(const Bitmap& bitmap, uint32_t limit)
{
    Expect(bitmap.width <= limit && bitmap.height <= limit, ImagingResult::kWriteFailed);
}

} // namespace omvi
