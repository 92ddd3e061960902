#include "Tests/Support/SharedLog.h"

#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Platform/Text.h"
#include "Tests/Support/Waiting.h"

#include <numeric>

namespace omvi
{

std::vector<DWORD> RunWritersAtOnce(const std::string& program, const std::string& arguments,
                                    const std::vector<int>& writers, int count)
{
    const std::string startName = Format("OMVI.RunWritersAtOnce.%lu", GetCurrentProcessId());
    const Handle start{CreateEventA(nullptr, TRUE, FALSE, startName.c_str())};
    std::vector<Handle> programs;
    for (const int writer : writers)
        programs.push_back(
            StartProcess(Format("%s%s%s%s %d %d %s", ProgramFolder().c_str(), program.c_str(),
                                arguments.empty() ? "" : " ", arguments.c_str(), writer, count, startName.c_str())));
    SetEvent(start.Get());
    std::vector<DWORD> exitCodes;
    for (const Handle& program : programs)
        exitCodes.push_back(WaitForExit(program));
    return exitCodes;
}

bool WaitForStart(int argc, char** argv, int arguments)
{
    if (argc != arguments + 2)
        return false;
    const Handle start{OpenEventA(SYNCHRONIZE, FALSE, argv[argc - 1])};
    return start && WaitForSingleObject(start.Get(), kPatienceMilliseconds) == WAIT_OBJECT_0;
}

bool WritersLines::HasAll(int writer, int count) const
{
    std::vector<int> all(static_cast<size_t>(count));
    std::iota(all.begin(), all.end(), 0);
    const auto found = numbers.find(writer);
    return found != numbers.end() ? found->second == all : count == 0;
}

WritersLines ReadWritersLines(std::string_view text,
                              const std::function<std::optional<WrittenLine>(const std::string&)>& read)
{
    WritersLines lines;
    for (size_t begin = 0, end; (end = text.find("\r\n", begin)) != text.npos; begin = end + 2)
    {
        const std::string line{text.substr(begin, end - begin)};
        if (const std::optional<WrittenLine> written = read(line))
            lines.numbers[written->writer].push_back(written->number);
        else
            lines.broken.push_back(line);
    }
    return lines;
}

} // namespace omvi
