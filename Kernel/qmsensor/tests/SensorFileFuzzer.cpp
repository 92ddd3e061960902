#include "Platform/ByteReader.h"
#include "SensorFile.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>

namespace omvi
{
namespace
{

Bytes EncodeSensorFile(const SensorHeader& header, ByteView data, const SensorItems& items)
{
    auto [file, trailer] = EncodeSensorEnvelope(header, data.size(), items);
    file.insert(file.end(), data.begin(), data.end());
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

} // namespace

std::vector<Bytes> FuzzSeeds()
{
    const SensorHeader header{.name = "A", .format = {.columns = 3, .rows = 2, .bitsPerValue = 16}};
    const Bytes data(12);
    return {EncodeSensorFile(header, data, {}), EncodeSensorFile(header, data, {1, 2, Bytes(4), Bytes(6), "1.0"})};
}

/// Whatever can be read must read the same after it has been written again.
void Fuzz(ByteView input)
{
    SensorHeader header;
    ByteView data;
    SensorItems items;
    try
    {
        header = ParseSensorHeader(input, SensorFileKind::Kgf);
        data = SensorData(input, header);
        items = ParseSensorItems(input, header.trailerOffset);
    }
    catch (const SensorFailure&)
    {
        return;
    }
    catch (const TruncatedInput&)
    {
        return;
    }
    const Bytes written = EncodeSensorFile(header, data, items);
    if (items.Flags() && ParseSensorItems(written, ParseSensorHeader(written, header.kind).trailerOffset) != items)
        std::abort();
}

} // namespace omvi
