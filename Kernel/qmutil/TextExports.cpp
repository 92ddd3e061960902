#include "QmUtil.h"

#include "CallerText.h"

#include <cstring>

namespace omvi
{

char* WINAPI lstrncpy(char* target, const char* text, int size)
{
    // The text may be a field without a NUL, so no more of it is read than can be stored.
    if (const auto room = static_cast<int16_t>(size); room > 0)
        util::StoreText(target, text ? std::string_view{text, strnlen(text, room - 1)} : "", room);
    return target;
}

char* WINAPI lstrncat(char* target, const char* text, int size)
{
    const int length = lstrlenA(target);
    if (const auto room = static_cast<int16_t>(size); target && room > length)
        lstrncpy(target + length, text, room - length);
    return target;
}

short WINAPI lstrncmp(const char* text1, const char* text2, short count)
{
    for (short index = 0; index < count; ++index)
        if (text1[index] != text2[index])
            return static_cast<signed char>(text1[index]) < static_cast<signed char>(text2[index]) ? -1 : 1;
    return 0;
}

} // namespace omvi
