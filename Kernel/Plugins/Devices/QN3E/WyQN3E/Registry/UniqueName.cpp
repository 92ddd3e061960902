#include "Registry/UniqueName.h"

#include "Platform/Text.h"

namespace omvi
{
namespace
{

struct NumberedName
{
    std::string base;
    int64_t number;
};

/// A name without a number other than 0 in brackets at its end is all base.
NumberedName SplitNumberSuffix(const std::string& name)
{
    const size_t bracket = name.rfind('(');
    const int number = name.ends_with(')') && bracket != name.npos ? LeadingInt(name.substr(bracket + 1)) : 0;
    return {number != 0 ? name.substr(0, bracket) : name, number};
}

} // namespace

std::string NextFreeName(const std::string& name, const std::function<bool(const std::string&)>& isUsed)
{
    auto [base, number] = SplitNumberSuffix(name);
    std::string candidate;
    do
        candidate = base + '(' + std::to_string(++number) + ')';
    while (isUsed(candidate));
    return candidate;
}

} // namespace omvi
