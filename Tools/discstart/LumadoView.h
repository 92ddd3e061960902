#pragma once

#include "Platform/CustomWindow.h"
#include "Platform/Mutex.h"

#include "PageFields.h"

#include <deque>
#include <mutex>

namespace omvi::discstart
{

class CLumadoApp;

/// The window with the browser. It turns links into actions and fills the pages.
class CLumadoView : public CustomWindow, private BrowserEvents
{
public:
    CLumadoView(CLumadoApp& app, HWND frame, const BrowserFactory& createBrowser);

    void OnInitialUpdate(const std::string& path);

    /// Has the view's thread show a page. Any thread may call; none waits.
    void PostNavigation(const std::string& path, CustomTexts texts);

    /// Sees the thread's messages before they are dispatched. True for one that is used up.
    bool PreTranslateMessage(MSG& message);

private:
    struct Navigation
    {
        std::string path;
        CustomTexts texts;
    };

    bool OnBeforeNavigate2(const std::string& url) override;
    void OnDocumentComplete(const std::string& url) override;
    void OnTitleChange(const std::string& title) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void NavigateAsPosted();
    void OnTimer();
    void WatchForIdleQueue(bool watch);
    bool FollowLink(const std::string& link);
    bool FollowActionLink(const std::string& name);
    bool FollowProgramLink(const std::string& path);
    void FollowStepLink(const std::string& name);
    void FollowLanguageLink(const std::string& url);

    CLumadoApp& m_app;
    const HWND m_frame;
    bool m_watchesQueue = false;
    CustomTexts m_customTexts;

    Mutex m_mutex;
    std::deque<Navigation> m_posted;

    std::unique_ptr<Browser> m_browser;
};

} // namespace omvi::discstart
