// The two things that the preprocessing parses itself: a raw file, and the defect list of a sensor file.

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Simulators/Phantom/SensorFile.h"
#include "Tests/Support/Fuzzing.h"

#include "BlemishCorrection.h"
#include "Frames.h"
#include "RawFile.h"

namespace omvi
{

using namespace prepro;

constexpr int kSide = 16;

std::vector<Bytes> FuzzSeeds()
{
    Frame image = Flat(2, 2, 1000);
    ByteWriter rawFile;
    rawFile.WriteBytes(EncodeRawFileHead(ViewOf(image), true));
    rawFile.WriteArray<uint16_t>(image.pixels);
    rawFile.WriteBytes(EncodeImageDataChunk({.serialNumber = "05000123"}));
    return {rawFile.Take(), DefectList(phantom::MakeSensor(kSide, kSide))};
}

void Fuzz(ByteView input)
{
    ParseRawFile(input);
    try
    {
        Frame image = Flat(kSide, kSide, 1000);
        DoBlemishCorrection(ViewOf(image), ParseDefectList(input, DefectListSize::GroupCounts));
    }
    catch (const TruncatedInput&)
    {
    }
}

} // namespace omvi
