#include "CheckApiVersion.h"

#include "App.h"

#include "Platform/Boundary.h"
#include "Platform/Mutex.h"
#include "QmNetSession.h"
#include "QmNetThreadCaller.h"

#include <mutex>
#include <optional>

namespace omvi
{
namespace
{

constexpr uint16_t kVersion = 1;
constexpr uint16_t kRevision = 15;
constexpr std::chrono::seconds kAnswerTimeout{20};

/// One question to one device. While it lives it holds the process-wide exception handler, so there is one at a time.
class Probe
{
public:
    Probe()
    {
        s_current = this;
        s_session = &m_session;
        s_previousHandler = CQmNetThreadCaller::m_ExceptionHandlerGl.exchange(OnException);
    }

    ~Probe()
    {
        m_session.Close();
        CQmNetThreadCaller::m_ExceptionHandlerGl = s_previousHandler.load();
    }

    CheckApiResult Ask(const std::string& address, uint16_t port)
    {
        m_session.SetNotificator([this](CQmNetSession*, const CQmNetData& answer) {
            const bool matches = answer.header.version == kVersion && answer.header.revision == kRevision;
            Finish(matches ? CHECK_API_MATCH : CHECK_API_MISMATCH);
        });
        m_session.Open(address, port);
        m_session.Run();

        CQmNetData request;
        request.FromMemTemplate(TCP_ReqDeviceState, {"PARAM-TIMEOUT 10000", "SD"}, false);
        m_session.Write(&request);

        std::unique_lock lock{m_mutex};
        m_finished.wait_for(lock, kAnswerTimeout, [this] { return m_result.has_value(); });
        return m_result.value_or(CHECK_API_ERROR);
    }

private:
    static void OnException(const ParamInfo& thread, const CQmNetException& exception)
    {
        if (thread.parameter == s_session)
            s_current.load()->Finish(CHECK_API_ERROR);
        else if (const auto previous = s_previousHandler.load())
            previous(thread, exception); // a session that runs beside the probe must still learn of its failure
    }

    void Finish(CheckApiResult result)
    {
        const std::lock_guard lock{m_mutex};
        if (!m_result)
            m_result = result;
        m_finished.notify_all();
    }

    static inline Mutex s_turn;
    static inline std::atomic<Probe*> s_current;
    static inline std::atomic<void*> s_session;
    static inline std::atomic<CQmNetThreadCaller::ExceptionHandler> s_previousHandler;

    const std::lock_guard<Mutex> m_turn{s_turn};
    Mutex m_mutex;
    ConditionVariable m_finished;
    std::optional<CheckApiResult> m_result;
    CQmNetSession m_session;
};

} // namespace
} // namespace omvi

int32_t __stdcall CheckApiVersion(const char* address, int32_t port)
{
    using namespace omvi;
    try
    {
        const std::string text = address ? address : "";
        WriteLogMessage(CQmNet2App::Instance().Log(), LogLevel::Information, "CheckApiVersion( '%s', %d ) called",
                        text.c_str(), port);
        return Probe{}.Ask(text, static_cast<uint16_t>(port));
    }
    catch (...)
    {
        ExportBoundary([] { LogError("CheckApiVersion() caught unknown exception. Returning CHECK_API_ERROR!"); });
        return CHECK_API_ERROR;
    }
}
