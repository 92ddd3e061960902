#include "Drivers/Common/Calibration/CalibDataSet.h"

namespace omvi
{

std::string MakeCalibFilePath(std::string_view folder, std::string_view serial)
{
    if (serial.find_first_of("\\/:") != serial.npos)
        return {};

    constexpr size_t kDriveSize = 2; // "C:" is that drive's current folder, which a backslash would turn into its root
    std::string path{folder};
    if (path.size() > kDriveSize && !path.ends_with('\\'))
        path += '\\';
    return path.append("1").append(serial).append(".KGF");
}

} // namespace omvi
