#include "DiskSpace.h"

#include <algorithm>
#include <limits>

namespace omvi::util
{

std::string DiskRoot(std::string_view path)
{
    if (!path.starts_with('\\'))
        return std::string{path.substr(0, 1)} + ":\\";
    const size_t serverEnd = path.find('\\', 2);
    const size_t shareEnd = serverEnd == path.npos ? path.npos : path.find('\\', serverEnd + 1);
    return std::string{shareEnd == path.npos ? path : path.substr(0, shareEnd + 1)};
}

uint32_t LimitedKilobytes(uint64_t bytes)
{
    return static_cast<uint32_t>(std::min<uint64_t>(bytes / kKilobyte, std::numeric_limits<uint32_t>::max()));
}

} // namespace omvi::util
