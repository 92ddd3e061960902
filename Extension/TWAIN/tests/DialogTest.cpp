// No triplet opens a source's windows, so these tests make them directly.

#include "Extension/TWAIN/KorvelCapabilitySet.h"
#include "Extension/TWAIN/TwainMainDialog.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/MessageBoxLog.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/WineSourceManager.h"

#include <future>

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

using namespace std::chrono_literals;

/// A source whose device is off-line, and only notes for which window it was started.
class IdleSource : public CTwainDSApp, CTwainDevice
{
public:
    IdleSource() : CTwainDevice{static_cast<CTwainDSApp&>(*this)} {}

    HWND startedFor = nullptr;

private:
    CTwainCapabilitySet& GetCapabilitySet() override { return m_capabilities; }
    CTwainDevice& GetDevice() override { return *this; }

    bool StartAcquire(HWND parent) override { return (startedFor = parent); }
    bool Open() override { return true; }
    bool IsOnline() const override { return false; }
    bool Acquire() override { return false; }
    int GetPendingCount() const override { return 0; }
    TW_SETUPMEMXFER GetMemXferSizes() const override { return {}; }
    void EndTransfer() override {}
    void ResetPending() override {}

    CKorvelCapabilitySet m_capabilities;
};

/// Does what a user does while this thread keeps the windows alive.
void AsUser(const std::function<void()>& actions)
{
    auto user = std::async(std::launch::async, actions);
    WaitUntil("the user", [&] { return user.wait_for(0s) == std::future_status::ready; });
    user.get();
}

TEST(MainDialog, NamesTheProductAndStartsATake)
{
    IdleSource source;
    CTwainMainDialog dialog{source};
    dialog.Create(nullptr);
    const DialogDriver driver{dialog.Window()};
    EXPECT_EQ(driver.Caption(), "KORVEL Intraoral X-ray");
    AsUser([&] {
        driver.Screenshot("main");
        driver.Press(3);
        const DialogDriver about = DialogDriver::WaitFor("Version 1.02");
        about.Screenshot("about");
        about.Answer(IDOK);
        driver.Press(IDOK);
    });
    WaitUntil("the take", [&] { return source.startedFor == dialog.Window(); });
}

TEST(OfflineDevice, SaysSoAndIsNotEnabled)
{
    IdleSource source;
    const Library manager = Library::LoadFrom(WineSourceManagerPath());
    MessageBoxLog boxes;
    TW_IDENTITY application{.Id = 1};
    TW_USERINTERFACE userInterface{.hParent = GetDesktopWindow()};
    TW_STATUS status{};
    ASSERT_EQ(source.Dispatch(&application, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &application), TWRC_SUCCESS);
    EXPECT_EQ(source.Dispatch(&application, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &userInterface), TWRC_FAILURE);
    source.Dispatch(&application, DG_CONTROL, DAT_STATUS, MSG_GET, &status);
    EXPECT_EQ(status.ConditionCode, TWCC_OPERATIONERROR);
    EXPECT_EQ(boxes.Take(), std::vector<std::string>{"KORVEL Intraoral X-ray: Device is off-line or not responding."});
    EXPECT_FALSE(source.startedFor);
}

TEST(ProgressDialog, ShowsItselfOnlyForSlowWorkAndUntilItsEnd)
{
    CTwainProgressDialog quick{0ms, 1h};
    EXPECT_TRUE(quick.SetPosition(50));
    EXPECT_FALSE(quick.Window());

    CTwainProgressDialog slow{-1ms, -1ms};
    slow.SetComment("Transferring Data...");
    slow.SetRange(10, 14);
    slow.AllowShowing(false);
    EXPECT_TRUE(slow.Step());
    EXPECT_FALSE(slow.Window());

    slow.AllowShowing(true);
    EXPECT_TRUE(slow.Step());
    AsUser([] {
        const DialogDriver driver = DialogDriver::WaitFor("Transferring Data...");
        driver.Screenshot("progress");
        driver.Press(IDCANCEL);
    });
    EXPECT_FALSE(slow.Step());
    slow.SetPosition(99);
    EXPECT_FALSE(slow.Window());
}

} // namespace
} // namespace omvi
