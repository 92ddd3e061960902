#pragma once

#include "Platform/Twain.h"

namespace omvi
{

/// How a triplet ends: what `DS_Entry` returns, and what DAT_STATUS reports afterwards.
struct Outcome
{
    TW_UINT16 returnCode = TWRC_SUCCESS;
    TW_UINT16 conditionCode = TWCC_SUCCESS;
};

inline constexpr Outcome kSuccess{};
inline constexpr Outcome kTransferDone{TWRC_XFERDONE};
/// The source took a value near the one that was asked for.
inline constexpr Outcome kApproximated{TWRC_CHECKSTATUS};

constexpr Outcome Fail(TW_UINT16 conditionCode)
{
    return {TWRC_FAILURE, conditionCode};
}

} // namespace omvi
