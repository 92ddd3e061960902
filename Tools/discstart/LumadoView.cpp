#include "LumadoView.h"

#include "Platform/Text.h"

#include "CommandText.h"
#include "InstallFolders.h"
#include "LumadoApp.h"
#include "ShellFolders.h"

namespace omvi::discstart
{
namespace
{

constexpr UINT kNavigateMessage = WM_APP;
constexpr UINT_PTR kIdleTimer = 1;

bool Contains(const std::string& text, const char* piece)
{
    return text.find(piece) != text.npos;
}

/// The custom text that shows a test's result on the prerequisite page.
const char* ResultPicture(bool passed)
{
    return passed ? "@src=ok.png" : "@src=notok.png";
}

} // namespace

CLumadoView::CLumadoView(CLumadoApp& app, HWND frame, const BrowserFactory& createBrowser) : m_app{app}, m_frame{frame}
{
    RECT place{};
    GetClientRect(frame, &place);
    Create("CLumadoView", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place, frame);
    m_browser = createBrowser(Get(), *this);
}

void CLumadoView::OnInitialUpdate(const std::string& path)
{
    m_browser->Navigate(path);
}

void CLumadoView::PostNavigation(const std::string& path, CustomTexts texts)
{
    const std::scoped_lock lock{m_mutex};
    m_posted.push_back({path, std::move(texts)});
    PostMessageA(Get(), kNavigateMessage, 0, 0);
}

void CLumadoView::NavigateAsPosted()
{
    std::unique_lock lock{m_mutex};
    if (m_posted.empty())
        return;
    const Navigation navigation = std::move(m_posted.front());
    m_posted.pop_front();
    lock.unlock();

    m_customTexts = navigation.texts;
    m_browser->Navigate(navigation.path);
}

std::optional<LRESULT> CLumadoView::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == kNavigateMessage)
        NavigateAsPosted();
    else if (message == WM_TIMER && wParam == kIdleTimer)
        OnTimer();
    return std::nullopt;
}

void CLumadoView::WatchForIdleQueue(bool watch)
{
    m_watchesQueue = watch;
    if (watch)
        SetTimer(Get(), kIdleTimer, static_cast<UINT>(m_app.GetTimings().idleCheck.count()), nullptr);
    else
        KillTimer(Get(), kIdleTimer);
}

void CLumadoView::OnTimer()
{
    if (!m_watchesQueue || !m_app.Queue().IsIdle())
        return;
    // The worker's last page, perhaps an error, may still be on its way and must not be replaced.
    std::unique_lock lock{m_mutex};
    if (!m_posted.empty())
        return;
    lock.unlock();
    m_app.Navigate("index.htm");
}

bool CLumadoView::PreTranslateMessage(MSG& message)
{
    switch (message.message)
    {
    case WM_RBUTTONUP:
        SendMessageA(m_frame, WM_CONTEXTMENU, message.wParam, message.lParam);
        return true;
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return true;
    case WM_KEYDOWN:
        if (message.wParam == VK_ESCAPE)
            m_app.Close();
        break;
    }
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && m_browser->TranslateKey(message);
}

bool CLumadoView::OnBeforeNavigate2(const std::string& url)
{
    const std::string link = ToLower(url);
    OutputDebugStringA((link + '\n').c_str());
    const bool cancel = FollowLink(link);
    if (!cancel)
        WatchForIdleQueue(Contains(link, "wait.htm"));
    return cancel;
}

/// True when the page that is shown is to stay.
bool CLumadoView::FollowLink(const std::string& link)
{
    const std::string path = PathOfUrl(link);
    const std::string name = GetStepName(m_app.GetMedium(), path);
    const bool acted = FollowActionLink(name);
    const bool launched = FollowProgramLink(path);
    if (IsValidStep(m_app.GetMedium(), name))
    {
        FollowStepLink(name);
        return true;
    }
    FollowLanguageLink(link);
    return acted || launched;
}

bool CLumadoView::FollowActionLink(const std::string& name)
{
    if (Contains(name, "tgt_quitapp.htm"))
        m_app.Close();
    if (Contains(name, "tgt_restartsystem.htm"))
        m_app.RestartWithResume();
    const bool choseFolder = FollowFolderLink(*m_browser, m_app.GetMedium(), m_frame, name);
    const bool redirected = Contains(name, "vantiro.htm") && IsClientMedia(m_app.GetMedium().Root());
    if (redirected)
        m_app.Navigate("vantiro_clientd.htm");
    return choseFolder || redirected;
}

bool CLumadoView::FollowProgramLink(const std::string& path)
{
    const std::optional<ProgramLink> link = ParseProgramLink(path);
    Machine& machine = m_app.GetMachine();
    return link && machine.Launch(Get(), link->needsAdmin && !machine.IsUserAdmin() ? "runas" : "open", link->program,
                                  link->parameters);
}

void CLumadoView::FollowStepLink(const std::string& name)
{
    CTargetQueue& queue = m_app.Queue();
    if (queue.IsRunning())
        return;
    const bool hasRights = CheckStepAdmin(m_app.GetMedium(), m_app.GetMachine(), name);
    const bool hasWindows = CheckStepOS(m_app.GetMedium(), m_app.GetMachine(), name);
    if (!hasRights || !hasWindows)
        m_app.Navigate("prereq.htm", ResultPicture(hasRights), ResultPicture(hasWindows));
    else if (queue.AddTarget(name))
        queue.Start();
}

void CLumadoView::FollowLanguageLink(const std::string& url)
{
    if (const std::optional<int> language = ParseLanguageLink(url);
        language && language != m_app.GetMedium().Language())
        m_app.GetMedium().SelectLanguage(*language);
}

void CLumadoView::OnDocumentComplete(const std::string& url)
{
    FillFolderFields(*m_browser, m_app.GetMedium(), url);
    FillHostTexts(*m_browser);
    FillCustomTexts(*m_browser, m_customTexts);
}

void CLumadoView::OnTitleChange(const std::string& title)
{
    SetWindowTextA(m_frame, title.c_str());
}

} // namespace omvi::discstart
