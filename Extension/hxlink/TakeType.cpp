#include "TakeType.h"

#include "Platform/Text.h"

namespace omvi
{

bool IsToothNumber(std::string_view regio)
{
    const int number = LeadingInt(regio);
    const int quadrant = number / 10;
    const int tooth = number % 10;
    const int teethInQuadrant = quadrant <= 4 ? 8 : 5;
    return quadrant >= 1 && quadrant <= 8 && tooth >= 1 && tooth <= teethInQuadrant;
}

TakeType TakeType::FromClassic(std::string_view classic)
{
    const std::string type{classic.size() > 2 ? classic.substr(2, 2) : ""};
    return {std::string{type == kIntraoralType ? classic.substr(0, 2) : kNoTooth}, type};
}

std::string TakeType::ToClassic() const
{
    if (type != kIntraoralType)
        return kNoTooth + type;
    return (IsToothNumber(regio) ? std::to_string(LeadingInt(regio)) : regio) + type;
}

} // namespace omvi
