// A program of its own, because the library stays loaded once it has been found.

#include "Drivers/Common/Calibration/CalibDataSet.h"
#include "Platform/Module.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

TEST(SensorFileLibrary, IsReportedMissingAndLookedForAgain)
{
    const std::string library = ProgramFolder() + "QmSensor.dll";
    const std::string hidden = library + ".hidden";
    CCalibDataSet set;

    ASSERT_TRUE(MoveFileA(library.c_str(), hidden.c_str()));
    EXPECT_EQ(set.ReadKGF("missing.kgf"), 103);
    EXPECT_EQ(set.WriteKGF("missing.kgf"), 103);

    ASSERT_TRUE(MoveFileA(hidden.c_str(), library.c_str()));
    EXPECT_EQ(set.ReadKGF("missing.kgf"), 2);
}

} // namespace
} // namespace omvi
