#include "LumadoDoc.h"

#include "Platform/File.h"
#include "Platform/Process.h"
#include "Platform/Text.h"

#include "ProgramList.h"

namespace omvi::discstart
{
namespace
{

constexpr int kPageFileRetries = 5;

} // namespace

CLumadoDoc CLumadoDoc::OnNewDocument(const Medium& medium)
{
    const std::string page = medium.ExpandPlaceholders(medium.Settings().ReadText("Config", "StartUrl", "index.htm"));
    const std::string path = medium.GetPagePath(page);
    CleanUpVantiroMgr(path);
    return {path};
}

CLumadoDoc CLumadoDoc::OnOpenDocument(const CLumadoCommandLineInfo& commandLine, Medium& medium, CTargetQueue& queue,
                                      const Timings& timings)
{
    const std::string path = AbsolutePath(commandLine.PageFile());
    for (int retry = 0; retry < kPageFileRetries && !FileExists(path); ++retry)
        std::this_thread::sleep_for(timings.pageFileRetry);
    File::Open(path).Close();

    if (const std::string language = commandLine.GetSwitch("lcid"); !language.empty())
        medium.SelectLanguage(LeadingInt(language));
    if (const std::string targets = commandLine.GetSwitch("targets"); !targets.empty())
    {
        queue.AddTargets(targets);
        queue.Start();
    }
    return {path};
}

std::string ResumeCommand(const Medium& medium, const std::string& targets)
{
    const std::string page = medium.GetPagePath(targets.empty() ? "index.htm" : "wait.htm");
    const std::string targetsSwitch = "targets:" + targets;
    return Quoted(medium.ProgramPath()) + ' ' + Quoted(page) + ' ' +
           (targets.find(' ') == targets.npos ? targetsSwitch : Quoted(targetsSwitch)) +
           " lcid:" + std::to_string(medium.Language());
}

} // namespace omvi::discstart
