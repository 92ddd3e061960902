#include "OMVIUSB.h"

#include "Platform/Com.h"
#include "Platform/GlobalBlock.h"
#include "Platform/Module.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::HasSubstr;

struct Exports : testing::Test
{
    void ExpectRefusal(int generation, const char* logText) const
    {
        DeleteFileA(log.c_str());
        const std::string request = R"(<LASTPARAM verb="dooem"/>)";
        const GlobalBlock block = GlobalBlock::OfText(request);
        HGLOBAL handle = block.Get();
        EXPECT_EQ(OZ_Run(generation, &handle), E_FAIL);
        EXPECT_EQ(FieldText(LockedBlock<char>{handle}), request);
        EXPECT_THAT(ReadTextFile(log), HasSubstr(logText));

        EXPECT_EQ(OZ_SetGeneration(generation), E_FAIL);
        EXPECT_EQ(OZ_GetReserved(&handle), E_FAIL);
        EXPECT_EQ(handle, block.Get());
    }

    const ComApartment apartment;
    const std::string log = ProgramFolder() + "OMVIUSB.log";
};

TEST_F(Exports, NothingRunsWithoutTheOptionsStore)
{
    ExpectRefusal(0, "[ERROR] Couldn't create options manager.");
}

TEST_F(Exports, NothingRunsWithoutAGenerationOrTheHostsFolders)
{
    host::SimulatedHost host;
    ExpectRefusal(2, "[ERROR] Invalid sensor generation.");
    ExpectRefusal(-1, "[ERROR] Invalid sensor generation.");
    host.SetOption("DBDataPath", "");
    ExpectRefusal(1, "[ERROR] Couldn't retrieve data path.");
    host.SetOption("VantiroPath", "");
    ExpectRefusal(1, "[ERROR] Couldn't retrieve vantiro path.");
    host.Refuse("Options.GetText", {.raised = true});
    ExpectRefusal(1, "[ERROR] Unhandled exception caught in run method.");
}

} // namespace
} // namespace omvi
