#include "StandInBrowser.h"

#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Text.h"
#include "Tests/Support/Workstation.h"

#include <algorithm>
#include <regex>

namespace omvi::discstart
{
namespace
{

class TagElement : public PageElement
{
public:
    explicit TagElement(StandInBrowser::Tag& tag) : m_tag{tag} {}

    std::string GetAttribute(const std::string& name) const override { return m_tag.contains(name) ? m_tag[name] : ""; }
    void SetAttribute(const std::string& name, const std::string& value) override { m_tag[name] = value; }
    void SetInnerText(const std::string& text) override { m_tag["text"] = text; }

private:
    StandInBrowser::Tag& m_tag;
};

std::vector<std::smatch> Matches(const std::string& text, const std::regex& pattern)
{
    return {std::sregex_iterator{text.begin(), text.end(), pattern}, {}};
}

} // namespace

void StandInBrowser::Follow(const std::string& link)
{
    const size_t query = std::min(link.find('?'), link.size());
    const std::string path = AbsolutePath(m_folder + link.substr(0, query));
    Navigate("file:///" + ReplaceAll(ReplaceAll(path, "\\", "/"), " ", "%20") + link.substr(query));
}

void StandInBrowser::Navigate(const std::string& url)
{
    if (m_events.OnBeforeNavigate2(url))
        return;
    Load(ReplaceAll(ReplaceAll(ReplaceAll(url.substr(0, url.find('?')), "file:///", ""), "%20", " "), "/", "\\"));
    m_events.OnDocumentComplete(url);
}

void StandInBrowser::Load(const std::string& path)
{
    m_folder = FolderOf(path);
    m_tags.clear();
    const std::string name = FileNameOf(TrimRight(m_folder, "\\")) + '\\' + FileNameOf(path);
    history.push_back(FileExists(path) ? name : "missing " + name);

    static const std::regex tagPattern{"<(\\w+)([^>]*)>([^<]*)"};
    static const std::regex attributePattern{"(\\w+)=\"([^\"]*)\""};
    const std::string html = FileExists(path) ? ReadTextFile(path) : "";
    for (const std::smatch& found : Matches(html, tagPattern))
    {
        Tag& tag = m_tags.emplace_back(Tag{{"text", found[3]}});
        const std::string attributes = found[2];
        for (const std::smatch& attribute : Matches(attributes, attributePattern))
            tag[attribute[1]] = attribute[2];
        if (found[1] == "title")
            m_events.OnTitleChange(found[3]);
    }
}

std::vector<std::unique_ptr<PageElement>> StandInBrowser::Elements()
{
    std::vector<std::unique_ptr<PageElement>> elements;
    for (Tag& tag : m_tags)
        elements.push_back(std::make_unique<TagElement>(tag));
    return elements;
}

std::unique_ptr<PageElement> StandInBrowser::GetElementById(const std::string& id)
{
    Tag* const tag = Find(id);
    return tag ? std::make_unique<TagElement>(*tag) : nullptr;
}

StandInBrowser::Tag& StandInBrowser::Element(const std::string& id)
{
    Tag* const tag = Find(id);
    if (!tag)
        throw std::runtime_error{Page() + " has no element " + id};
    return *tag;
}

StandInBrowser::Tag* StandInBrowser::Find(const std::string& id)
{
    const auto found = std::ranges::find_if(m_tags, [&](Tag& tag) { return TagElement{tag}.GetAttribute("id") == id; });
    return found == m_tags.end() ? nullptr : &*found;
}

} // namespace omvi::discstart
