#pragma once

namespace omvi
{

/// All in which the two sources differ, apart from their resources.
struct SourceModel
{
    /// For `HXLINK_SetType`.
    int deviceType;
    /// The classic take type of the copies in the ring folder.
    const char* ringTakeType;
};

extern const SourceModel kSourceModel;

} // namespace omvi
