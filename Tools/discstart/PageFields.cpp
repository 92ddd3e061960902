#include "PageFields.h"

#include "Common/Text/TextServerClient.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

#include "CommandText.h"
#include "InstallFolders.h"
#include "ShellFolders.h"

namespace omvi::discstart
{
namespace
{

void SetField(Browser& browser, const std::string& id, const std::string& value)
{
    if (const std::unique_ptr<PageElement> field = browser.GetElementById(id))
        field->SetAttribute("value", value);
}

void ShowDataFolder(Browser& browser, const Medium& medium)
{
    SetField(browser, "DBDataPath", GetDBDataPath(medium.GetSQLServerInstance()));
}

void ShowSqlFolders(Browser& browser, const Medium& medium)
{
    SetField(browser, "SQLInstallPath", GetSQLInstall(medium.GetSQLServerInstance()));
    ShowDataFolder(browser, medium);
}

void ShowCentralFolder(Browser& browser, const Medium& medium)
{
    SetField(browser, "CentralInstPath", GetCentralInstPath(medium.Root()));
}

void ShowWorkstationFolder(Browser& browser, const Medium&)
{
    SetField(browser, "MorvandaWSPath", GetMorvandaWSPath());
}

constexpr struct
{
    const char* page;
    void (*show)(Browser&, const Medium&);
} kFolderPages[] = {
    {"dbcfg_sql.htm", ShowSqlFolders},          {"dbcfg_vtr.htm", ShowSqlFolders},
    {"vantiro_client.htm", ShowCentralFolder},  {"vantiro_clientd.htm", ShowCentralFolder},
    {"workstation.htm", ShowWorkstationFolder},
};

constexpr struct
{
    const char* link;
    std::optional<std::string> (*choose)(HWND);
    void (*store)(const std::string&);
    void (*show)(Browser&, const Medium&);
} kFolderLinks[] = {
    {"tgt_choosesqlinstallpath.htm", ChooseLocalFolder, SetSQLInstallPath, ShowSqlFolders},
    {"tgt_choosedbdatapath.htm", ChooseLocalFolder, SetDBDataPath, ShowDataFolder},
    {"tgt_choosecentralinstpath.htm", ChooseCentralFolder, SetCentralInstPath, ShowCentralFolder},
    {"tgt_choosemdwspath.htm", ChooseLocalFolder, SetMorvandaWSPath, ShowWorkstationFolder},
};

} // namespace

void FillFolderFields(Browser& browser, const Medium& medium, const std::string& url)
{
    for (const auto& row : kFolderPages)
        if (url.find(row.page) != url.npos)
            row.show(browser, medium);
}

void FillHostTexts(Browser& browser)
{
    for (const std::unique_ptr<PageElement>& element : browser.Elements())
    {
        const std::string id = element->GetAttribute("murmel_id");
        const std::string module = element->GetAttribute("murmel_module");
        if (id.empty() || module.empty())
            continue;
        std::string text;
        CTextServerClient texts;
        if (texts.Open(module) && texts.GetText(text, static_cast<UINT>(LeadingInt(id)), kMessageText) && !text.empty())
            element->SetInnerText(text);
    }
}

void FillCustomTexts(Browser& browser, const CustomTexts& texts)
{
    for (const auto& [id, text] : texts)
    {
        const std::unique_ptr<PageElement> element = browser.GetElementById(id);
        if (!element)
            continue;
        if (!text.starts_with('@'))
            element->SetInnerText(text);
        else if (const std::optional<Attribute> attribute = ParseAttributeText(text))
            element->SetAttribute(attribute->name, attribute->value);
    }
}

bool FollowFolderLink(Browser& browser, const Medium& medium, HWND owner, const std::string& link)
{
    bool followed = false;
    for (const auto& row : kFolderLinks)
    {
        if (link.find(row.link) == link.npos)
            continue;
        if (const std::optional<std::string> folder = row.choose(owner))
            row.store(AsFolder(*folder));
        row.show(browser, medium);
        followed = true;
    }
    return followed;
}

} // namespace omvi::discstart
