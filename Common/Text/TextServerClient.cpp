#include "Common/Text/TextServerClient.h"

#include "Common/Host/OptionsManager.h"
#include "Common/Host/TextServer.h"
#include "Platform/Encoding.h"
#include "Platform/Module.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

#include <utility>

namespace omvi
{
namespace
{

constexpr long kEnglish = 1033;

} // namespace

/// A module that is open in the server.
class CTextServerClient::Connection
{
public:
    Connection(const CLSID& serverClass, const std::string& moduleName)
        : m_server{CreateInstance<IDispatch>(serverClass).Get()}
    {
        Check(m_server.OpenModule(moduleName, m_module, m_cookie));
        Check(m_module ? S_OK : E_POINTER);
    }

    Connection(const Connection&) = delete;

    ~Connection()
    {
        try
        {
            m_server.CloseModule(m_cookie);
        }
        catch (const ComError&)
        {
            // A server that has gone away needs no farewell.
        }
    }

    const CTextModuleDriver& Module() const { return m_module; }

private:
    CTextServerDriver m_server;
    CTextModuleDriver m_module;
    long m_cookie = -1;
};

CTextServerClient::CTextServerClient() = default;
CTextServerClient::~CTextServerClient() = default;

bool CTextServerClient::Open(const std::string& moduleName, const std::string& databasePath)
{
    if (!databasePath.empty())
        m_databasePath = databasePath == kLocalTextDatabase ? ProgramFolder() + "!langdb\\" : databasePath;
    if (m_connection && EqualsIgnoreCase(moduleName, m_moduleName))
        return true;
    Close();
    m_moduleName = moduleName;
    return SUCCEEDED(CLSIDFromProgID(ToWide(kTextServerProgId).c_str(), &m_serverClass));
}

bool CTextServerClient::Connect()
try
{
    if (m_connection)
        return true;
    auto connection = std::make_unique<Connection>(m_serverClass, m_moduleName);
    const CTextModuleDriver& module = connection->Module();
    Check(m_databasePath.empty() ? module.CheckModule() : module.SetDatabase(m_databasePath));
    m_connection = std::move(connection);
    return true;
}
catch (const ComError&)
{
    return false;
}

void CTextServerClient::Close()
{
    m_connection.reset();
}

bool CTextServerClient::SetResourceHandle(HMODULE module)
{
    if (module)
        m_resourceModule = module;
    return module != nullptr;
}

bool CTextServerClient::RestoreResourceHandle()
{
    return std::exchange(m_resourceModule, nullptr) != nullptr;
}

long CTextServerClient::Language()
{
    if (m_language <= 0)
        m_language = GetUserLanguage();
    return m_language;
}

template <class Request>
bool CTextServerClient::Ask(Request request)
try
{
    // A call dispatches messages while it waits, and their handlers may close this client: it needs its own reference.
    return Connect() && request(CTextModuleDriver{m_connection->Module()});
}
catch (const ComError&)
{
    return false;
}

template <class Lookup>
bool CTextServerClient::LookUp(std::string& text, Lookup lookup)
{
    std::string answer;
    const bool found = Ask([&](const CTextModuleDriver& module) {
        const long language = Language();
        return language > 0 && (lookup(module, language, answer) == S_OK || lookup(module, kEnglish, answer) == S_OK);
    });
    text = found ? answer : "";
    return found;
}

bool CTextServerClient::GetText(std::string& text, UINT id, long kind)
{
    return LookUp(text, [&](const CTextModuleDriver& module, long language, std::string& answer) {
        return module.GetText(static_cast<long>(id), kind, language, answer);
    });
}

bool CTextServerClient::TranslateText(std::string& translation, const std::string& text, long kind)
{
    if (Connect() && Language() <= 0)
    {
        translation = text;
        return true;
    }
    return LookUp(translation, [&](const CTextModuleDriver& module, long language, std::string& answer) {
        return module.TranslateText(text, kind, m_sourceLanguage, language, answer);
    });
}

bool CTextServerClient::LoadText(std::string& text, UINT id, long kind)
{
    text.clear();
    if (id == 0)
        return false;
    if (GetText(text, id, kind))
        return true;
    text = LoadResourceText(m_resourceModule ? m_resourceModule : ThisModule(), id);
    return !text.empty();
}

bool CTextServerClient::ShowMessage(UINT id, long kind, UINT boxType, int* answer)
{
    std::string text;
    if (!LoadText(text, id, kind))
        return false;

    const std::string caption = WithExtension(FileNameOf(ModulePath(nullptr)), "");
    if (text.empty())
    {
        MessageBoxA(GetActiveWindow(), "Internal error. The system can't determine the text to be displayed.",
                    caption.c_str(), MB_ICONSTOP);
        return false;
    }
    const int button = MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), boxType);
    if (answer)
        *answer = button;
    return true;
}

bool CTextServerClient::SetDatabase(const std::string& path)
{
    return Ask([&](const CTextModuleDriver& module) { return SUCCEEDED(module.SetDatabase(path)); });
}

bool CTextServerClient::GetModuleString(std::string& text)
{
    return Ask([&](const CTextModuleDriver& module) {
        text = module.GetModuleString();
        return true;
    });
}

CTextServerClient& GetTextServerClient()
{
    // Never destroyed: when the module is unloaded, COM may be gone already.
    static auto* const client = new CTextServerClient;
    return *client;
}

void InitTextServerClient(const std::string& moduleName, long language, HMODULE resourceModule,
                          const std::string& databasePath)
{
    CTextServerClient& client = GetTextServerClient();
    client.Open(moduleName, databasePath);
    client.SetResourceHandle(resourceModule);
    client.SetLanguage(language != 0 ? language : GetUserLanguage());
}

void CloseTextServerClient()
{
    GetTextServerClient().RestoreResourceHandle();
    GetTextServerClient().Close();
}

long GetUserLanguage()
try
{
    return COptionsManagerDriver::Create().GetNumber("UserLanguage", kEnglish);
}
catch (const ComError& error)
{
    OutputDebugStringA(Format("Creation of options manager failed. Cause: '%.1024s'", error.what()).c_str());
    return kEnglish;
}

} // namespace omvi
