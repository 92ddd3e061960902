#include "Link.h"

#include "Platform/Text.h"
#include "Simulators/EthernetDevice/EthernetDevice.h"

#include <utility>

namespace omvi::ethernet
{
namespace
{

enum JobState : uint16_t
{
    kJobStart = 1,
    kJobDone = 2,
    kReadingImage = 4,
    kProgramming = 5,
    kVerifying = 6,
};

enum JobResult : uint16_t
{
    kErrorExecution = 3,
    kErrorCancelled = 4,
};

constexpr uint16_t kSuiFile = 1;
constexpr std::array<uint16_t, 3> kModes{1, 2, 3};
constexpr uint16_t kExpertMode = 3;

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

/// For each component: its name, its version, the `target` version if there is one, and whether it would be updated.
std::string ComponentList(const Software& software, const std::optional<std::string>& target = {})
{
    std::vector<std::string> lines;
    for (const auto& [name, version] : software.components)
        lines.push_back(name + "\t" + version + "\t" + (target ? *target + "\t" : "") +
                        (target != version ? "1" : "0"));
    return Joined(lines);
}

Packet TextPacket(uint16_t function, const std::string& text)
{
    return Packet{function}.AddBytes("SBLOB", "Data", AsBytes(text));
}

} // namespace

Bytes EthernetDevice::UpdateImage() const
{
    const Lock lock{m_mutex};
    return m_update.image;
}

std::string EthernetDevice::UpdateProtocol() const
{
    const Lock lock{m_mutex};
    return m_update.protocol;
}

void EthernetDevice::AskUpdateSource(const Call& call)
{
    call.link->Send(Packet{kReqUpdateSource}.AddWords("SBLOBW", "Data", std::array{kSuiFile}));
}

void EthernetDevice::GrantUpdate(const Call& call)
{
    call.link->Send(Packet{kUpdate}.AddWord("State", 1));
    call.link->Send(Packet{kReqUpdateMode}.AddWords("SBLOBW", "Data", kModes));
}

void EthernetDevice::OfferUpdates(const Call& call)
{
    const Software software = GetSettings().software;
    if (call.request.Number("SWUpdateMode") == kExpertMode)
        call.link->Send(TextPacket(kReqSelectComponent, ComponentList(software)));
    else
        call.link->Send(TextPacket(kReqSelectVersion, Joined(software.offeredVersions)));
}

void EthernetDevice::SendVersionDetails(const Call& call)
{
    const Software software = GetSettings().software;
    const uint32_t id = call.request.Number("VersionID");
    const bool offered = id < software.offeredVersions.size();
    call.link->Send(TextPacket(kVersionDetails, offered ? ComponentList(software, software.offeredVersions[id]) : ""));
}

void EthernetDevice::SendComponentVersions(const Call& call)
{
    const Software software = GetSettings().software;
    const bool exists = call.request.Number("Index") < software.components.size();
    call.link->Send(TextPacket(kComponentVersions, exists ? Joined(software.offeredVersions) : ""));
}

void EthernetDevice::StartUpdate(const Call& call)
{
    std::optional<size_t> component;
    if (call.request.function == kSelectComponent)
        component = call.request.Number("DeviceID");
    const uint32_t id = call.request.Number(component ? "VersionID" : "SelectedID");

    const Lock lock{m_mutex};
    const std::string version = m_settings.software.offeredVersions.at(id);
    m_update = {};
    Post([this, link = call.link, version, component] { RunUpdate(link, version, component); });
}

void EthernetDevice::RunUpdate(const LinkPtr& link, const std::string& version, std::optional<size_t> component)
{
    if (!ReportProgress(link, kJobStart, 0) || !ReportProgress(link, kReadingImage, 10) || !ReadUpdateImage(link) ||
        !ReportProgress(link, kProgramming, 60) || !ReportProgress(link, kVerifying, 90))
        return;

    Lock lock{m_mutex};
    m_update.protocol = Format("Read %zu bytes.\n", m_update.image.size());
    for (size_t i = 0; i < m_settings.software.components.size(); ++i)
    {
        if (component.value_or(i) != i)
            continue;
        auto& [name, installed] = m_settings.software.components[i];
        m_update.protocol += name + ": " + installed + " -> " + version + "\n";
        installed = version;
    }
    lock.unlock();
    ReportProgress(link, kJobDone, 100);
}

bool EthernetDevice::ReadUpdateImage(const LinkPtr& link)
{
    const Software software = GetSettings().software;
    for (uint32_t offset = 0;; offset += software.blockSize)
    {
        link->Send(Packet{kReqUpdateBlock}.AddDWord("Offset", offset).AddDWord("Length", software.blockSize));

        Lock lock{m_mutex};
        m_changed.wait_for(lock, software.blockTimeout,
                           [&] { return m_update.block || m_update.cancelled || link->IsCut(); });
        if (m_update.cancelled)
            return false;
        if (!m_update.block)
        {
            lock.unlock();
            link->Send(Packet{kUpdateTerminated}.AddWord("State", kErrorExecution));
            return false;
        }

        const Bytes block = *std::exchange(m_update.block, {});
        m_update.image.insert(m_update.image.end(), block.begin(), block.end());
        if (block.size() < software.blockSize)
            return true;
    }
}

void EthernetDevice::TakeUpdateBlock(const Call& call)
{
    const Lock lock{m_mutex};
    if (call.request.Number("State") == 1)
        m_update.block = call.request.Data("Data");
    m_changed.notify_all();
}

bool EthernetDevice::ReportProgress(const LinkPtr& link, uint16_t jobState, uint8_t progress)
{
    Lock lock{m_mutex};
    if (m_update.cancelled)
        return false;
    m_update.jobState = jobState;
    m_update.progress = progress;
    const Packet state = UpdateState();
    lock.unlock();
    link->Send(state);
    return true;
}

Packet EthernetDevice::UpdateState() const
{
    const std::array progress{m_update.progress};
    return Packet{kUpdateState}
        .AddWord("State", m_update.jobState)
        .AddArray("DeviceId", AsBytes(std::string_view{"QN3-MAIN"}))
        .AddArray("ProgressCurrent", AsBytes(progress))
        .AddArray("ProgressTotal", AsBytes(progress));
}

void EthernetDevice::SendUpdateState(const Call& call)
{
    Lock lock{m_mutex};
    const Packet state = UpdateState();
    lock.unlock();
    call.link->Send(state);
}

void EthernetDevice::CancelUpdate(const Call& call)
{
    Lock lock{m_mutex};
    m_update.cancelled = true;
    m_changed.notify_all();
    lock.unlock();
    call.link->Send(Packet{kUpdateCancel}.AddWord("State", kErrorCancelled));
    call.link->Send(Packet{kUpdateTerminated}.AddWord("State", kErrorCancelled));
}

void EthernetDevice::SendUpdateProtocol(const Call& call)
{
    call.link->Send(call.Answer().AddBytes("BLOB", "Data", AsBytes(UpdateProtocol())));
}

} // namespace omvi::ethernet
