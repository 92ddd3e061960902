#include "PreProFixture.h"

#include "Platform/File.h"
#include "Platform/GlobalBlock.h"

namespace omvi
{

Frame PictureOf(HGLOBAL header, HGLOBAL bits)
{
    const BITMAPINFOHEADER info = LockedBlock<BITMAPINFOHEADER>{header}.front();
    Frame picture = phantom::Flat(info.biWidth, info.biHeight, 0);
    if (info.biBitCount == 8)
        std::copy_n(LockedBlock<uint8_t>{bits}.data(), picture.pixels.size(), picture.pixels.data());
    else
        std::copy_n(LockedBlock<uint16_t>{bits}.data(), picture.pixels.size(), picture.pixels.data());
    return picture;
}

PreProFixture::PreProFixture()
{
    QN3P_SetLogCallback([](const char* line) { log += line; });
}

void PreProFixture::Calibrate(const phantom::Sensor& sensor)
{
    WriteWholeFile(sensorFile, SensorFile(sensor));
}

Outcome PreProFixture::Process(Frame raw, const Request& request)
{
    const std::string ini = folder + "qn3.ini";
    const bool saves = request.settings.find("SAVE") != std::string::npos;
    WriteTextFile(ini, (saves ? "[QN3]\n" : "[QN3]\nSAVEFLAGS=0\n") + request.settings);
    log.clear();

    OwnedTake take;
    SetFieldText(take.ClassicTakeType, request.takeType);
    take.hComment = GlobalBlock::OfText(request.description).Release();
    EXPECT_EQ(QN3P_Initialize(nullptr, ini.c_str(), 1), 0);
    EXPECT_EQ(QN3P_SetSensorData(request.sensorType, request.hardBinning, request.serial.c_str(), nullptr,
                                 sensorFile.c_str()),
              0);
    EXPECT_EQ(QN3P_SetPreProOptions(request.bitDepth, request.softBinning, request.transform, nullptr), 0);

    Outcome outcome;
    outcome.code = QN3P_PrePro(raw.pixels.empty() ? nullptr : raw.pixels.data(), raw.width, raw.height,
                               request.roi ? &*request.roi : nullptr, &take);
    outcome.take = take;
    if (take.hHeader)
    {
        EXPECT_EQ((GlobalFlags(take.hHeader) | GlobalFlags(take.hBits)) & GMEM_LOCKCOUNT, 0u);
        outcome.header = LockedBlock<BITMAPINFOHEADER>{take.hHeader}.front();
        outcome.headerTable = ToBytes(LockedBlock{take.hHeader}.subspan(sizeof outcome.header));
        outcome.picture = PictureOf(take.hHeader, take.hBits);
    }
    return outcome;
}

} // namespace omvi
