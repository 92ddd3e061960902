#include "HostErrors.h"

#include <algorithm>
#include <span>

namespace omvi
{
namespace
{

using enum HxlinkErrorCode;

struct Meaning
{
    uint16_t answer;
    HxlinkErrorCode code;
};

constexpr Meaning kDatabaseAnswers[] = {
    {1, Parameter}, {2, Cancelled}, {3, FileOpen},      {4, FileClose}, {5, FileRead},
    {6, FileWrite}, {13, Dialog},   {14, Memory},       {15, Resource}, {16, DiskFull},
    {28, Timeout},  {29, System},   {30, AccessDenied}, {31, Path},     {35, TaskSwitch},
};

constexpr Meaning kTakeAnswers[] = {
    {1001, Cancelled},
    {1002, Parameter},
    {1005, NoComponent},
    {1102, Memory},
    {1103, Configuration},
    {1104, Configuration},
    {1201, NoSensor},
    {1203, SensorPower},
    {1204, Configuration},
    {1205, SensorInvalid},
    {1206, SensorFile},
    {1210, Database},
    {1214, ClientNotInitialized},
    {1215, ComponentInUse},
    {1216, Dialog},
    {1217, ComponentNeedsUpdate},
    {1218, NetworkDown},
    {1219, Timeout},
    {1220, FileIo},
    {1221, ImageInvalid},
    {1222, SensorFile},
    {1223, SensorFile},
    {1224, NoConnection},
    {1225, Disconnected},
};

constexpr Meaning kFilterAnswers[] = {{1, Cancelled}, {2, Parameter}, {3, Memory}, {4, Dialog}, {5, Parameter}};

HxlinkErrorCode LookUp(std::span<const Meaning> table, uint16_t answer, HxlinkErrorCode otherwise)
{
    const auto found = std::ranges::find(table, answer, &Meaning::answer);
    return found == table.end() ? otherwise : found->code;
}

} // namespace

HxlinkErrorCode DatabaseError(uint16_t answer)
{
    return LookUp(kDatabaseAnswers, answer, Database);
}

HxlinkErrorCode TakeError(uint16_t answer)
{
    return LookUp(kTakeAnswers, answer, Module);
}

HxlinkErrorCode FilterError(uint16_t answer)
{
    return LookUp(kFilterAnswers, answer, Module);
}

} // namespace omvi
