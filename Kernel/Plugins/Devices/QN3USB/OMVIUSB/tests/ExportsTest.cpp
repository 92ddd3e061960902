#include "OMVIUSB.h"

#include "Platform/Com.h"
#include "Platform/GlobalBlock.h"
#include "Platform/Module.h"
#include "Platform/Owner.h"
#include "Platform/Process.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/MessageBoxLog.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// What `OZ_GetReserved` gave, and the boxes that it showed meanwhile.
struct Description
{
    HRESULT result;
    std::string text; ///< Empty when the block was left alone.
    std::vector<std::string> boxes;
};

Description Describe()
{
    MessageBoxLog shown;
    const GlobalBlock untouched = GlobalBlock::OfText("");
    HGLOBAL handle = untouched.Get();
    const HRESULT result = OZ_GetReserved(&handle);
    const GlobalBlock given = GlobalBlock::Adopt(handle == untouched.Get() ? nullptr : handle);
    return {result, given ? std::string{FieldText(LockedBlock<char>{given.Get()})} : "", shown.Take()};
}

void RegisterDriver(const char* option)
{
    WaitForExit(StartProcess("regsvr32 /s " + (option + ProgramFolder()) + "OmbrikUSB.dll"));
}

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

TEST_F(Exports, TheDescriptionAsksTheDriversUnderWhatTheLastGenerationsLoaded)
{
    host::SimulatedHost host;
    ASSERT_EQ(OZ_SetGeneration(1), S_OK);
    EXPECT_EQ(OZ_SetGeneration(2), E_FAIL);
    const Description kept = Describe();
    EXPECT_EQ(kept.result, S_OK);
    EXPECT_THAT(kept.text, HasSubstr(R"(qxversion="2.4")"));
    EXPECT_THAT(kept.boxes, IsEmpty());

    // The generation is taken before the folders are looked for.
    host.SetOption("DBDataPath", "");
    EXPECT_EQ(OZ_SetGeneration(0), E_FAIL);
    EXPECT_THAT(Describe().text, HasSubstr(R"(qxversion="2.2")"));

    RegisterDriver("/u ");
    const ScopeExit restore{[] { RegisterDriver(""); }};
    DeleteFileA(log.c_str());
    const Description refused = Describe();
    EXPECT_EQ(refused.result, E_FAIL);
    EXPECT_EQ(refused.text, "");
    EXPECT_THAT(refused.boxes, ElementsAre("OMVI: Fehler beim Initialisieren der Sensorsteuerung.\n\n\n\n- Details: "
                                           "Could not init Ombrik USB Manager."));
    EXPECT_THAT(ReadTextFile(log),
                HasSubstr("[ERROR] Couldn't provide reserved string: Couldn't initialize Ombrik SDK."));
}

} // namespace
} // namespace omvi
