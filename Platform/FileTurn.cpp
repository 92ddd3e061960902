#include "Platform/FileTurn.h"

#include "Platform/File.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

/// The same for the path in any case, as the writers of one file name it, and short enough for any path: a mutex name
/// has no backslash and at most MAX_PATH characters.
std::string MutexName(std::string path)
{
    CharUpperBuffA(path.data(), static_cast<DWORD>(path.size()));
    uint64_t hash = 14695981039346656037u; // FNV-1a
    for (const char c : path)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return Format("OMVI.FileTurn.%016llx", static_cast<unsigned long long>(hash));
}

} // namespace

FileTurn::FileTurn(const std::string& path, DWORD patienceMilliseconds)
    : m_mutex{CreateMutexA(nullptr, FALSE, MutexName(path).c_str())}
{
    if (!m_mutex)
        return;
    const DWORD result = WaitForSingleObject(m_mutex.Get(), patienceMilliseconds);
    // A writer that ended during its turn left at most its own work on the file unfinished.
    m_owned = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

FileTurn::~FileTurn()
{
    if (m_owned)
        ReleaseMutex(m_mutex.Get());
}

void AppendInTurn(const std::string& path, ByteView bytes)
{
    const FileTurn turn{path};
    File::Append(path).Write(bytes);
}

} // namespace omvi
