#include "Simulators/Phantom/SensorFile.h"

#include "Platform/ByteWriter.h"

namespace omvi::phantom
{
namespace
{

constexpr uint32_t kHeaderSize = 128;
constexpr float kGainUnit = 4096;

enum TrailerItem : uint16_t
{
    kTextItem = 3,
    kBlockItem = 4,
    kVersionItem = 5,
};

/// One bit for each live neighbour, clockwise from the upper left.
int LiveNeighbours(const Sensor& sensor, int x, int y)
{
    constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    int mask = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (!sensor.IsDead(x + kAround[bit][0], y + kAround[bit][1]))
            mask |= 1 << bit;
    return mask;
}

int BitIfLive(const std::vector<int>& deadLines, int line, int bit)
{
    return std::ranges::binary_search(deadLines, line) ? 0 : 1 << bit;
}

void WriteWords(ByteWriter& writer, std::initializer_list<int> words)
{
    for (const int word : words)
        writer.Write<uint16_t>(static_cast<uint16_t>(word));
}

void WriteHeader(ByteWriter& file, const Sensor& sensor)
{
    file.WriteText("KGF100", 7);
    file.WriteZeros(8); // identity
    file.WriteText(sensor.serial.substr(0, 15), 16);
    file.Write<int32_t>(sensor.width);
    file.Write<int32_t>(sensor.width); // columns
    file.Write<uint16_t>(0);
    file.Write<int32_t>(sensor.height); // rows
    file.Write<uint8_t>(16);            // bits per value
    file.Write<uint16_t>(0xFFFF);
    file.WriteZeros(74);
    file.Write<uint32_t>(kHeaderSize + 2 * static_cast<uint32_t>(sensor.gains.size())); // where the trailer starts
    file.WriteText("\r\n", 2);
}

void WriteCountedItem(ByteWriter& file, TrailerItem item, ByteView content)
{
    WriteWords(file, {item, static_cast<int>(content.size())});
    file.WriteBytes(content);
}

} // namespace

Bytes DefectList(const Sensor& sensor)
{
    constexpr int kRow = 1 << 8;
    constexpr int kColumn = 2 << 8;
    const auto pixels = static_cast<int>(sensor.deadPixels.size());
    const auto rows = static_cast<int>(sensor.deadRows.size());
    const auto columns = static_cast<int>(sensor.deadColumns.size());

    ByteWriter list;
    WriteWords(list, {0x0101, 3});
    list.Write<int32_t>(8 * (pixels + rows + columns));
    list.WriteZeros(8);
    WriteWords(list, {pixels, rows, columns});
    for (const int index : sensor.deadPixels)
    {
        const int x = index % sensor.width;
        const int y = index / sensor.width;
        WriteWords(list, {x, y, LiveNeighbours(sensor, x, y), 1});
    }
    for (const int y : sensor.deadRows)
    {
        const int mask = BitIfLive(sensor.deadRows, y - 1, 1) | BitIfLive(sensor.deadRows, y + 1, 5);
        WriteWords(list, {0, y, kRow | mask, sensor.width});
    }
    for (const int x : sensor.deadColumns)
    {
        const int mask = BitIfLive(sensor.deadColumns, x - 1, 7) | BitIfLive(sensor.deadColumns, x + 1, 3);
        WriteWords(list, {x, 0, kColumn | mask, sensor.height});
    }
    return list.Take();
}

Bytes SensorFile(const Sensor& sensor)
{
    std::vector<uint16_t> gains(sensor.gains.size());
    std::ranges::transform(sensor.gains, gains.begin(),
                           [](float gain) { return static_cast<uint16_t>(gain * kGainUnit + 0.5f); });
    ByteWriter file;
    WriteHeader(file, sensor);
    file.WriteArray<uint16_t>(gains);
    file.Write<uint16_t>(kVersionItem); // the last item
    WriteCountedItem(file, kTextItem, AsBytes("Phantom calibration"));
    WriteCountedItem(file, kBlockItem, DefectList(sensor));
    file.Write<uint16_t>(kVersionItem);
    file.WriteText("Phantom 1.0", 15);
    return file.Take();
}

} // namespace omvi::phantom
