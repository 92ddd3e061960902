#pragma once

#include <string>
#include <string_view>

namespace omvi
{

inline constexpr char kNoTooth[] = "  ";
inline constexpr char kIntraoralType[] = "XI";

/// Whether a text begins with the FDI number of a permanent or a milk tooth.
bool IsToothNumber(std::string_view regio);

/// What is taken: a tooth, as a client wrote it, and two letters for the kind of image.
struct TakeType
{
    std::string regio = kNoTooth;
    std::string type = kIntraoralType;

    /// From the four characters of a take record. Only an intraoral take has a tooth.
    static TakeType FromClassic(std::string_view classic);
    std::string ToClassic() const;
};

} // namespace omvi
