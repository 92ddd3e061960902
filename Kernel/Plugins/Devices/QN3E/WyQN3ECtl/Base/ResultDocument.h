#pragma once

#include "Base/Element.h"
#include "Platform/Mutex.h"

#include <functional>
#include <mutex>
#include <optional>

namespace omvi::ctl
{

/// Names and values, in the order in which they are written.
using Params = std::vector<std::pair<std::string, std::string>>;

/// Adds or updates `PARAMS/PARAM` elements below `owner`.
void SetParams(Element& owner, const Params& params);

/// A session's one `RESULT` element, for any thread. Writing under another name renames it and keeps its parameters.
class ResultDocument
{
public:
    void SetResultParams(const std::string& result, const Params& params);

    /// Parameters nested in the parameter `group`.
    void SetResultSubParams(const std::string& result, const std::string& group, const Params& params);

    /// Any other change; readers see all of it or nothing.
    void Change(const std::function<void(Element& result)>& change);

    /// These keep the name.
    void Clear();
    void RemoveFirstChild();

    /// A copy, or nothing while the result has no name.
    std::optional<Element> NamedResult() const;

private:
    mutable Mutex m_mutex;
    Element m_result{"RESULT"};
};

} // namespace omvi::ctl
