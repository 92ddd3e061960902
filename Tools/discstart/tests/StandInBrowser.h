#pragma once

#include "Browser.h"

#include <map>

namespace omvi::discstart
{

/// Stands in for the browser control, which has no HTML engine in the test workstation. It reads the tags of the real
/// page files and raises the control's events.
class StandInBrowser : public Browser
{
public:
    /// The attributes, and under "text" what follows the tag.
    using Tag = std::map<std::string, std::string>;

    explicit StandInBrowser(BrowserEvents& events) : m_events{events} {}

    void Navigate(const std::string& url) override;
    std::vector<std::unique_ptr<PageElement>> Elements() override;
    std::unique_ptr<PageElement> GetElementById(const std::string& id) override;
    bool TranslateKey(MSG&) override { return false; }

    /// Follows a link that is relative to the page.
    void Follow(const std::string& link);
    void Click(const std::string& id) { Follow(Element(id).at("href")); }

    /// Throws when the page has none with that id.
    Tag& Element(const std::string& id);

    /// As "1033\index.htm", or with "missing " before it.
    std::string Page() const { return history.empty() ? "" : history.back(); }

    std::vector<std::string> history;

private:
    void Load(const std::string& path);
    Tag* Find(const std::string& id);

    BrowserEvents& m_events;
    std::string m_folder;
    std::vector<Tag> m_tags;
};

} // namespace omvi::discstart
