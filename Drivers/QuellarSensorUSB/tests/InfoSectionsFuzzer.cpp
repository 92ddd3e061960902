#include "Drivers/QuellarSensorUSB/tests/FactoryFlash.h"
#include "InfoSections.h"
#include "Platform/ByteWriter.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>

namespace omvi
{
namespace
{

using namespace quellar;

/// The sizes' reply, then the sections as the sensor sends them.
Bytes SensorReply(ByteView sizes, ByteView sections)
{
    ByteWriter reply;
    reply.WriteBytes(sizes);
    reply.WriteBytes(sections);
    return reply.Take();
}

SectionSizes PlainSizes()
{
    SectionSizes sizes;
    for (size_t section = 0; section < kSectionCount; ++section)
        sizes.sizes[section] = static_cast<uint16_t>(kSectionLayouts[section].size);
    return sizes;
}

/// Each section holds its own bytes of the reply, however long the sensor said it is.
void CheckPlaces(const InfoSections& sections, ByteView reply, const SectionSizes& sizes)
{
    size_t at = 0;
    for (size_t section = 0; section < kSectionCount; ++section)
    {
        if (!std::ranges::equal(sections[section], reply.subspan(at, kSectionLayouts[section].size)))
            std::abort();
        at += sizes.sizes[section];
    }
}

/// What the driver writes back to the flash must read as it was, by the sensor's own account of its flash.
void CheckWriteBack(const InfoSections& sections)
{
    usbsim::QuellarFlash flash = FactoryFlash();
    for (size_t section = 0; section < kSectionCount; ++section)
        if (!flash.WriteHexText(sections.WriteInfoSectionHex(section)))
            std::abort();
    const InfoSections readBack{flash.Sections(), PlainSizes()};
    for (size_t section = 0; section < kSectionCount; ++section)
        if (!std::ranges::equal(readBack[section], sections[section]))
            std::abort();
}

} // namespace

/// Each write-back goes to a copy of the simulated sensor's flash of 64 KB.
FuzzLimits FuzzInputLimits()
{
    return {.heapBytes = size_t{1} << 20};
}

std::vector<Bytes> FuzzSeeds()
{
    Bytes enlarged(70 + 50 + 72);
    enlarged[4] = std::byte{'7'};
    enlarged[38] = std::byte{10};
    enlarged[40] = std::byte{20};
    enlarged[70 + 50 + 65] = std::byte{5};
    return {SensorReply(AsBytes(std::array<uint16_t, 3>{70, 50, 72}), enlarged),
            SensorReply(AsBytes(std::array<uint16_t, 3>{66, 40, 72}), FactoryFlash().Sections())};
}

void Fuzz(ByteView input)
{
    if (input.size() < SectionSizes::kReplySize)
        return;
    const auto sizes = SectionSizes::Parse(input.first(SectionSizes::kReplySize));
    if (!sizes)
        return;

    // The driver asks for exactly as many bytes as the sizes add up to.
    const ByteView rest = input.subspan(SectionSizes::kReplySize);
    if (rest.size() < sizes->Total())
        return;
    const ByteView reply = rest.first(sizes->Total());
    const InfoSections sections{reply, *sizes};
    CheckPlaces(sections, reply, *sizes);
    CheckWriteBack(sections);
}

} // namespace omvi
