#include "TakePackets.h"

#include "Simulators/FlashImage/FlashImage.h"

namespace omvi::ethernet
{
namespace
{

constexpr uint16_t kPixelSize = 15;
constexpr int kBorderColumns = 2;

constexpr std::array<uint16_t, 4> kSignature{0x5167, 0x4E41, 0x7475, 0x5245};

constexpr char kCalibTableDescriptor[] =
    "W #State\nW #NoOfQN3CalibIDs\nGRPSTART NoOfQN3CalibIDs #QN3CalibIDGrp\nW #CalibIDVersion\nW #CalibIDRevision\n"
    "W #SensorType\nDW #SerialNo\nDW #NoOfQATests\nDATE #DateLastQATest\nW #Binning\nW #CalibrationType\nW #DeviceID\n"
    "GRPEND\n";

Packet& AddCalibId(Packet& packet, const AttachedSensor& sensor, uint32_t binning = 1)
{
    return packet.AddWord("CalibIDVersion", 1)
        .AddWord("CalibIDRevision", 0)
        .AddWord("SensorType", sensor.type)
        .AddDWord("SerialNo", sensor.serialNo)
        .AddDWord("NoOfQATests", sensor.qaTests)
        .AddDate("DateLastQATest", sensor.lastQaTest)
        .AddWord("Binning", binning)
        .AddWord("CalibrationType", sensor.calibrationType);
}

std::vector<std::span<const uint16_t>> Blocks(std::span<const uint16_t> words, size_t blockWords)
{
    std::vector<std::span<const uint16_t>> blocks;
    for (size_t start = 0; start < words.size(); start += blockWords)
        blocks.push_back(words.subspan(start, std::min(blockWords, words.size() - start)));
    return blocks;
}

Packet& AddSerial(Packet& packet, std::string name, std::string serial)
{
    serial.resize(16);
    return packet.AddArray(std::move(name), AsBytes(serial));
}

Packet& AddImageHeader(Packet& packet, const Exposure& exposure, const Settings& settings)
{
    packet.Echo(exposure.request, {"SessionID", "PatientLastName", "PatientFirstName", "BirthDate", "RecordingDate",
                                   "RecordingTime", "DoctorName", "CardID"});
    packet.AddText("DBID", exposure.request.Text("DbID")).Echo(exposure.request, {"PcName"});
    packet.AddWord("NoOfPartImages", static_cast<uint32_t>(exposure.parts.size()));
    AddSerial(packet, "QN3SerialNo", settings.serialNo);
    AddSerial(packet, "RZ1SerialNo", settings.moduleSerialNo);
    packet.AddWord("HWVersion", 2).AddWord("HWRevision", 1).AddWord("SWVersion", 1).AddWord("SWRevision", 4);
    packet.Echo(exposure.request,
                {"Binning", "RecordingMode", "RecordingType", "ToothNo", "ImageOrientation", "CombiMode"});
    packet.AddWord("StateSensor1", settings.sensor1.has_value()).AddWord("StateSensor2", settings.sensor2.has_value());
    // No X-ray generator is connected that could report these.
    for (const char* name :
         {"DataOstravineValid", "DeviceTypeOstravine", "XrayDuration", "KV", "MA", "ToothNoOstravine"})
        packet.AddWord(name, 0);
    return packet.AddBytes("BLOB", "ErrorLog", {});
}

/// The fields with which the first and the last packet of a part image start.
Packet PartPacket(Function function, const Packet& request, uint32_t number)
{
    return Packet{function}.Echo(request, {"SessionID"}).AddWord("PartImageNo", number).AddWord("PartImageState", 0);
}

Packet PartBegin(const Packet& request, const PartImage& part, uint32_t number, uint32_t totalExposures)
{
    Packet packet = PartPacket(kPartBegin, request, number);
    packet.AddWord("NoOfColumns", static_cast<uint32_t>(part.frame.width - kBorderColumns))
        .AddWord("NoOfRows", static_cast<uint32_t>(part.frame.height))
        .AddWord("ImageType", 1)
        .AddDWord("PartImageLength", static_cast<uint32_t>(part.frame.pixels.size()))
        .AddWord("PixelSize", kPixelSize)
        .AddDWord("PartImgCrc", 0)
        .AddWord("Compression", 0)
        .AddDWord("SensorHWVersion", 3)
        .AddDWord("TotalExposures", totalExposures)
        .AddWord("DeviceID", part.slot)
        .AddWord("DAC0Reference", 128)
        .AddWord("DarkOffset", 0)
        .AddWord("ImageOffset", 0)
        .AddWord("IntegrationTime", 700)
        .AddWord("EventThreshold", 40)
        .AddWord("GainCorrection", 0)
        .AddWord("DarkCorrectionPerformed", 1)
        .AddWord("PartHistoryCode", 0)
        .AddDWord("NoOfQATestsSensor", part.sensor.qaTests);
    return AddCalibId(packet, part.sensor, request.Number("Binning"));
}

} // namespace

Packet ImageRequest(const ForeignTake& take)
{
    return Packet{kReqImage}
        .AddBytes("ID", "SessionID", Bytes(22, std::byte{0x5A}))
        .AddText("PatientLastName", take.lastName)
        .AddText("PatientFirstName", take.firstName)
        .AddDate("BirthDate", take.birthDate)
        .AddDate("RecordingDate", {24, 12, 2009})
        .AddTime("RecordingTime", {9, 5, 7})
        .AddText("DoctorName", take.doctor)
        .AddText("CardID", "4711")
        .AddText("DbID", "200510200800000")
        .AddText("PcName", take.pcName)
        .AddWord("Binning", take.binning)
        .AddWord("RecordingMode", 10)
        .AddWord("RecordingType", 0)
        .AddWord("ToothNo", take.toothNo)
        .AddDWord("ImageOrientation", take.orientation)
        .AddWord("CombiMode", 0);
}

Packet CalibTable(const Settings& settings)
{
    Packet table{.function = kCalibTable, .descriptor = kCalibTableDescriptor};
    table.AddWord("State", 1).AddWord("NoOfQN3CalibIDs", settings.sensor1.has_value() + settings.sensor2.has_value());
    if (settings.sensor1)
        AddCalibId(table, *settings.sensor1).AddWord("DeviceID", kSlot1);
    if (settings.sensor2)
        AddCalibId(table, *settings.sensor2).AddWord("DeviceID", kSlot2);
    return table;
}

std::vector<Packet> CalibData(Slot slot, const AttachedSensor& sensor, size_t blockWords)
{
    std::vector<uint16_t> words =
        phantom::FlashRows(sensor.flash ? *sensor.flash : phantom::FlashImage(sensor.phantom));
    const auto dataWords = static_cast<uint32_t>(words.size());
    words.insert(words.end(), kSignature.begin(), kSignature.end());
    const auto blocks = Blocks(words, blockWords);

    std::vector<Packet> packets;
    for (const std::span<const uint16_t> block : blocks)
    {
        Packet& packet = packets.emplace_back(Packet{kCalibData}.AddWord("State", 1).AddWord("DeviceID", slot));
        AddCalibId(packet, sensor)
            .AddWord("CalibDataVersion", 1)
            .AddWord("CalibDataRevision", 0)
            .AddWord("NoOfColumns", static_cast<uint32_t>(sensor.phantom.width))
            .AddWord("NoOfRows", static_cast<uint32_t>(sensor.phantom.height))
            .AddWord("PixelSize", kPixelSize)
            .AddWord("Compression", 0)
            .AddDWord("CRC", 0)
            .AddWord("NoOfSignatureWords", kSignature.size())
            .AddDWord("NoOfDataWords", dataWords)
            .AddWord("CurrentBlockNumber", static_cast<uint32_t>(packets.size()))
            .AddWord("NoOfTotalBlocks", static_cast<uint32_t>(blocks.size()))
            .AddWords("BLOBW", "Data", block);
    }
    packets.push_back(Packet{kCalibDataEnd}.AddWord("DeviceID", slot).Describe());
    return packets;
}

Packet DisplayFormat(const Display& display)
{
    return Packet{kDisplayFormat}
        .AddWord("State", 1)
        .AddWord("FontName", display.fontName)
        .AddWord("NoOfPixel", 128)
        .AddWord("FontColorRed", display.fontColour[0])
        .AddWord("FontColorGreen", display.fontColour[1])
        .AddWord("FontColorBlue", display.fontColour[2])
        .AddWord("BackgroundColorRed", display.backgroundColour[0])
        .AddWord("BackgroundColorGreen", display.backgroundColour[1])
        .AddWord("BackgroundColorBlue", display.backgroundColour[2])
        .AddWords("SBLOBW", "StringIDs", display.stringIds);
}

std::vector<Packet> ImagePackets(const Exposure& exposure, const Settings& settings, uint32_t totalExposures)
{
    std::vector<Packet> packets;
    AddImageHeader(packets.emplace_back(Packet{kImageBegin}), exposure, settings);

    uint32_t number = 0;
    for (const PartImage& part : exposure.parts)
    {
        packets.push_back(PartBegin(exposure.request, part, ++number, totalExposures));
        uint32_t sequence = 0;
        for (const std::span<const uint16_t> block : Blocks(part.frame.pixels, settings.imageBlockWords))
            packets.emplace_back(Packet{kImageBlock})
                .Echo(exposure.request, {"SessionID"})
                .AddDWord("SequenceNo", ++sequence)
                .AddWords("BLOBW", "PictureData", block);
        packets.push_back(PartPacket(kPartEnd, exposure.request, number));
    }

    packets.emplace_back(Packet{kImageEnd})
        .Echo(exposure.request, {"SessionID"})
        .AddWord("TerminationState", 0)
        .AddWord("NoOfPartImages", number);
    return packets;
}

Packet LastImageDetails(const Exposure& exposure, const Settings& settings, bool held)
{
    Packet packet{kLastImage};
    packet.AddWord("State", 1).AddWord("ImageKind", held).AddWord("RescueCause", held);
    return AddImageHeader(packet, exposure, settings);
}

} // namespace omvi::ethernet
