#include "WebBrowser.h"

#include "Platform/ControlHost.h"
#include "Platform/Dispatch.h"
#include "Platform/DispatchServer.h"

#include <exdisp.h>
#include <exdispid.h>
#include <mshtml.h>

namespace omvi::discstart
{
namespace
{

constexpr LONG kMatchCase = 1;

class HtmlElement : public PageElement
{
public:
    explicit HtmlElement(ComPtr<IHTMLElement> element) : m_element{std::move(element)} {}

    std::string GetAttribute(const std::string& name) const override
    {
        _variant_t value;
        m_element->getAttribute(ToBstr(name), 0, &value);
        return value.vt == VT_BSTR ? FromBstr(value.bstrVal) : "";
    }

    void SetAttribute(const std::string& name, const std::string& value) override
    {
        m_element->setAttribute(ToBstr(name), ToVariant(value), kMatchCase);
    }

    void SetInnerText(const std::string& text) override { m_element->put_innerText(ToBstr(text)); }

private:
    ComPtr<IHTMLElement> m_element;
};

/// `key` is a position, an id or a name.
std::unique_ptr<PageElement> ItemOf(IHTMLElementCollection& elements, const _variant_t& key)
{
    ComPtr<IDispatch> item;
    ComPtr<IHTMLElement> element;
    if (FAILED(elements.item(key, ToVariant(0), item.GetAddressOf())) || !item || FAILED(item.As(&element)))
        return nullptr;
    return std::make_unique<HtmlElement>(element);
}

class EventSink : public DispatchServer
{
public:
    explicit EventSink(BrowserEvents& events) : DispatchServer{DIID_DWebBrowserEvents2}, m_events{events} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {DISPID_BEFORENAVIGATE2, "BeforeNavigate2", &EventSink::BeforeNavigate2},
            {DISPID_DOCUMENTCOMPLETE, "DocumentComplete", &EventSink::DocumentComplete},
            {DISPID_TITLECHANGE, "TitleChange", &EventSink::TitleChange},
        };
        return kMembers;
    }

    void BeforeNavigate2(_variant_t /*frame*/, const std::string& url, _variant_t /*flags*/, _variant_t /*target*/,
                         _variant_t /*postedData*/, _variant_t /*headers*/, bool& cancel)
    {
        cancel = m_events.OnBeforeNavigate2(url);
    }

    void DocumentComplete(_variant_t /*frame*/, const std::string& url) { m_events.OnDocumentComplete(url); }
    void TitleChange(const std::string& title) { m_events.OnTitleChange(title); }

    BrowserEvents& m_events;
};

class WebBrowserControl : public Browser
{
public:
    WebBrowserControl(HWND window, BrowserEvents& events) : m_container{EmbedControl(m_control.Get(), window)}
    {
        m_control->put_Silent(VARIANT_TRUE);
        m_control->put_Offline(VARIANT_TRUE);
        Check(Query<IConnectionPointContainer>(m_control.Get())
                  ->FindConnectionPoint(DIID_DWebBrowserEvents2, m_events.GetAddressOf()));
        Check(m_events->Advise(MakeComObject<EventSink>(events).Get(), &m_cookie));
    }

    ~WebBrowserControl() override { m_events->Unadvise(m_cookie); }

    void Navigate(const std::string& url) override
    {
        _variant_t none;
        m_control->Navigate(ToBstr(url), &none, &none, &none, &none);
    }

    std::vector<std::unique_ptr<PageElement>> Elements() override
    {
        std::vector<std::unique_ptr<PageElement>> elements;
        const ComPtr<IHTMLElementCollection> all = AllElements();
        LONG count = 0;
        if (all && SUCCEEDED(all->get_length(&count)))
            for (LONG position = 0; position < count; ++position)
                if (std::unique_ptr<PageElement> element = ItemOf(*all.Get(), ToVariant(position)))
                    elements.push_back(std::move(element));
        return elements;
    }

    std::unique_ptr<PageElement> GetElementById(const std::string& id) override
    {
        const ComPtr<IHTMLElementCollection> all = AllElements();
        return all ? ItemOf(*all.Get(), ToVariant(id)) : nullptr;
    }

    bool TranslateKey(MSG& message) override
    {
        ComPtr<IOleInPlaceActiveObject> active;
        return SUCCEEDED(m_control.As(&active)) && active->TranslateAccelerator(&message) == S_OK;
    }

private:
    /// Null without an HTML document.
    ComPtr<IHTMLElementCollection> AllElements() const
    {
        ComPtr<IDispatch> document;
        ComPtr<IHTMLDocument2> html;
        ComPtr<IHTMLElementCollection> all;
        if (SUCCEEDED(m_control->get_Document(document.GetAddressOf())) && document && SUCCEEDED(document.As(&html)))
            html->get_all(all.GetAddressOf());
        return all;
    }

    ComPtr<IWebBrowser2> m_control = CreateInstance<IWebBrowser2>(CLSID_WebBrowser, CLSCTX_INPROC_SERVER);
    ComPtr<IUnknown> m_container;
    ComPtr<IConnectionPoint> m_events;
    DWORD m_cookie = 0;
};

} // namespace

std::unique_ptr<Browser> CreateWebBrowser(HWND window, BrowserEvents& events)
{
    return std::make_unique<WebBrowserControl>(window, events);
}

} // namespace omvi::discstart
