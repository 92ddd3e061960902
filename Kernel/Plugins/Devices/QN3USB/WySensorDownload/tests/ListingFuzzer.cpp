#include "Ftp/ListingParser.h"
#include "Tests/Support/Fuzzing.h"

#include <cstdlib>

namespace omvi
{

std::vector<Bytes> FuzzSeeds()
{
    std::vector<Bytes> seeds;
    for (const std::string_view line :
         {"+i8.29,m824255902,s12,r,\tname\r\n", "lrwxrwxrwx 1 root other 7 Jan 25 00:17 bin -> usr/bin\n",
          "d [R----F--] supervisor 512 Feb 29 2147483647    login", "CORE.DIR;1 1 8-SEP-1996 16:09 [SYSTEM]",
          "04-27-00 09:09PM <DIR> licensed", "2147483648-2147483647-2147483648 2147483647:15PM 589 readme.htm"})
        seeds.push_back(ToBytes(AsBytes(line)));
    return seeds;
}

/// A name is always a piece of one line.
void Fuzz(ByteView input)
{
    constexpr int64_t kNow = 1'700'000'000;
    for (const ftp::CListingEntry& entry : ftp::CListingParser{kNow}.ParseListing(AsText(input)))
        if (entry.name.find('\n') != std::string::npos || AsText(input).find(entry.name) == std::string::npos)
            std::abort();
}

} // namespace omvi
