#include "Drivers/Common/DomHelper.h"

#include "Platform/Encoding.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

ComPtr<IXMLDOMNode> Select(IXMLDOMNode* context, std::string_view path)
{
    ComPtr<IXMLDOMNode> node;
    if (context)
        context->selectSingleNode(ToBstr(path), node.GetAddressOf());
    return node;
}

} // namespace

CDomHelper::CDomHelper()
{
    m_creation = ComBoundary([&] {
        m_document = CreateXmlDocument();
        return S_OK;
    });
}

bool CDomHelper::LoadXML(std::string_view text)
{
    m_current.Reset();
    return m_document && LoadXmlText(*m_document.Get(), ToWide(text)) && SelectNode("/*");
}

bool CDomHelper::SelectNode(std::string_view path)
{
    m_current = Select(m_document.Get(), path);
    return m_current.Get() != nullptr;
}

std::string CDomHelper::GetXML() const
{
    _bstr_t markup;
    return m_current && m_document->get_xml(markup.GetAddress()) == S_OK ? FromBstr(markup) : std::string{};
}

std::string CDomHelper::GetText(std::string_view path) const
{
    const auto node = Select(m_current.Get(), path);
    _bstr_t text;
    return node && node->get_text(text.GetAddress()) == S_OK ? FromBstr(text) : std::string{};
}

int32_t CDomHelper::GetInt(std::string_view path) const
{
    return LeadingInt(GetText(path));
}

SensorDate CDomHelper::GetDate(std::string_view path) const
{
    const auto node = Select(m_current.Get(), path);
    _variant_t value;
    if (!node || node->get_nodeTypedValue(&value) != S_OK)
        return std::nullopt;
    try
    {
        const SYSTEMTIME time = FromVariant<OleDate>(value).ToSystemTime();
        return MakeDate(time.wYear, time.wMonth, time.wDay);
    }
    catch (const ComError&)
    {
        return std::nullopt;
    }
}

bool CDomHelper::SetText(std::string_view name, std::string_view text)
{
    return SetChildText(name, text).Get() != nullptr;
}

bool CDomHelper::SetDate(std::string_view name, const SensorDate& date)
{
    if (!date)
        return false;
    // Not every MSXML takes a typed value, but each accepts the type for a text that already has its form.
    const auto node =
        SetChildText(name, Format("%04d-%02u-%02u", int{date->year()}, unsigned{date->month()}, unsigned{date->day()}));
    return node && SUCCEEDED(node->put_dataType(ToBstr("Date")));
}

ComPtr<IXMLDOMNode> CDomHelper::AddElement(std::string_view name)
{
    ComPtr<IXMLDOMNode> element;
    ComPtr<IXMLDOMNode> appended;
    if (m_current &&
        m_document->createNode(ToVariant(NODE_ELEMENT), ToBstr(name), ToBstr(""), element.GetAddressOf()) == S_OK)
        m_current->appendChild(element.Get(), appended.GetAddressOf());
    return appended;
}

ComPtr<IXMLDOMNode> CDomHelper::SetChildText(std::string_view name, std::string_view text)
{
    auto child = Select(m_current.Get(), name);
    if (!child)
        child = AddElement(name);
    if (child)
        child->put_text(ToBstr(StorableXmlText(text)));
    return child;
}

} // namespace omvi
