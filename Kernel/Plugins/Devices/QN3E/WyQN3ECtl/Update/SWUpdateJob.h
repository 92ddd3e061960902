#pragma once

#include "Base/CommandDocument.h"
#include "Base/Items.h"
#include "Base/ResultDocument.h"
#include "Platform/Mutex.h"

#include <atomic>

namespace omvi::ctl
{

/// The job state with which a device reports that the chosen software is installed.
inline constexpr uint16_t kJobDone = 2;

/// One software update: the host's choices, the device's last answers, and the results made of them. The caller's
/// thread and the machine's both use it.
class CSWUpdateJob
{
public:
    /// False when it has begun before: a session has one job.
    bool Begin() { return !m_begun.exchange(true); }
    bool HasBegun() const { return m_begun; }

    // The host's side

    /// Takes all attributes of a step, absent ones as 0 or empty. The first image file stays.
    void ReadCommand(const Element& step);
    void ToNetData(CQmNetData& request) const;
    void Reset();

    // The device's questions. True when `answer` is to be sent.

    bool OfferImageSource(const CQmNetData& request, CQmNetData& answer) const;
    bool OfferUpdateMode(const CQmNetData& request, CQmNetData& answer) const;
    bool ServeImageBlock(const CQmNetData& request, CQmNetData& answer) const;

    // The device's answers and reports

    void FromStateAnswer(const CQmNetData& answer);
    void StateFromAnswer(const CQmNetData& refusal);
    void TakeSelectVersionList(const CQmNetData& offer, ResultDocument& result);
    void TakeDeviceUpdateList(const CQmNetData& offer, ResultDocument& result);
    void TakeDeviceVersionList(const CQmNetData& answer);
    void ClearVersionText();
    bool HasVersionText() const;

    /// Returns the reported job state.
    uint16_t WriteProgress(const CQmNetData& report, ResultDocument& result);
    void WriteTermination(const CQmNetData& report, ResultDocument& result);

    // Results

    enum class ListKind
    {
        Components,
        Versions,
    };

    /// Replaces the session's result by that of a job of which nothing has been heard yet.
    void InitResult(ResultDocument& result) const;
    ListKind OfferedListKind() const;
    void WriteVersionList(CommandDocument& command, ListKind kind) const;
    void WriteJobResult(CommandDocument& command) const;
    void WriteState(CommandDocument& command, const std::string& path) const;
    bool SaveProtocolFile() const;

private:
    struct Values
    {
        uint16_t status = kGranted;
        std::string imageFile;
        uint16_t imageSource = 1;
        uint16_t updateMode = 1;
        uint16_t jobState = 0;
        uint16_t jobResult = 0;
        uint16_t deviceIndex = 0;
        std::string deviceId;
        std::string protocolFile;
        uint16_t versionId = 0;
        uint8_t progressCurrent = 0;
        uint8_t progressTotal = 0;
        std::string deviceText;  ///< Of the last answer: a list of components, or the protocol.
        std::string versionText; ///< The versions on offer, one to a line.
    };

    Values Snapshot() const;
    void TakeOffer(const CQmNetData& offer, ResultDocument& result, const char* elementName);

    std::atomic<bool> m_begun = false;
    mutable Mutex m_mutex;
    Values m_values;
};

} // namespace omvi::ctl
