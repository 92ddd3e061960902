#include "Update/SWUpdateJob.h"

#include "Base/ControlLog.h"
#include "Base/Files.h"
#include "Platform/Text.h"

namespace omvi::ctl
{
namespace
{

constexpr const char* kResultName = "SWUPDATE";
constexpr const char* kAnswerPath = "//COMMAND/RESULTS/RESULT";
constexpr uint32_t kMaxBlockLength = 524288;
constexpr uint16_t kExpertMode = 3;

// Each name stands at its code.
constexpr std::array kImageSources{"", "SuiFile"};
constexpr std::array kUpdateModes{"", "Auto", "Version", "Expert"};
constexpr std::array kJobStates{"Unknown",      "JobStart",    "JobDone",   "ReparingMemory",
                                "ReadingImage", "Programming", "Verifying", "PartialJobStart"};
constexpr std::array kJobResults{"undefined", "OK", "ErrorNotGranted", "ErrorExecution", "ErrorCancelled"};

uint16_t CodeOf(std::span<const char* const> names, const std::string& name)
{
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? 0 : static_cast<uint16_t>(found - names.begin());
}

const char* JobStateName(uint16_t code)
{
    return code < kJobStates.size() ? kJobStates[code] : "undefined";
}

const char* JobResultName(uint16_t code)
{
    return code < kJobResults.size() ? kJobResults[code] : "undefined";
}

const char* StatusName(uint16_t status)
{
    return status == kGranted ? "OK" : "FAILED";
}

bool ReadProgress(const CQmNetData& packet, const char* name, uint8_t& field)
{
    std::array<uint8_t, 1> item{field};
    const bool present = ReadIfPresent(packet, name, item);
    field = item[0];
    return present;
}

/// Answers with `choice` if the device's list holds it.
bool Choose(const CQmNetData& request, uint16_t choice, CQmNetDataItem& answerItem)
{
    std::span<const uint16_t> offered;
    ReadIfPresent(request, "Data", offered);
    if (std::ranges::find(offered, choice) == offered.end())
        return false;
    answerItem.SetData(choice);
    return true;
}

Element WriteComponents(const std::string& text)
{
    Element list{"COMPONENTS"};
    for (const std::string& line : Split(text, '\n'))
        list.Add({"COMPONENT"}).Set("value", line);
    return list;
}

} // namespace

CSWUpdateJob::Values CSWUpdateJob::Snapshot() const
{
    const std::lock_guard lock{m_mutex};
    return m_values;
}

void CSWUpdateJob::ReadCommand(const Element& step)
{
    const std::lock_guard lock{m_mutex};
    m_values.status = kGranted;
    m_values.protocolFile = step.Get("protocolfile");
    m_values.versionId = step.GetWord("swupdateversionid");
    m_values.deviceIndex = step.GetWord("deviceindex");
    if (m_values.imageFile.empty())
        m_values.imageFile = step.Get("sui");
    m_values.imageSource = CodeOf(kImageSources, step.Get("imagesourceid"));
    m_values.updateMode = CodeOf(kUpdateModes, step.Get("swupdatemodeid"));
}

void CSWUpdateJob::ToNetData(CQmNetData& request) const
{
    const Values job = Snapshot();
    WriteIfPresent(request, "ImageSourceID", job.imageSource);
    WriteIfPresent(request, "SWUpdateMode", job.updateMode);
    WriteIfPresent(request, "VersionID", job.versionId);
    WriteIfPresent(request, "Index", job.deviceIndex);
    WriteIfPresent(request, "State", job.status);
    WriteIfPresent(request, "SelectedID", job.versionId);
    WriteIfPresent(request, "DeviceID", job.deviceIndex);
}

void CSWUpdateJob::Reset()
{
    const std::lock_guard lock{m_mutex};
    m_values.status = kGranted;
    m_values.jobResult = 0;
    m_values.protocolFile.clear();
    m_values.deviceText.clear();
    m_values.deviceId.clear();
    m_values.versionId = 0;
    m_values.progressCurrent = 0;
    m_values.progressTotal = 0;
}

bool CSWUpdateJob::OfferImageSource(const CQmNetData& request, CQmNetData& answer) const
{
    return Choose(request, Snapshot().imageSource, answer["ImageSourceID"]);
}

bool CSWUpdateJob::OfferUpdateMode(const CQmNetData& request, CQmNetData& answer) const
{
    return Choose(request, Snapshot().updateMode, answer["SWUpdateMode"]);
}

bool CSWUpdateJob::ServeImageBlock(const CQmNetData& request, CQmNetData& answer) const
{
    uint32_t offset = 0;
    uint32_t length = 0;
    ReadIfPresent(request, "Offset", offset);
    ReadIfPresent(request, "Length", length);
    if (length > kMaxBlockLength)
    {
        WriteControlLog(Level::Error, "SWUPDATE: A block of %u bytes does not fit into an answer", length);
        return false;
    }
    const std::optional<Bytes> block = TryReadFilePart(Snapshot().imageFile, offset, length);
    if (!block)
    {
        WriteControlLog(Level::Error, "SWUPDATE: Could not read requested SUI File");
        return false;
    }
    answer["State"].SetData(kGranted);
    answer["Data"].SetData(ByteView{*block});
    return true;
}

void CSWUpdateJob::FromStateAnswer(const CQmNetData& answer)
{
    const std::lock_guard lock{m_mutex};
    m_values.status = kGranted;
    ReadIfPresent(answer, "Data", m_values.deviceText);
    ReadIfPresent(answer, "DeviceId", m_values.deviceId);
    ReadProgress(answer, "ProgressTotal", m_values.progressTotal);

    // Next to a progress, `State` says where the job is; otherwise how it has ended.
    if (!ReadProgress(answer, "ProgressCurrent", m_values.progressCurrent))
        ReadIfPresent(answer, "State", m_values.jobResult);
    else if (!ReadIfPresent(answer, "State", m_values.jobState))
        m_values.jobState = 0;
}

void CSWUpdateJob::StateFromAnswer(const CQmNetData& refusal)
{
    const std::lock_guard lock{m_mutex};
    ReadIfPresent(refusal, "State", m_values.status);
}

void CSWUpdateJob::TakeSelectVersionList(const CQmNetData& offer, ResultDocument& result)
{
    TakeOffer(offer, result, "ReqSelectSwVersion");
}

void CSWUpdateJob::TakeDeviceUpdateList(const CQmNetData& offer, ResultDocument& result)
{
    TakeOffer(offer, result, "ReqDeviceSwUpdate");
}

void CSWUpdateJob::TakeOffer(const CQmNetData& offer, ResultDocument& result, const char* elementName)
{
    std::string text;
    if (!ReadIfPresent(offer, "Data", text) || text.empty())
        return;
    result.Change([&](Element& root) {
        root.Remove(elementName);
        root.Add({elementName}).Add(WriteComponents(text));
    });
    TakeDeviceVersionList(offer);
}

void CSWUpdateJob::TakeDeviceVersionList(const CQmNetData& answer)
{
    const std::lock_guard lock{m_mutex};
    if (std::string text; ReadIfPresent(answer, "Data", text) && !text.empty())
        m_values.versionText = std::move(text);
}

void CSWUpdateJob::ClearVersionText()
{
    const std::lock_guard lock{m_mutex};
    m_values.versionText.clear();
}

bool CSWUpdateJob::HasVersionText() const
{
    return !Snapshot().versionText.empty();
}

uint16_t CSWUpdateJob::WriteProgress(const CQmNetData& report, ResultDocument& result)
{
    std::string deviceId;
    uint8_t current = 0;
    uint8_t total = 0;
    ReadIfPresent(report, "DeviceId", deviceId);
    ReadProgress(report, "ProgressCurrent", current);
    ReadProgress(report, "ProgressTotal", total);

    const std::lock_guard lock{m_mutex};
    ReadIfPresent(report, "State", m_values.jobState);
    result.Change([&](Element& root) {
        root.Remove("SwUpdateState");
        SetParams(root.Set("name", kResultName), {{"swupdatestate", JobStateName(m_values.jobState)},
                                                  {"deviceid", deviceId},
                                                  {"progresscurrent", std::to_string(current)},
                                                  {"progresstotal", std::to_string(total)}});
    });
    return m_values.jobState;
}

void CSWUpdateJob::WriteTermination(const CQmNetData& report, ResultDocument& result)
{
    const std::lock_guard lock{m_mutex};
    ReadIfPresent(report, "State", m_values.jobResult);
    result.Change([&](Element& root) {
        root.Remove("SwUpdateState");
        root.Add({"SwUpdateState"}).Set("swupdateresult", JobResultName(m_values.jobResult));
    });
}

void CSWUpdateJob::InitResult(ResultDocument& result) const
{
    Element initial{"RESULT"};
    initial.Set("name", kResultName).Set("state", StatusName(Snapshot().status));
    SetParams(initial, {{"swupdateresult", ""},
                        {"swupdatestate", ""},
                        {"deviceid", ""},
                        {"progresscurrent", "0"},
                        {"progresstotal", "0"}});
    result.Change([&](Element& root) { root = std::move(initial); });
}

CSWUpdateJob::ListKind CSWUpdateJob::OfferedListKind() const
{
    return Snapshot().updateMode == kExpertMode ? ListKind::Components : ListKind::Versions;
}

void CSWUpdateJob::WriteVersionList(CommandDocument& command, ListKind kind) const
{
    const std::string itemName = kind == ListKind::Components ? "COMPONENT" : "SOFTWAREUPDATEVERSION";
    Element answer{"RESULT"};
    Element& list = answer.Set("name", kResultName).Add({itemName + "S"});
    int64_t id = 0;
    for (const std::string& line : Split(Snapshot().versionText, '\n'))
        list.Add({itemName}).Set("id", id++).Set("value", line);
    command.Update(kAnswerPath, answer);
}

void CSWUpdateJob::WriteJobResult(CommandDocument& command) const
{
    const Values job = Snapshot();
    Element answer{"RESULT"};
    answer.Set("name", kResultName).Set("state", StatusName(job.status));
    if (!job.deviceText.empty())
        answer.Add(WriteComponents(job.deviceText));
    SetParams(answer, {{"swupdateresult", JobResultName(job.jobResult)},
                       {"swupdatestate", JobStateName(job.jobState)},
                       {"deviceid", job.deviceId},
                       {"progresscurrent", std::to_string(job.progressCurrent)},
                       {"progresstotal", std::to_string(job.progressTotal)}});
    command.Update(kAnswerPath, answer);
}

void CSWUpdateJob::WriteState(CommandDocument& command, const std::string& path) const
{
    command.Update(path, Element{"RESULT"}.Set("state", StatusName(Snapshot().status)));
}

bool CSWUpdateJob::SaveProtocolFile() const
{
    const Values job = Snapshot();
    if (job.protocolFile.empty())
        return false;
    if (const size_t backslash = job.protocolFile.rfind('\\'); backslash != std::string::npos)
        MakeFolder(job.protocolFile.substr(0, backslash));
    return TryWriteFile(job.protocolFile, {AsBytes(job.deviceText)});
}

} // namespace omvi::ctl
