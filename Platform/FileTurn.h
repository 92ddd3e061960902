#pragma once

#include "Platform/Bytes.h"
#include "Platform/Handle.h"

#include <string>

namespace omvi
{

/// The turn of one writer of a file that several processes write, such as a log: while a writer has it, no other
/// writer that takes turns at the same file has it, in whichever process. Under Wine, processes that append at once
/// through handles that may only append write over each other's lines; and a writer that cuts a file must keep the
/// others out until it is done.
class FileTurn
{
public:
    /// Waits for the turn. A writer that keeps it for longer has hung, and must not silence this one: the writer then
    /// goes on without the turn.
    explicit FileTurn(const std::string& path, DWORD patienceMilliseconds = 10000);
    ~FileTurn();
    FileTurn(const FileTurn&) = delete;
    FileTurn& operator=(const FileTurn&) = delete;

private:
    Handle m_mutex;
    bool m_owned = false;
};

/// Appends to a file that other processes append to as well, in one write during this writer's turn, so that no line
/// of another writer is lost or mixed with these bytes. Creates the file when it is missing. Throws `Win32Error`.
void AppendInTurn(const std::string& path, ByteView bytes);

} // namespace omvi
