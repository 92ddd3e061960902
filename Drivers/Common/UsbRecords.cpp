#include "Drivers/Common/UsbRecords.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

namespace omvi
{

Bytes EncodeCommand(const USB_COMMAND& command)
{
    ByteWriter writer;
    writer.Write<uint32_t>(command.request);
    writer.Write<uint32_t>(command.value);
    writer.Write<uint32_t>(command.length);
    return writer.Take();
}

USB_STATUS ParseStatus(std::span<const std::byte, USB_STATUS::kSize> record)
{
    constexpr size_t kSerialOffset = 8;
    ByteReader reader{record};
    USB_STATUS status;
    status.mode = reader.Read<uint8_t>();
    status.state = reader.Read<uint8_t>();
    status.error = reader.Read<uint8_t>();
    reader.Seek(kSerialOffset);
    status.serial = reader.Read<uint32_t>();
    return status;
}

} // namespace omvi
