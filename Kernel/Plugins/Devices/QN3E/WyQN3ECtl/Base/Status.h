#pragma once

#include "Base/Element.h"

namespace omvi::ctl
{

enum class StatusCode : int32_t
{
    NotConnected,
    TryConnect,
    Connected,
    FunctionInProgress,
    Done,
    Timeout,
    Ready,
    Error,
    ScanInProgress,
    ImageInProgress,
    ReadyForOperation,
    ReadyForXray,
    ReadyForRescueImage,
    SwUpdate,
    SwUpdateInProgress,
    SwUpdateFinished,
    Finished,
};

/// Code 0 means none.
struct CWyIOCtlInfo
{
    int32_t code = 0;
    std::string message{};
    std::string time{};
};

struct CWyIOCtlError : CWyIOCtlInfo
{
    std::string source{};

    /// For the log.
    std::string GetDetails() const;
};

/// One node of the status tree: a state, the last error and the last information. Any thread may use it.
class CWyIOCtlStatus
{
public:
    explicit CWyIOCtlStatus(std::string name) : m_name{std::move(name)} {}

    StatusCode GetState() const;

    /// Returns the previous state.
    StatusCode SetState(StatusCode state);

    /// Changes nothing when another thread has meanwhile left the `expected` state.
    void ReplaceState(StatusCode expected, StatusCode state);

    CWyIOCtlError GetError() const;
    int32_t GetErrorCode() const { return GetError().code; }

    /// The protocol library's codes are moved into their own range.
    void SetError(int32_t code, const std::string& message, const std::string& source = {});
    void SetError(const CWyIOCtlError& error);
    void ResetError();

    /// Sets an error and a state in one step, so that no status poll shows one without the other.
    void Fail(int32_t code, const std::string& message, StatusCode state = StatusCode::Error);

    void SetInfo(int32_t code, const std::string& message);

    /// Children are not owned and must be removed before they die.
    void AddChild(const CWyIOCtlStatus& child);
    void RemoveChild(const CWyIOCtlStatus& child);
    void RemoveAllChildren();

    /// The `STATUS` element with its `SUBSTATUS` children.
    Element WriteStatus() const;

private:
    void WriteInto(Element& element) const;

    std::string m_name;
    StatusCode m_state = StatusCode::NotConnected;
    CWyIOCtlError m_error{{.message = "No Error"}};
    CWyIOCtlInfo m_info;
    std::vector<const CWyIOCtlStatus*> m_children;
};

} // namespace omvi::ctl
