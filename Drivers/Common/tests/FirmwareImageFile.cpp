#include "Drivers/Common/tests/FirmwareImageFile.h"

#include "Drivers/Common/FirmwareImage.h"
#include "Platform/ByteWriter.h"

namespace omvi::client
{

Bytes FirmwareImage(uint32_t size, uint16_t version, uint32_t checkValue)
{
    ByteWriter writer;
    writer.WriteZeros(24);
    writer.WriteText("DLDR", 4);
    writer.Write<uint32_t>(FirmwareImageHeader::kSize);
    writer.Write<uint32_t>(version);
    writer.Write<uint32_t>(checkValue);
    writer.Write<uint32_t>(size);
    while (writer.Size() < size)
        writer.Write<uint8_t>(static_cast<uint8_t>(writer.Size() % 251));
    return writer.Take();
}

} // namespace omvi::client
