#pragma once

#include "Update/UpdateOffer.h"
#include "XmlView.h"

#include "Platform/Variant.h"

namespace omvi
{

/// An error or an information of the device control library. Code 0 means that there is none.
struct CQN3EStatusNote
{
    int32_t code = 0;
    std::string message;
};

/// A node of the library's status: its own, or that of the device session below it.
struct CQN3EStatus
{
    std::string name;
    std::string state;
    CQN3EStatusNote error;
    CQN3EStatusNote info;
};

/// A `RESULT` element, or a group of parameters in one. One that is not there has no parameters.
class XMLResult
{
public:
    explicit XMLResult(XmlView element = {}) : m_element{std::move(element)} {}

    explicit operator bool() const { return bool{m_element}; }
    const XmlView& Element() const { return m_element; }

    std::optional<std::string> GetParam(const std::string& name) const;

    /// These leave `value` alone, and return false, when the parameter is missing.
    bool Read(const std::string& name, std::string& value) const;
    bool Read(const std::string& name, int& value) const;
    /// True for "1".
    bool Read(const std::string& name, bool& value) const;
    /// The null date for a text that is no date.
    bool Read(const std::string& name, OleDate& value) const;

    /// The group that describes the network adapter with that hardware address.
    XMLResult FindAdapter(const std::string& mac) const;

    /// What a software update offers.
    CSWUpdateMainVersions GetSWUpdateVersions() const;
    CSWUpdateComponents GetSWUpdateComponents() const;

private:
    XmlView m_element;
};

/// An answer or a status document of the device control library.
class CQN3EResponse
{
public:
    /// None unless `root` is a `COMMAND` with a complete `STATUS`.
    static std::optional<CQN3EResponse> Parse(const XmlView& root);

    /// The library's own, else the session's.
    const CQN3EStatusNote& Error() const { return m_status.error.code != 0 ? m_status.error : m_subStatus.error; }
    const CQN3EStatusNote& Info() const { return m_status.info.code != 0 ? m_status.info : m_subStatus.info; }
    bool HasError() const { return Error().code != 0; }
    /// The error as it is logged; empty without one.
    std::string ErrorLine() const;

    /// Whether the session is in that state.
    bool IsSubState(std::string_view state) const;

    /// The first of that name, in any case.
    XMLResult FindResult(std::string_view name) const;

private:
    CQN3EStatus m_status;
    CQN3EStatus m_subStatus;
    std::vector<XmlView> m_results;
};

} // namespace omvi
