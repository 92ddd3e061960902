#include "QmUtil.h"

#include "CallerText.h"
#include "DiskSpace.h"
#include "Settings.h"

#include "Platform/Boundary.h"
#include "Platform/File.h"
#include "Platform/Module.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

using namespace util;

constexpr int kDefaultMaxKilobytes = 200;
constexpr size_t kMaxResourceText = 255;

/// The path's drive and the space that is left on it.
std::string DriveState(std::string_view path)
{
    const bool hasDrive = path.size() > 1 && path[1] == ':';
    ULARGE_INTEGER available{};
    if (hasDrive)
        GetDiskFreeSpaceExA(DiskRoot(path).c_str(), &available, nullptr, nullptr);
    return Format("%c: %lluKBDisk", hasDrive ? path.front() : '?', available.QuadPart / kKilobyte);
}

std::string MemoryState()
{
    MEMORYSTATUSEX memory{.dwLength = sizeof memory};
    GlobalMemoryStatusEx(&memory);
    return Format("%07lluKBRam %07lluKBRamPage", memory.ullAvailPhys / kKilobyte, memory.ullAvailPageFile / kKilobyte);
}

std::string LogLine(HMODULE textModule, UINT textId, const char* path, const char* message)
{
    char now[kDateTimeTextSize];
    GetActTimeDateStr(now, "YYYY.MM.DD", "HH:MM:SS");
    const std::string text = LoadResourceText(textModule, textId).substr(0, kMaxResourceText);
    return Format("%s %s %s - %s - %s\r\n", now, DriveState(path).c_str(), MemoryState().c_str(), message,
                  text.empty() ? "No resource" : text.c_str());
}

/// Returns the log's new size.
uint64_t Append(const std::string& logFile, const std::string& line)
{
    File log = File::Append(logFile);
    log.Write(AsBytes(line));
    return log.Size();
}

/// A full log is cut well below its limit, so that the next lines need no cut.
int KilobytesToKeep(int maximum)
{
    constexpr int kMargin = 10;
    constexpr int kSmallLog = 5;
    return maximum >= kMargin ? std::max(maximum - kMargin, kSmallLog) : (maximum + 1) / 2;
}

} // namespace

BOOL WINAPI WriteErrorLog(const char* logFile, HMODULE textModule, UINT textId, int maxKilobytes, const char* path,
                          const char* message)
{
    if (!textModule || !path || !message)
        return FALSE;
    return ExportBoundary(false, [&] {
        const std::string log = TextOf(logFile).empty() ? Settings().ReadText("DEBUG", "LogFile") : logFile;
        const uint64_t size = Append(log, LogLine(textModule, textId, path, message));
        const int maximum = maxKilobytes < 0 ? kDefaultMaxKilobytes : maxKilobytes;
        if (maximum > 0 && size / kKilobyte > static_cast<uint64_t>(maximum))
            filecut(log.c_str(), KilobytesToKeep(maximum));
        return true;
    });
}

} // namespace omvi
