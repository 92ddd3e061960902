#include "Bridge.h"

#include "Platform/Com.h"
#include "Platform/CurrentFolder.h"
#include "Platform/IniFile.h"
#include "Tests/Support/Usage.h"

#include <future>

namespace omvi
{
namespace
{

using testing::ElementsAre;

TEST_F(Bridge, LoadsTheHostsLibrariesForOneClientAtATime)
{
    EXPECT_EQ(Code(BRIDGE(Initialize)("")), 2);
    BRIDGE(SetXRayTime)(0);
    ASSERT_TRUE(BRIDGE(Initialize)(kClient));
    EXPECT_TRUE(BRIDGE(Initialize)(kClient));
    EXPECT_THAT(host.TakeCalls(), ElementsAre("FDB_CheckVersion(262)", "FDB_Open(in " + host.Folder() + ")",
                                              "MC_CheckVersion(257)", "QGM_CheckVersion(261)"));

    EXPECT_EQ(Code(BRIDGE(Initialize)("korvelds")), 35) << "no code of its own";
    EXPECT_EQ(Code(BRIDGE(Uninitialize)("korvelds")), 35);
    EXPECT_TRUE(host.IsAnyLibraryLoaded());

    EXPECT_TRUE(BRIDGE(Uninitialize)(kClient));
    EXPECT_FALSE(BRIDGE(Uninitialize)(kClient));
    EXPECT_THAT(host.TakeCalls(), ElementsAre("FDB_Close()"));
    EXPECT_FALSE(host.IsAnyLibraryLoaded());

    ASSERT_TRUE(BRIDGE(Initialize)("another"));
    library.Reset();
    EXPECT_THAT(host.TakeCalls("FDB_Close"), testing::SizeIs(1));
    EXPECT_FALSE(host.IsAnyLibraryLoaded());
}

TEST_F(Bridge, ReportsEachFaultOfTheHostAndLeavesNothingLoaded)
{
    using Host = const acquisition::Installation&;
    const auto remove = [](Host host, const char* file) { DeleteFileA((host.Folder() + file).c_str()); };
    const auto replace = [](Host host, const char* file) {
        CopyFileA("C:\\VANTIRO\\QmModCh.dll", (host.Folder() + file).c_str(), FALSE);
    };
    const std::string noDatabase = "Error: Vantiro x-ray configuration database cannot be opened";
    const struct
    {
        std::function<void(Host)> damage;
        int code;
        std::vector<std::string> boxes;
    } cases[] = {
        {[&](Host host) { remove(host, "QmModCh.dll"); }, 35, {"Error: QmModCh.dll not found"}},
        {[&](Host host) { replace(host, "QmFileDB.dll"); }, 11, {}},
        {[&](Host host) { replace(host, "QmUtil.dll"); }, 11, {}},
        {[](Host host) { host.Tell("QGM_CheckVersion", 0); }, 26, {"Error: Wrong version of QmGrfMan.dll"}},
        {[](Host host) { host.Tell("FDB_Open", 30); }, 16, {noDatabase}},
        {[](Host host) { host.Tell("FDB_Open", 99); }, 25, {noDatabase}},
        {[&](Host host) {
             replace(host, "QmFileDB.dll");
             host.Tell("MC_CheckVersion", 0);
             remove(host, "QmUtil.dll");
             remove(host, "vantiro.exe");
         },
         26,
         {"Error: Wrong version of QmModCh.dll", "Error: QmUtil.dll not found"}},
    };
    const std::string currentFolder = CurrentFolder();
    for (const auto& [damage, code, expectedBoxes] : cases)
    {
        const acquisition::Installation damaged;
        damage(damaged);
        BRIDGE(SetPath)(damaged.Folder().c_str());
        BRIDGE(SetXRayTime)(0);
        EXPECT_EQ(Code(BRIDGE(Initialize)(kClient)), code);
        EXPECT_EQ(boxes.Take(), expectedBoxes);
        EXPECT_FALSE(damaged.IsAnyLibraryLoaded());
        EXPECT_EQ(CurrentFolder(), currentFolder);
    }
    BRIDGE(SetPath)(host.Folder().c_str());
    EXPECT_TRUE(BRIDGE(Initialize)(kClient));
}

TEST_F(Bridge, FindsAHostFolderThatIsGivenRelatively)
{
    const std::string folder = host.Folder().substr(0, host.Folder().size() - 1);
    const CurrentFolderScope above{FolderOf(folder)};
    BRIDGE(SetPath)(FileNameOf(folder).c_str());
    EXPECT_TRUE(BRIDGE(Initialize)(kClient));
    EXPECT_EQ(BRIDGE(GetLastError)(), 0);
    EXPECT_EQ(TextFrom(BRIDGE(GetPath)), FileNameOf(folder) + "\\");
}

TEST_F(Bridge, KeepsOleInitializedUntilItIsUnloadedUnlessToldNotTo)
{
    const auto hasApartment = [] {
        APTTYPE type;
        APTTYPEQUALIFIER qualifier;
        return SUCCEEDED(CoGetApartmentType(&type, &qualifier));
    };
    for (const bool wanted : {false, true})
    {
        IniFile{ProgramFolder() + "hxlink.ini"}.WriteInt("VANTIRO", "OleInitialize", wanted);
        std::async(std::launch::async, [&] {
            EXPECT_TRUE(BRIDGE(Initialize)(kClient) && BRIDGE(Uninitialize)(kClient));
            EXPECT_EQ(hasApartment(), wanted);
            Reload();
            EXPECT_FALSE(hasApartment());
        }).get();
    }
}

// A TWAIN source loads the bridge anew for each session, and with it whatever the bridge imports.
TEST_F(Bridge, CanBeLoadedAnewWithoutUsingUpHandles)
{
    Reload();
    // Wine's print spooler keeps a handle for each load, unless it stays loaded.
    ASSERT_FALSE(GetModuleHandleA("winspool.drv"));
    const size_t handles = CountKernelHandles();
    for (int load = 0; load < 5; ++load)
        Reload();
    EXPECT_EQ(CountKernelHandles(), handles);
}

} // namespace
} // namespace omvi
