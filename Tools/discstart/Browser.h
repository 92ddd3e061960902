#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// All that the program asks of a web browser. Its calls belong to the thread of its window.

namespace omvi::discstart
{

class PageElement
{
public:
    virtual ~PageElement() = default;

    /// Empty when the element has no such attribute, or one that is no text.
    virtual std::string GetAttribute(const std::string& name) const = 0;
    virtual void SetAttribute(const std::string& name, const std::string& value) = 0;
    virtual void SetInnerText(const std::string& text) = 0;
};

class BrowserEvents
{
public:
    /// Comes for every navigation, the program's own included. True cancels it.
    virtual bool OnBeforeNavigate2(const std::string& url) = 0;
    virtual void OnDocumentComplete(const std::string& url) = 0;
    virtual void OnTitleChange(const std::string& title) = 0;

protected:
    ~BrowserEvents() = default;
};

class Browser
{
public:
    virtual ~Browser() = default;

    virtual void Navigate(const std::string& url) = 0;

    /// Those of the page that is shown; none without one.
    virtual std::vector<std::unique_ptr<PageElement>> Elements() = 0;

    /// The first element with this id or name, if there is one.
    virtual std::unique_ptr<PageElement> GetElementById(const std::string& id) = 0;

    /// True when the browser has used the key, as it does Tab and Enter.
    virtual bool TranslateKey(MSG& message) = 0;
};

/// Makes a browser that fills a window.
using BrowserFactory = std::function<std::unique_ptr<Browser>(HWND window, BrowserEvents& events)>;

} // namespace omvi::discstart
