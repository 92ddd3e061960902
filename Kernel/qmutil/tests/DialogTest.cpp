#include "QmUtil.h"

#include "TestWindow.h"

#include "Platform/Encoding.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::AllOf;
using testing::HasSubstr;

constexpr UINT kMessage = 100;
constexpr int kPasswordField = 1001;
constexpr long kEnglish = 1033;

/// Answers the next message box, and gives what it showed.
std::future<std::string> AnswerBox(int button)
{
    return std::async(std::launch::async, [button] {
        const DialogDriver box = DialogDriver::WaitForMessageBox();
        const std::string shown = box.AllText();
        box.Answer(button);
        return shown;
    });
}

bool Enter(const char* expected, const std::string& typed, int button = IDOK)
{
    auto user = std::async(std::launch::async, [&] {
        const DialogDriver dialog = DialogDriver::WaitForControl(kPasswordField);
        EXPECT_EQ(dialog.Caption(), Ansi("Bitte geben Sie das Service-Paßwort ein!"));
        dialog.Type(kPasswordField, typed);
        if (button == IDCANCEL)
            dialog.Screenshot("password");
        dialog.Answer(button);
    });
    const bool accepted = CheckPassword(nullptr, expected);
    user.get();
    return accepted;
}

TEST(MessageBoxes, WithoutHostShowTheStringTableAndNeverFormatWithIt)
{
    const HMODULE program = GetModuleHandleA(nullptr);
    auto shown = AnswerBox(IDRETRY);
    EXPECT_EQ(MyMessage(program, HWND(0x1234), kMessage, "%d.tif", "", MB_RETRYCANCEL), IDRETRY);
    EXPECT_THAT(shown.get(), AllOf(HasSubstr("Dental Suite"), HasSubstr("Datei %d.tif zu 100% voll %n%s")));

    shown = AnswerBox(IDOK);
    EXPECT_TRUE(BoxError(program, nullptr, kMessage, "Fehler"));
    EXPECT_THAT(shown.get(), AllOf(HasSubstr("Fehler"), HasSubstr("Datei %s zu 100%% voll %n%s")));
}

TEST(MessageBoxes, TakeTheHostsTextOfTheCallersModule)
{
    host::SimulatedHost host;
    host.With([](host::HostState& state) { state.texts[{"QmUtilTest", kMessage, kEnglish}] = "Delete it?"; });
    const std::tuple<decltype(&BoxInfo), int, bool> cases[] = {
        {BoxQuestion, IDYES, true}, {BoxQuestion, IDNO, false}, {BoxInfo, IDOK, true}, {BoxWarning, IDOK, true}};
    for (const auto& [box, button, result] : cases)
    {
        auto shown = AnswerBox(button);
        EXPECT_EQ(box(GetModuleHandleA(nullptr), nullptr, kMessage, nullptr), result);
        EXPECT_THAT(shown.get(), HasSubstr("Delete it?"));
    }
    EXPECT_EQ(host.Calls("TextServer.CloseModule").size(), std::size(cases));
}

TEST(Password, IsAskedForOnceAndComparedWithoutCase)
{
    EXPECT_TRUE(Enter("Secret", "sECRET"));
    EXPECT_FALSE(Enter("Secret", "Secret!"));
    EXPECT_FALSE(Enter("Secret", "Secret", IDCANCEL));
}

TEST(Password, TheServiceCodeIsASettingWithoutDefault)
{
    const std::string folder = ScratchFolder();
    UTL_SetIniPath(folder.c_str());
    EXPECT_FALSE(Enter(nullptr, ""));
    WriteTextFile(folder + "vantiro.ini", "[Config]\r\nServiceCode=0815\r\n");
    EXPECT_TRUE(Enter(nullptr, "0815"));
    EXPECT_FALSE(Enter(nullptr, "815"));
}

TEST(Progress, RunsIsCancelledAndGivesItsOwnerBack)
{
    host::SimulatedHost host;
    host.With([](host::HostState& state) {
        state.texts = {{{"QMUTIL", 3001, kEnglish}, "Please wait"}, {{"QMUTIL", IDCANCEL, kEnglish}, "Cancel"}};
    });
    const WindowHandle owner = MakeWindow();
    const HWND window = StartProgressDialog(nullptr, "Copying", "image 5 of 8", 8, owner.Get());
    ASSERT_TRUE(window);
    EXPECT_FALSE(IsWindowEnabled(owner.Get()));
    EXPECT_FALSE(StartProgressDialog("Second", nullptr, nullptr, 1, owner.Get()));

    ProgressDone(window, 5);
    ProgressYield(window);
    const HWND bar = FindWindowExA(window, nullptr, "Gauge", nullptr);
    EXPECT_EQ(SendMessageA(bar, kGaugeGetPosition, 0, 0), 5);
    EXPECT_EQ(SendMessageA(bar, kGaugeGetRange, 0, 0), 8);
    const DialogDriver dialog{window};
    EXPECT_EQ(std::tuple(dialog.Caption(), dialog.Text(3010), dialog.Text(3020), dialog.Text(IDCANCEL)),
              std::tuple("Please wait", "Copying", "image 5 of 8", "Cancel"));
    const auto asked = [](const char* id, const char* kind) {
        return testing::ElementsAre(id, kind, "1033", testing::_);
    };
    EXPECT_THAT(host.Calls("TextModule.GetText"), testing::ElementsAre(asked("3001", "2"), asked("2", "1")));
    dialog.Screenshot("progress");

    PostMessageA(dialog.Item(IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(IsProgressCancelled(window));
    ProgressYield(window);
    EXPECT_TRUE(IsProgressCancelled(window));
    EXPECT_TRUE(IsWindow(window));

    EndProgressDialog(window, owner.Get());
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsProgressCancelled(window));

    const HWND next = StartProgressDialog("Next", nullptr, nullptr, 1, nullptr);
    EXPECT_EQ(DialogDriver{next}.Caption(), "Next");
    EXPECT_FALSE(IsProgressCancelled(next));
    DialogDriver{next}.Press(IDCANCEL);
    WaitUntil("the click", [next] { return IsProgressCancelled(next); });
    EndProgressDialog(next, nullptr);
}

} // namespace
} // namespace omvi
