#include "PluginLog.h"

#include "Platform/Boundary.h"
#include "Platform/File.h"
#include "Platform/FileTurn.h"
#include "Platform/LocalTime.h"
#include "Platform/Module.h"
#include "Platform/Path.h"

namespace omvi::usb
{
namespace
{

constexpr size_t kLongestMessage = 1023;
constexpr uint64_t kLargestFile = 10240000;
constexpr size_t kKilobytesKept = 8976;

std::string WithWindowsLineEnds(std::string_view text)
{
    return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\r\n");
}

OMVI_PRINTF(2, 0) bool Log(const char* level, const char* format, va_list arguments)
{
    return ExportBoundary(false, [&] {
        return CPluginLog::WriteLogLine(level, FormatList(format, arguments).substr(0, kLongestMessage));
    });
}

} // namespace

std::string CPluginLog::GetLogFilePath()
{
    return WithExtension(ModulePath(ThisModule()), ".log");
}

bool CPluginLog::WriteLogLine(const char* level, std::string_view text)
try
{
    const std::string path = GetLogFilePath();
    // Both instances of a plug-in program write the same file, and so do both programs that load the library. A trim
    // moves the end of the file to its start and cuts the file behind it, which would drop a line that another process
    // appended meanwhile, and two trims at once would move each other's bytes.
    const FileTurn turn{path};
    File file = File::Append(path);
    file.Write(AsBytes(WithWindowsLineEnds(IsoText(LocalNow()) + " [" + level + "] " + std::string{text} + '\n')));
    if (file.Size() > kLargestFile)
        TrimLogFile(path, kKilobytesKept);
    return true;
}
catch (const Win32Error&)
{
    return false;
}

void CPluginLog::TrimLogFile(const std::string& path, size_t kilobytesToKeep)
try
{
    File file{path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING};
    Bytes tail(kilobytesToKeep * 1024);
    const uint64_t size = file.Size();
    if (size <= tail.size())
        return;
    file.Seek(size - tail.size());
    tail.resize(file.Read(tail));
    file.Seek(0);
    file.Write(tail);
    file.Truncate();
}
catch (const Win32Error&)
{
    // The next line tries again.
}

#define OMVI_LOG_FUNCTION(Name, level)                                                                                 \
    bool Name(const char* format, ...)                                                                                 \
    {                                                                                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, format);                                                                                   \
        const bool written = Log(level, format, arguments);                                                            \
        va_end(arguments);                                                                                             \
        return written;                                                                                                \
    }

OMVI_LOG_FUNCTION(LogError, "ERROR")
OMVI_LOG_FUNCTION(LogWarning, "WARNING")
OMVI_LOG_FUNCTION(LogDebugWarning, "DEBUG_WARNING")
OMVI_LOG_FUNCTION(LogInfo, "INFO")

} // namespace omvi::usb
