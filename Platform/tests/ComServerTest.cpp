#include "Platform/ComRegistration.h"
#include "Platform/Owner.h"
#include "Tests/Support/Workstation.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

constexpr ComClass kGone{
    {0x5D0C1E2A, 0x7B41, 0x4C3E, {0x9A, 0x61, 0x0E, 0x52, 0x33, 0x8F, 0x44, 0x17}}, "OMVI.GoneServer", "Gone server"};

/// Windows answers with the reason why the program did not start, here that there is no such file. Wine then looks for
/// a surrogate of the class instead and answers with what that search found: in 64 bits that the class is not
/// registered, although it is, and in 32 bits that it names no AppID. So under Wine a local server that is registered
/// but could not be started, for whatever reason, reads as a fault of the registry.
TEST(LocalServer, ThatCannotStartIsReportedAsAFaultOfTheRegistry)
{
    RegisterProgramClass(kGone, ScratchFolder() + "gone.exe");
    const ScopeExit unregister{[] { UnregisterComClass(kGone); }};
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(CoGetClassObject(kGone.classId, CLSCTX_LOCAL_SERVER, nullptr, IID_PPV_ARGS(factory.GetAddressOf())),
              sizeof(void*) == 8 ? REGDB_E_CLASSNOTREG : REGDB_E_KEYMISSING);
}

} // namespace
} // namespace omvi
