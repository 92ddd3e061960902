#pragma once

#include <cstdint>

enum CheckApiResult : int32_t
{
    CHECK_API_MATCH = 0,
    CHECK_API_MISMATCH = 1,
    CHECK_API_ERROR = 2,
};

/// Asks the device at that address whether it speaks version 1, revision 15 of the protocol. Takes up to 20 s.
extern "C" int32_t __stdcall CheckApiVersion(const char* address, int32_t port);
