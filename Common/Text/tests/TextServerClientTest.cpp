#include "Common/Text/TextServerClient.h"

#include "Platform/Dialog.h"
#include "Platform/Encoding.h"
#include "Platform/Handle.h"
#include "Simulators/Host/SimulatedHost.h"
#include "Tests/Support/DebuggerOutput.h"
#include "Tests/Support/DialogDriver.h"

#include <commctrl.h>

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr long kFrench = 1036;
constexpr long kEnglish = 1033;

std::string Loaded(CTextServerClient& client, UINT id)
{
    std::string text = "stale";
    return client.LoadText(text, id, kMessageText) ? text : "(none)" + text;
}

TEST(TextsWithoutHost, ComeFromTheStringTable)
{
    const DebuggerOutput output;
    EXPECT_EQ(GetUserLanguage(), kEnglish);
    EXPECT_THAT(output.Text(), HasSubstr("Creation of options manager failed. Cause: '"));

    CTextServerClient client;
    EXPECT_FALSE(client.Open("Module"));
    EXPECT_EQ(Loaded(client, 3), Ansi("Gerät fehlt"));
    EXPECT_EQ(Loaded(client, 4), "(none)");

    client.SetResourceHandle(GetModuleHandleA("ntdll.dll"));
    EXPECT_EQ(Loaded(client, 3), "(none)");
    EXPECT_TRUE(client.RestoreResourceHandle());
    EXPECT_EQ(Loaded(client, 3), Ansi("Gerät fehlt"));
}

struct Texts : testing::Test
{
    Texts()
    {
        host.SetOption("UserLanguage", std::to_string(kFrench));
        host.With([](host::HostState& state) {
            state.texts = {{{"Module", 1, kFrench}, "Un"},
                           {{"Module", 1, kEnglish}, "One"},
                           {{"Module", 2, kEnglish}, "Two\\tCtrl+2"},
                           {{"Module", 5, kFrench}, "Ouvre un fichier\\nOuvrir"},
                           {{"Module", 6, kFrench}, ""}};
            state.translations = {{{"Datei", kFrench}, "Fichier"}, {{"Mehr", kEnglish}, "More"}};
        });
        EXPECT_TRUE(client.Open("Module"));
    }

    host::SimulatedHost host;
    CTextServerClient client;
};

TEST_F(Texts, ComeInTheUsersLanguageThenInEnglishThenFromTheStringTable)
{
    EXPECT_EQ(Loaded(client, 1), "Un");
    EXPECT_THAT(host.Calls("TextModule.GetText").at(0), ElementsAre("1", "1", "1036", testing::_));
    EXPECT_EQ(Loaded(client, 2), "Two\\tCtrl+2");
    EXPECT_EQ(Loaded(client, 3), Ansi("Gerät fehlt"));
    EXPECT_EQ(Loaded(client, 0), "(none)");
    std::string text;
    EXPECT_FALSE(client.GetText(text, 3, kMessageText));
}

TEST_F(Texts, WithoutALanguageOnlyTheStringTableAndTheSourceTextAreLeft)
{
    host.SetOption("UserLanguage", "0");
    EXPECT_EQ(Loaded(client, 1), "Eins aus der Tabelle");
    std::string text;
    EXPECT_TRUE(client.TranslateText(text, "Datei", kMessageText));
    EXPECT_EQ(text, "Datei");
}

TEST_F(Texts, AFailingServerHasNoTextAndIsLeftWithNoOpenModule)
{
    const std::pair<const char*, size_t> cases[] = {
        {"TextServer.OpenModule", 0}, {"TextModule.CheckModule", 1}, {"TextModule.GetText", 1}};
    for (const auto& [member, closings] : cases)
        for (const bool raised : {false, true})
        {
            host.With([&](host::HostState& state) {
                state.refusals = {{member, {E_FAIL, raised}}, {"TextServer.CloseModule", {E_FAIL, true}}};
                state.calls.clear();
            });
            EXPECT_EQ(Loaded(client, 1), "Eins aus der Tabelle") << member;
            client.Close();
            EXPECT_THAT(host.Calls("TextServer.CloseModule"), SizeIs(closings)) << member;
        }
}

TEST_F(Texts, TheConnectionLastsUntilAnotherModuleIsOpened)
{
    EXPECT_THAT(host.Calls("TextServer.OpenModule"), IsEmpty());
    ASSERT_TRUE(client.Connect());
    EXPECT_TRUE(client.Open("MODULE"));
    EXPECT_EQ(Loaded(client, 1), "Un");
    EXPECT_THAT(host.Calls("TextServer.OpenModule"), SizeIs(1));

    EXPECT_TRUE(client.Open("Other"));
    EXPECT_THAT(host.Calls("TextServer.CloseModule"), ElementsAre(ElementsAre("1")));
    std::string name;
    EXPECT_TRUE(client.GetModuleString(name));
    EXPECT_EQ(name, "Other");
}

TEST_F(Texts, TheSharedClientKeepsItsLocalDatabase)
{
    for (const char* path : {kLocalTextDatabase, ""})
    {
        const TextServerScope texts{"Module", path};
        EXPECT_EQ(Loaded(GetTextServerClient(), 1), "Un");
    }
    const auto local = ElementsAre(ProgramFolder() + "!langdb\\");
    EXPECT_THAT(host.Calls("TextModule.SetDatabase"), ElementsAre(local, local));
    EXPECT_THAT(host.Calls("TextModule.CheckModule"), IsEmpty());
    EXPECT_THAT(host.Calls("TextServer.CloseModule"), SizeIs(2));
}

TEST_F(Texts, AWindowKeepsItsTextWhenTheServerHasNone)
{
    const WindowHandle window{CreateWindowA("Static", "Alt", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr)};
    const HWND control = CreateWindowA("Button", "Alt", WS_CHILD, 0, 0, 9, 9, window.Get(), HMENU(1), nullptr, nullptr);
    EXPECT_FALSE(client.TranslateWindow(window.Get(), 3, kCaptionText));
    EXPECT_EQ(WindowText(window.Get()), "Alt");
    EXPECT_TRUE(client.TranslateWindow(window.Get(), 1, kCaptionText));
    EXPECT_TRUE(client.TranslateControl(control, kMessageText));
    EXPECT_EQ(WindowText(window.Get()) + WindowText(control), "UnUn");
}

TEST_F(Texts, MenusAreTranslatedByIdOrByText)
{
    const HMENU more = CreatePopupMenu();
    AppendMenuA(more, MF_STRING, 1, "Eins");
    const HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 2, "Zwei");
    AppendMenuA(file, MF_SEPARATOR, 1, nullptr);
    AppendMenuA(file, MF_STRING, 3, "Drei");
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "Mehr");
    const HMENU bar = CreateMenu();
    const ScopeExit destroy{[bar] { DestroyMenu(bar); }};
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "Datei");

    client.TranslateMenuBar(bar, kMessageText);

    const auto text = [](HMENU menu, int position) {
        char buffer[40]{};
        GetMenuStringA(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
        return std::string{buffer};
    };
    EXPECT_THAT((std::vector{text(bar, 0), text(file, 0), text(file, 1), text(file, 2), text(file, 3), text(more, 0)}),
                ElementsAre("Fichier", "Two\tCtrl+2", "", "Drei", "More", "Un"));
    EXPECT_EQ(GetSubMenu(GetSubMenu(bar, 0), 3), more);
}

TEST_F(Texts, AToolTextHoldsTheStatusAndTheTip)
{
    std::string text;
    EXPECT_TRUE(client.GetStatusText(text, 5));
    EXPECT_EQ(text, "Ouvre un fichier");

    InitCommonControls();
    const WindowHandle window{CreateWindowA("Static", "", WS_POPUP, 0, 0, 99, 99, nullptr, nullptr, nullptr, nullptr)};
    TBBUTTON button{.idCommand = 5, .fsState = TBSTATE_ENABLED};
    const HWND toolBar = CreateToolbarEx(window.Get(), WS_CHILD | TBSTYLE_TOOLTIPS, 1, 0, nullptr, 0, &button, 1, 16,
                                         16, 16, 16, sizeof button);
    const auto tips = reinterpret_cast<HWND>(SendMessageA(toolBar, TB_GETTOOLTIPS, 0, 0));
    client.TranslateToolBarTips(toolBar, tips);

    char tip[INFOTIPSIZE]{};
    TTTOOLINFOA tool{.cbSize = TTTOOLINFOA_V1_SIZE, .hwnd = toolBar, .uId = 5, .lpszText = tip};
    SendMessageA(tips, TTM_GETTEXTA, sizeof tip, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(tip, "Ouvrir");
}

TEST_F(Texts, AnEmptyMessageIsAnInternalError)
{
    const auto answer = [](const char* text, int button) {
        return std::async(std::launch::async, [=] { DialogDriver::WaitFor(text).Answer(button); });
    };
    int button = 0;
    auto user = answer("Two", IDNO);
    EXPECT_TRUE(client.ShowMessage(2, kMessageText, MB_YESNO, &button));
    EXPECT_EQ(button, IDNO);
    user.get();

    user = answer("Internal error. The system can't determine the text to be displayed.", IDOK);
    EXPECT_FALSE(client.ShowMessage(6, kMessageText, MB_YESNO));
    user.get();
    EXPECT_FALSE(client.ShowMessage(4, kMessageText, MB_OK));
}

TEST(LanguageFont, FillsInWhatTheCallerLeftOpen)
{
    LOGFONTA system{};
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof system, &system);
    const struct
    {
        long language;
        std::string face;
        int height;
        std::tuple<std::string, int, int> expected;
    } cases[] = {
        {1049, "", -1, {"Arial Cyr", system.lfHeight, RUSSIAN_CHARSET}},
        {1041, "", 15, {"Arial", 15, SHIFTJIS_CHARSET}},
        {1032, "sYSTEM", 0, {system.lfFaceName, 0, system.lfCharSet}},
    };
    for (auto [language, face, height, expected] : cases)
    {
        CTextServerClient client;
        client.SetLanguage(language);
        const FontHandle font{client.CreateLanguageFont(face, height)};
        LOGFONTA made{};
        ASSERT_TRUE(GetObjectA(font.Get(), sizeof made, &made));
        EXPECT_EQ(std::tuple(std::string{made.lfFaceName}, made.lfHeight, made.lfCharSet), expected);
        EXPECT_EQ(std::tuple(face, height, client.GetCharset()), expected);
    }
}

} // namespace
} // namespace omvi
