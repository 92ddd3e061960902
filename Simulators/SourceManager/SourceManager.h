#pragma once

#include "Platform/Twain.h"

// A twain_32.dll that does nothing but record what sources send it. A test loads it and then calls a source itself, in
// the part of a source manager, so this is where what the source sends back arrives. It stays in its own folder: where
// a source or an application looks for the workstation's source manager, they find Wine's own.

namespace omvi
{

inline constexpr char kRecordingManagerPath[] = "C:\\Simulators\\twain_32.dll";

struct SourceMessage
{
    TW_UINT32 sourceId;
    TW_UINT32 applicationId;
    TW_UINT32 group;
    TW_UINT16 type;
    TW_UINT16 message;
    void* data;

    bool operator==(const SourceMessage&) const = default;
};

/// Hands out the oldest message and forgets it; FALSE when there is none.
extern "C" BOOL WINAPI DSM_NextMessage(SourceMessage* message);

} // namespace omvi
