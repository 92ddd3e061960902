#include "Application.h"

#include "Platform/CurrentFolder.h"
#include "Platform/Module.h"
#include "Platform/Path.h"
#include "Tests/Support/WineSourceManager.h"

namespace omvi
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

using State = Application;

TEST_F(State, EachSourceIntroducesItselfToAnyone)
{
    for (const auto& [file, product, version] :
         {std::tuple{"QmTwainIntraoralDS.ds", "KORVEL Intraoral X-ray", "Version 1.02  "},
          {"QmTwainVelthoranDS.ds", "KORVEL Velthoran X-ray", "Version 1.02 "}})
    {
        Load(file);
        ASSERT_EQ(Open(), kOk);
        TW_IDENTITY expected{kSourceId, {1, 2, 13, 49}, 1, 7, 3, "KORVEL Varovi Systems GmbH", "VANTIRO QX"};
        SetFieldText(expected.Version.Info, version);
        SetFieldText(expected.ProductName, product);
        TW_IDENTITY identity;
        EXPECT_EQ(entry(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GET, &identity), TWRC_SUCCESS);
        EXPECT_EQ(AsText(AsBytes(std::span{&identity, 1})), AsText(AsBytes(std::span{&expected, 1})));
    }
}

TEST_F(State, DecidesWhichTripletsAreOutOfSequence)
{
    const struct
    {
        TW_UINT32 group;
        TW_UINT16 type;
        TW_UINT16 message;
        std::string_view allowedIn;
    } triplets[] = {
        {DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, "4567"},
        {DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, "4"},
        {DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, "567"},
        {DG_CONTROL, DAT_CAPABILITY, MSG_SET, "4"},
        {DG_CONTROL, DAT_CAPABILITY, MSG_RESET, "4"},
        {DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, "67"},
        {DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, "6"},
        {DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, "456"},
        {DG_CONTROL, DAT_SETUPFILEXFER, MSG_SET, "456"},
        {DG_CONTROL, DAT_SETUPFILEXFER, MSG_RESET, "4"},
        {DG_IMAGE, DAT_IMAGEINFO, MSG_GET, "6"},
        {DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, "456"},
        {DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, "4"},
        {DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, "67"},
        {DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, "6"},
        {DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET, "6"},
    };
    const auto expectState = [&](char state) {
        for (const auto& [group, type, message, allowedIn] : triplets)
        {
            TW_UINT16 data[256] = {ICAP_UNITS};
            if (allowedIn.find(state) != allowedIn.npos)
                continue;
            EXPECT_EQ(Call(group, type, message, data), Failure(TWCC_SEQERROR))
                << "state " << state << ", type " << type << ", message " << message;
        }
        EXPECT_EQ(Query(ICAP_UNITS), "0");
    };
    expectState('3');
    ASSERT_EQ(Open(), kOk);
    EXPECT_EQ(Pending(MSG_GET), 1);
    expectState('4');
    ASSERT_EQ(Enable(), kOk);
    expectState('6');
    NativePixels();
    expectState('7');
    EXPECT_EQ(Pending(MSG_ENDXFER), 0);
    expectState('5');
    EXPECT_EQ(Disable(), kOk);
    expectState('4');
    EXPECT_EQ(Close(), kOk);
    expectState('3');
    EXPECT_THAT(Messages(), ElementsAre(MSG_XFERREADY, MSG_CLOSEDSREQ, MSG_CLOSEDSREQ));
}

TEST_F(State, UnknownTripletsAndMissingDataAreRefused)
{
    ASSERT_EQ(Open(), kOk);
    TW_UINT32 data[256] = {ICAP_UNITS};
    EXPECT_EQ(Call(DG_AUDIO, DAT_AUDIOINFO, MSG_GET, data), Failure(TWCC_BADPROTOCOL));
    EXPECT_EQ(Image(DAT_PALETTE8, data), Failure(TWCC_BADPROTOCOL));
    EXPECT_EQ(Control(DAT_USERINTERFACE, MSG_ENABLEDSUIONLY, data), Failure(TWCC_BADPROTOCOL));
    EXPECT_EQ(Control(DAT_CAPABILITY, MSG_QUERYSUPPORT, data), Failure(TWCC_BADPROTOCOL));
    EXPECT_EQ(Control(DAT_CAPABILITY, MSG_GET, nullptr), Failure(TWCC_BADVALUE));
    EXPECT_EQ(Control(DAT_EVENT, MSG_PROCESSEVENT, data), Result(TWRC_NOTDSEVENT, TWCC_SUCCESS));

    TW_UINT32 group = 0xFFFFFFFF;
    EXPECT_EQ(Control(DAT_XFERGROUP, MSG_GET, &group), kOk);
    EXPECT_EQ(group, 2u);
}

TEST_F(State, ASecondApplicationIsTurnedAwayAndChangesNothing)
{
    ASSERT_EQ(Open(), kOk);
    EXPECT_EQ(Open(), Failure(TWCC_MAXCONNECTIONS));
    EXPECT_EQ(Disable(), Failure(TWCC_SEQERROR));

    ++self.Id;
    EXPECT_EQ(Open(), Failure(TWCC_MAXCONNECTIONS));
    EXPECT_EQ(Enable(), kOk);
    EXPECT_EQ(Close(), kOk);
    EXPECT_THAT(host.TakeCalls(), IsEmpty());
    --self.Id;

    TW_STATUS status{};
    entry(&self, DG_CONTROL, DAT_STATUS, MSG_GET, &status);
    EXPECT_EQ(status.ConditionCode, TWCC_SEQERROR);
    EXPECT_EQ(Close(), kOk);
    ++self.Id;
    EXPECT_EQ(Open(), kOk);
}

TEST_F(State, AnImageCanBeDroppedAndAClosingApplicationIsNotCalled)
{
    ASSERT_EQ(Open(), kOk);
    ASSERT_EQ(Enable(), kOk);
    EXPECT_EQ(Pending(MSG_GET), 1);
    EXPECT_EQ(Pending(MSG_RESET), 0);
    EXPECT_EQ(Pending(MSG_ENDXFER), -1);
    EXPECT_EQ(Disable(), kOk);

    ASSERT_EQ(Enable(true), kOk);
    Messages();
    EXPECT_EQ(Close(), kOk);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(State, ATripletDuringTheTakeLeavesTheResultOfEnablingAlone)
{
    ASSERT_EQ(Open(), kOk);
    Result nested;
    DuringNextTake([&] { nested = Enable(); });
    EXPECT_EQ(Enable(), kOk);
    EXPECT_EQ(nested, Failure(TWCC_SEQERROR));
    EXPECT_EQ(NativePixels(), acquisition::ShownPhantom());
}

TEST_F(State, ASourceManagerThatIsNotInTheProcessComesFromTheWindowsFolder)
{
    manager.Reset();
    const CurrentFolderScope besideAnother{FolderOf(kRecordingManagerPath)};
    const std::string installed = WindowsFolder() + "twain_32.dll";
    const std::string away = WithExtension(installed, ".away");
    MoveFileA(installed.c_str(), away.c_str());
    EXPECT_EQ(Open(), Failure(TWCC_BUMMER)) << "the workstation has none there";

    // Wine's own. A 64-bit workstation, like 64-bit Windows, keeps only the 32-bit one in the Windows folder, so the
    // 64-bit one comes from the system folder.
    const std::string wines = WineSourceManagerPath();
    ASSERT_TRUE(CopyFileA((wines == installed ? away : wines).c_str(), installed.c_str(), TRUE));
    ASSERT_EQ(Open(), kOk);
    EXPECT_EQ(ModuleFolder(GetModuleHandleA("twain_32.dll")), WindowsFolder());

    source.Reset();
    EXPECT_FALSE(GetModuleHandleA("twain_32.dll"));
    DeleteFileA(installed.c_str());
    MoveFileA(away.c_str(), installed.c_str());
}

TEST_F(State, ASourceWithoutItsBridgeDoesNotOpen)
{
    const std::string bridge = ModuleFolder(source.Get()) + "hxlink.dll";
    const std::string away = WithExtension(bridge, ".away");
    ASSERT_TRUE(MoveFileA(bridge.c_str(), away.c_str()));
    EXPECT_EQ(Open(), Failure(TWCC_BUMMER));
    ASSERT_TRUE(MoveFileA(away.c_str(), bridge.c_str()));
    EXPECT_EQ(Open(), kOk);
}

} // namespace
} // namespace omvi
