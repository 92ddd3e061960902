#include "Platform/Dialog.h"
#include "Platform/Encoding.h"
#include "Tests/Support/DialogDriver.h"

#include <future>

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

constexpr int kName = 100;
constexpr int kVerify = 101;
constexpr int kPicture = 102;

class ThrowingDialog : public Dialog
{
public:
    ThrowingDialog() : Dialog{1} {}

private:
    void OnOK() override { throw IsChecked(kVerify) ? ItemText(kName) : std::string{}; }
};

TEST(Dialog, WhatAHandlerThrowsComesOutOfDoModal)
{
    auto outcome = std::async(std::launch::async, [] { return ThrowingDialog{}.DoModal(nullptr); });
    const DialogDriver dialog = DialogDriver::WaitFor(Ansi("Gerät"));
    dialog.Type(kName, Ansi("Müller"));
    dialog.Press(kVerify);
    dialog.Screenshot("dialog");
    dialog.Answer(IDOK);
    try
    {
        ADD_FAILURE() << "ended with " << outcome.get();
    }
    catch (const std::string& typed)
    {
        EXPECT_EQ(typed, Ansi("Müller"));
    }
}

TEST(Dialog, TakesTheBitmapsOfItsTemplateWithIt)
{
    std::optional<Dialog> dialog{2};
    dialog->CreateModeless(nullptr);
    const auto bitmap =
        reinterpret_cast<HGDIOBJ>(SendDlgItemMessageA(dialog->Window(), kPicture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_EQ(GetObjectType(bitmap), DWORD{OBJ_BITMAP});
    dialog.reset();
    EXPECT_EQ(GetObjectType(bitmap), 0u);
}

TEST(DialogDriver, AnswersAMessageBox)
{
    auto answer = std::async(std::launch::async, [] { return MessageBoxA(nullptr, "Again?", "Take", MB_YESNO); });
    const DialogDriver box = DialogDriver::WaitForMessageBox();
    EXPECT_EQ(box.Caption(), "Take");
    box.WaitForText("Again?");
    box.Answer(IDNO);
    EXPECT_EQ(answer.get(), IDNO);
}

} // namespace
} // namespace omvi
