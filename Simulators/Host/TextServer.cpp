#include "Simulators/Host/HostObject.h"

namespace omvi::host
{
namespace
{

template <class Texts>
Scode LookUp(const Texts& texts, const typename Texts::key_type& key, std::string& text)
{
    if (!texts.contains(key))
        return {S_FALSE};
    text = texts.at(key);
    return {};
}

class TextModule : public HostObject
{
public:
    TextModule(SharedState& shared, std::string module) : HostObject{shared, "TextModule"}, m_module{std::move(module)}
    {
    }

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {4, "SetDatabase", &TextModule::SetDatabase},     {5, "GetModuleString", &TextModule::GetModuleString},
            {6, "CheckModule", &TextModule::CheckModule},     {8, "GetText", &TextModule::GetText},
            {9, "TranslateText", &TextModule::TranslateText},
        };
        return kMembers;
    }

    Scode SetDatabase(const std::string&) { return {}; }
    std::string GetModuleString() const { return m_module; }
    Scode CheckModule() const { return {}; }

    Scode GetText(long id, long /*kind*/, long language, std::string& text) const
    {
        return LookUp(State().texts, {m_module, id, language}, text);
    }

    Scode TranslateText(const std::string& source, long /*kind*/, long /*sourceLanguage*/, long language,
                        std::string& text) const
    {
        return LookUp(State().translations, {source, language}, text);
    }

    std::string m_module;
};

class TextServer : public HostObject
{
public:
    explicit TextServer(SharedState& shared) : HostObject{shared, "TextServer"} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {1, "OpenModule", &TextServer::OpenModule},
            {2, "CloseModule", &TextServer::CloseModule},
        };
        return kMembers;
    }

    Scode OpenModule(const std::string& name, Dispatch& module, long& cookie)
    {
        module = Make<TextModule>(Shared(), name);
        cookie = ++m_lastCookie;
        return {};
    }

    Scode CloseModule(long cookie) const { return {cookie > 0 && cookie <= m_lastCookie ? S_OK : E_INVALIDARG}; }

    long m_lastCookie = 0;
};

} // namespace

Dispatch MakeTextServer(SharedState& shared)
{
    return Make<TextServer>(shared);
}

} // namespace omvi::host
