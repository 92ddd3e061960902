#pragma once

#include <cstddef>
#include <cstdint>

namespace omvi
{

#pragma pack(push, 1)
/// The patient as `MC_TakeImage` reads it.
struct tagPATIENT
{
    char Name[33] = "Unknown";
    char FirstName[33] = "Unknown";
    uint16_t BirthYear = 1880;
    uint8_t BirthMonth = 1;
    uint8_t BirthDay = 1;
    char Unused1[21] = {};
    char Id[22] = {};
    char Unused2 = 0;
};
#pragma pack(pop)

static_assert(sizeof(tagPATIENT) == 114 && offsetof(tagPATIENT, BirthYear) == 66 && offsetof(tagPATIENT, Id) == 91);

} // namespace omvi
