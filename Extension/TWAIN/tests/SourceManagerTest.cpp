// A take under a source manager that is not ours: Wine's.

#include "Application.h"

#include "Platform/Path.h"
#include "Tests/Support/Picture.h"
#include "Tests/Support/WineSourceManager.h"
#include "Tests/Support/Workstation.h"

namespace omvi
{
namespace
{

TEST(WineSourceManager, DeliversAFullSizeTake)
{
    constexpr int kWidth = 1800;
    constexpr int kHeight = 1200;
    // It knows its sources by name, so ours takes the place of one.
    const std::string place = FreeWineSourcePlace();
    InstallSource("QmTwainIntraoralDS.ds", place);
    const acquisition::Installation host;
    host.Register(FolderOf(place));
    host.Tell("Width", kWidth);
    host.Tell("Height", kHeight);

    const Library manager = Library::LoadFrom(WineSourceManagerPath());
    DSMENTRYPROC entry = nullptr;
    ASSERT_TRUE(manager.Bind(entry, "DSM_Entry"));
    TW_IDENTITY self{.ProtocolMajor = 1, .ProtocolMinor = 7, .SupportedGroups = DG_CONTROL | DG_IMAGE};
    TW_IDENTITY source{.ProductName = "KORVEL Intraoral X-ray"};
    const WindowHandle window = acquisition::MakeParentWindow();
    HWND parent = window.Get();
    ASSERT_EQ(entry(&self, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent), TWRC_SUCCESS);
    ASSERT_EQ(entry(&self, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source), TWRC_SUCCESS);
    TW_USERINTERFACE userInterface{.ShowUI = TRUE, .hParent = parent};
    ASSERT_EQ(entry(&self, &source, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &userInterface), TWRC_SUCCESS);

    MSG message{};
    TW_EVENT event{.pEvent = &message};
    while (event.TWMessage == MSG_NULL && GetMessageA(&message, nullptr, 0, 0) > 0)
        if (entry(&self, &source, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event) != TWRC_DSEVENT)
            DispatchMessageA(&message);
    ASSERT_EQ(event.TWMessage, MSG_XFERREADY);

    GlobalBlock dib;
    TW_PENDINGXFERS pending{};
    ASSERT_EQ(entry(&self, &source, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, dib.Receive()), TWRC_XFERDONE);
    EXPECT_EQ(entry(&self, &source, DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS);
    EXPECT_EQ(entry(&self, &source, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &userInterface), TWRC_SUCCESS);
    EXPECT_EQ(entry(&self, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source), TWRC_SUCCESS);
    EXPECT_EQ(entry(&self, nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent), TWRC_SUCCESS);

    const std::string pixels = PixelsOfDib(dib.Get());
    ASSERT_TRUE(pixels == acquisition::ShownPhantom(kWidth, kHeight));
    SaveGreyPicture(OutputFolder() + "take.png", kWidth, kHeight, AsBytes(pixels));
}

} // namespace
} // namespace omvi
