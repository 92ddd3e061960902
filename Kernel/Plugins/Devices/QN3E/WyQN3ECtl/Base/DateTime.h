#pragma once

#include "QmNetDataItem.h"

namespace omvi::ctl
{

struct DateTime
{
    M4TDATE date;
    M4TTIME time;
};

/// The local time.
DateTime Now();

/// "2010-09-27" and "13:02:28".
std::string DateText(M4TDATE date);
std::string TimeText(M4TTIME time);

/// Reads "2010-09-27" and "27.09.2010" in every locale. Anything else gives zeros.
M4TDATE ParseDate(std::string_view text);
M4TTIME ParseTime(std::string_view text);

} // namespace omvi::ctl
