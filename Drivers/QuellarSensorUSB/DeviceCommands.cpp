#include "DeviceCommands.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Requests.h"

namespace omvi::quellar
{
namespace
{

constexpr size_t kProbeReplySize = 514;
constexpr size_t kVersionWordSize = 4;
constexpr size_t kFlashStateSize = 16;
constexpr size_t kSerialReplySize = 16;

std::optional<Bytes> Ask(UsbChannel& channel, const USB_COMMAND& command, size_t replySize)
{
    Bytes reply(replySize);
    return channel.Ask(command, reply) ? std::optional{std::move(reply)} : std::nullopt;
}

/// For the requests that carry the size of their reply.
std::optional<Bytes> Ask(UsbChannel& channel, const USB_COMMAND& command)
{
    return Ask(channel, command, command.length);
}

Bytes ArmParameters(const SettingsRecord& settings)
{
    constexpr uint32_t kUnitsPerIntegrationStep = 100;
    constexpr uint16_t kFixedSecondTime = 700;

    ByteWriter block;
    block.Write<uint16_t>(static_cast<uint16_t>(settings.integration_time * kUnitsPerIntegrationStep));
    block.Write<uint16_t>(kFixedSecondTime);
    block.Write<uint8_t>(settings.trig_mode == kCodeOn ? kCodeOn : kCodeOff);
    block.Write<uint8_t>(settings.binned_mode == kCodeOff ? kCodeOff : kCodeOn);
    return block.Take();
}

} // namespace

bool Probe(UsbChannel& channel)
{
    return Ask(channel, kProbe(kProbeReplySize)).has_value();
}

std::optional<VersionWord> ReadVersion(UsbChannel& channel)
{
    const auto reply = Ask(channel, kReadVersion(), kVersionWordSize);
    if (!reply)
        return std::nullopt;
    ByteReader reader{*reply};
    return VersionWord{reader.Read<uint16_t>(), reader.Read<uint8_t>() == 1, reader.Read<uint8_t>()};
}

std::optional<bool> QueryFlashState(UsbChannel& channel)
{
    const auto reply = Ask(channel, kReadFlashState(kFlashStateSize));
    return reply ? std::optional{reply->front() > std::byte{1}} : std::nullopt;
}

std::optional<InfoSections> ReadInfoSections(UsbChannel& channel)
{
    const auto announced = Ask(channel, kReadSections(), SectionSizes::kReplySize);
    const auto sizes = announced ? SectionSizes::Parse(*announced) : std::nullopt;
    const auto reply = sizes ? Ask(channel, kReadSections(sizes->Total())) : std::nullopt;
    return reply ? std::optional{InfoSections{*reply, *sizes}} : std::nullopt;
}

bool FetchSerial(UsbChannel& channel)
{
    return Ask(channel, kReadSerial(kSerialReplySize)).has_value();
}

bool StartAcquisition(UsbChannel& channel)
{
    return channel.SendCommand(kRunMode.Enter()) && channel.SendCommand(kAcquisitionMode.Enter());
}

bool Arm(UsbChannel& channel, const SettingsRecord& settings)
{
    const Bytes parameters = ArmParameters(settings);
    return channel.Tell(kSetArmParameters(parameters.size()), parameters) &&
           channel.SendCommand(kSetDarkSubtraction(static_cast<uint32_t>(settings.dark_subtract)));
}

} // namespace omvi::quellar
