#include "Common/Image/Take.h"
#include "Platform/GlobalBlock.h"
#include "Script.h"

using namespace omvi;
using namespace omvi::acquisition;

namespace
{

tagTAKE Read(HGLOBAL record)
{
    return LockedBlock<const tagTAKE>{record}.front();
}

/// Three changes whose order shows in the result.
uint8_t Filtered(int filter, uint8_t value)
{
    return static_cast<uint8_t>(filter == 4 ? value / 2 : filter == 7 ? 255 - value : value + 1);
}

} // namespace

extern "C" WORD WINAPI QGM_CheckVersion(WORD requested, WORD*)
{
    return Answer(__func__, std::to_string(requested), TRUE);
}

extern "C" WORD WINAPI QGM_LRMarker(HGLOBAL record)
{
    return Answer(__func__, std::string{FieldText(Read(record).ClassicTakeType)});
}

extern "C" WORD WINAPI QGM_SetMark(HGLOBAL record)
{
    return Answer(__func__, std::string{FieldText(Read(record).SW)});
}

extern "C" WORD WINAPI QGM_FilterEx(int filter, int a, int b, HGLOBAL record, uint32_t* result, const uint32_t* block)
{
    const tagTAKE take = Read(record);
    std::string arguments = std::to_string(filter) + ", " + std::to_string(a) + ", " + std::to_string(b) + ", ";
    arguments += FieldText(take.ClassicTakeType);
    if (std::count(result, result + 4, 0u) != 4)
        arguments += ", used result area";
    for (size_t i = 0; block && i < block[0] / sizeof *block; ++i)
        arguments += ", " + std::to_string(block[i]);

    std::fill_n(result, 4, 1);
    const WORD answer = Answer(__func__, arguments);
    if (answer == 0)
        for (uint8_t& value : LockedBlock<uint8_t>{take.hBits})
            value = Filtered(filter, value);
    return answer;
}
