#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace omvi
{

// The kinds of text under which the text server keeps an id.
inline constexpr long kMessageText = 1; ///< Also the texts of controls.
inline constexpr long kCaptionText = 2;
inline constexpr long kToolText = 5; ///< A status text, a separator and a tool tip.

/// As a database path: the folder "!langdb" beside the program.
inline constexpr char kLocalTextDatabase[] = "!local!";

/// Fetches texts from VANTIRO's text server, in the user's language or else in English. It connects at the first
/// lookup, on a thread that has initialised COM. A server that is absent or fails counts as having no text: nothing
/// here throws.
class CTextServerClient
{
public:
    CTextServerClient();
    ~CTextServerClient();

    /// Chooses the text module, without connecting. True when the server is installed. An empty database path keeps
    /// the previous one; without any, the server uses its default database.
    bool Open(const std::string& moduleName, const std::string& databasePath = {});
    bool Connect();
    void Close();

    /// 0 or less means the user's language.
    void SetLanguage(long language) { m_language = language; }
    /// The language of the texts given to `TranslateText`; German at first.
    void SetSourceLanguage(long language) { m_sourceLanguage = language; }
    long GetSourceLanguage() const { return m_sourceLanguage; }

    /// The module whose string table `LoadText` falls back to, in place of the one that this code is linked into.
    bool SetResourceHandle(HMODULE module);
    bool RestoreResourceHandle();

    /// From the server only. `text` is empty after a failure, and may be so after a success.
    bool GetText(std::string& text, UINT id, long kind);
    /// From the server, else from the string table. False for id 0.
    bool LoadText(std::string& text, UINT id, long kind);
    bool TranslateText(std::string& translation, const std::string& text, long kind);

    /// A message box with the text of `LoadText`. False when there is no such text or it is empty.
    bool ShowMessage(UINT id, long kind, UINT boxType, int* answer = nullptr);

    /// These keep the window's text when the server has none. A control's text has the control's id.
    bool TranslateControl(HWND control, long kind);
    bool TranslateWindow(HWND window, UINT id, long kind);

    void TranslateMenuBar(HMENU menu, long kind);
    void TranslateMenu(HMENU menu, long kind);
    void TranslateToolBarTips(HWND toolBar, HWND toolTips);
    bool GetToolTipText(std::string& text, UINT id);
    bool GetStatusText(std::string& text, UINT id);

    bool SetDatabase(const std::string& path);
    bool GetModuleString(std::string& text);

    /// The character set of the language.
    BYTE GetCharset();
    /// A font of that character set, which the caller owns, or none. An empty face name, the name "SYSTEM" and a height
    /// of -1 are replaced by what was used.
    HFONT CreateLanguageFont(std::string& faceName, int& height);

private:
    class Connection;

    long Language();
    template <class Request>
    bool Ask(Request request);
    template <class Lookup>
    bool LookUp(std::string& text, Lookup lookup);
    void TranslateMenuEntry(HMENU menu, int position, long kind);

    std::unique_ptr<Connection> m_connection;
    long m_sourceLanguage = 1031;
    long m_language = 0;
    std::string m_moduleName;
    std::string m_databasePath;
    CLSID m_serverClass{};
    HMODULE m_resourceModule = nullptr;
};

/// The client that all code of this program or library shares, one thread at a time.
CTextServerClient& GetTextServerClient();

/// Opens the shared client. Language 0 means the user's.
void InitTextServerClient(const std::string& moduleName, long language = 0, HMODULE resourceModule = nullptr,
                          const std::string& databasePath = {});
void CloseTextServerClient();

/// Keeps the shared client open for one series of lookups: `TextServerScope texts{"QMUTIL"}; texts->GetText(...);`
class TextServerScope
{
public:
    explicit TextServerScope(const std::string& moduleName, const std::string& databasePath = {})
    {
        InitTextServerClient(moduleName, 0, nullptr, databasePath);
    }
    TextServerScope(const TextServerScope&) = delete;
    TextServerScope& operator=(const TextServerScope&) = delete;
    ~TextServerScope() { CloseTextServerClient(); }

    CTextServerClient* operator->() const { return &GetTextServerClient(); }
};

/// The language id in VANTIRO's options store; English without the store.
long GetUserLanguage();

} // namespace omvi
