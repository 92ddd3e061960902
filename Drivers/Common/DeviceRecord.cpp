#include "Drivers/Common/DeviceRecord.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

namespace omvi
{

DeviceRecord ParseDeviceRecord(ByteView block)
{
    ByteReader reader{block};
    DeviceRecord record;
    record.serialNumber = reader.Read<uint32_t>();
    record.productionDate = TextToDate(AsText(reader.ReadBytes(kDateTextSize)));
    record.hardwareRevision = reader.Read<uint16_t>();
    record.firmwareRevision = reader.Read<uint16_t>();
    record.partHistory = reader.Read<int8_t>();
    return record;
}

Bytes EncodeDeviceRecord(const DeviceRecord& record)
{
    ByteWriter writer;
    writer.Write<uint32_t>(record.serialNumber);
    writer.WriteText(DateToText(record.productionDate), kDateTextSize);
    writer.Write<uint16_t>(record.hardwareRevision);
    writer.Write<uint16_t>(record.firmwareRevision);
    writer.Write<int8_t>(record.partHistory);
    return writer.Take();
}

} // namespace omvi
