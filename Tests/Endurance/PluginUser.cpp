#include "PluginUser.h"

#include "Simulators/Host/ImageFrame.h"
#include "Tests/Support/DialogDriver.h"
#include "Tests/Support/Waiting.h"

#include <utility>

#include <gmock/gmock.h>

namespace omvi::endurance
{
namespace
{

constexpr char kImagesCreated[] = "1130";

void AnswerAnyBox(std::vector<std::string>& messages)
{
    const std::optional<DialogDriver> box = DialogDriver::FindMessageBox();
    if (!box)
        return;
    const bool isQuestion = IsWindowVisible(GetDlgItem(box->Window(), IDYES));
    if (!isQuestion)
        messages.push_back(box->AllText());
    box->Answer(isQuestion ? IDYES : IDOK);
}

} // namespace

PluginUser::PluginUser(host::SimulatedHost& host, std::string progId, host::Request request)
    : m_host{host}, m_progId{std::move(progId)}, m_request{std::move(request)}
{
}

Attempt PluginUser::Take(const Step& whenReady)
{
    if (!m_plugin)
        m_plugin.emplace(m_progId);
    m_plugin->Start(m_request);

    Attempt attempt;
    bool wasReady = false;
    WaitUntil("the end of the take", [&] {
        AnswerAnyBox(attempt.messages);
        if (!wasReady && (wasReady = DialogDriver::Find(kReadyText).has_value()))
            whenReady();
        return !m_host.Calls("Application.CloseProgram").empty();
    });
    m_plugin->WaitForRun();
    if (!m_keepsPlugin)
    {
        EXPECT_EQ(m_plugin->Release(), 0u) << "the plug-in's exit code";
        m_plugin.reset();
    }

    const auto notifications = m_host.Calls("Application.NotifyImages");
    EXPECT_THAT(notifications, testing::SizeIs(1));
    attempt.succeeded = notifications.at(0).at(0) == kImagesCreated;
    for (const host::Image& image : m_host.Images())
        attempt.images.push_back(host::FrameOf(image));
    m_host.With([](host::HostState& state) {
        state.windows.clear();
        state.calls.clear();
        state.refusals.clear();
    });
    return attempt;
}

DWORD PluginUser::KeepPlugin()
{
    m_keepsPlugin = true;
    return GetProcessId(m_plugin.emplace(m_progId).Process().Get());
}

std::vector<Fault> PluginUser::WithHostRefusals(std::vector<Fault> faults)
{
    const auto refuse = [this](host::Refusal how) { return [this, how] { m_host.Refuse("Window.CreateImage", how); }; };
    faults.push_back({"host refuses the image with a status", refuse({})});
    faults.push_back({"host refuses the image with an exception", refuse({.raised = true})});
    faults.push_back({"host declines the image without an error", refuse({S_FALSE})});
    return faults;
}

} // namespace omvi::endurance
