#pragma once

#include "Common/Host/HostNames.h"
#include "Platform/Dispatch.h"

namespace omvi
{

/// The texts of one module in the text server.
class CTextModuleDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    SCODE SetDatabase(const std::string& folder) const { return Call<SCODE>(4, folder); }
    std::string GetModuleString() const { return Call<std::string>(5); }

    /// Not negative when the module is usable.
    SCODE CheckModule() const { return Call<SCODE>(6); }

    /// These two give 0 when the text is there in that language.
    SCODE GetText(long id, long kind, long language, std::string& text) const
    {
        return Call<SCODE>(8, id, kind, language, ByRef{text});
    }

    SCODE TranslateText(const std::string& source, long kind, long sourceLanguage, long language,
                        std::string& text) const
    {
        return Call<SCODE>(9, source, kind, sourceLanguage, language, ByRef{text});
    }
};

/// VANTIRO's text server.
class CTextServerDriver : public Dispatch
{
public:
    using Dispatch::Dispatch;

    SCODE OpenModule(const std::string& name, CTextModuleDriver& module, long& cookie) const
    {
        return Call<SCODE>(1, name, ByRef{module}, ByRef{cookie});
    }

    void CloseModule(long cookie) const { Call(2, cookie); }
};

} // namespace omvi
