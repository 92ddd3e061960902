#include "Common/Host/HostNames.h"
#include "Platform/Com.h"

#include "DiscFixture.h"
#include "InstallFolders.h"

#include <shlwapi.h>

namespace omvi::discstart
{
namespace
{

class Settings : public DiscFixture
{
protected:
    std::string Expand(const std::string& text) const
    {
        return Medium{root + "discstart.exe"}.ExpandPlaceholders(text);
    }

    static void Set(const std::string& key, const std::string& name, const std::string& value)
    {
        RegistryKey::Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\" + key).WriteText(name, value);
    }
};

TEST_F(Settings, PlaceholdersExpandInTheirOrder)
{
    Configure(
        "[Variables]\nRoot=never\nLate=$OwnFiles$%windir%=\"x\"\n=nameless\n[dbcollation]\n1031=German\n1033=English");
    SetEnvironmentVariableA("EARLY", "$Late$");

    EXPECT_EQ(Expand("$Root$ $root$ %EARLY% $$"), root + " $root$ $OwnFiles$%windir%=\"x\" $$");
    EXPECT_EQ(Expand("$ProgramFiles$ $OwnFiles$ $LogFiles$"),
              "C:\\Program Files\\ C:\\Program Files\\Korvel\\ " + EnvironmentVariable("TEMP") + '\\');
    EXPECT_EQ(Expand("$SQLServerInstance$ $DBCOLLATION$ $MorvandaWSPath$"),
              "HOSTDB_SQLEXPRESS English C:\\Program Files\\Korvel\\");
    EXPECT_EQ(Medium{"Q:\\Unknown\\discstart.exe"}.ExpandPlaceholders("$SetupMedia$"), "Q:\\Unknown\\Media\\");
}

TEST_F(Settings, TheShippedSettingsHaveThePasswords)
{
    const Medium shipped{SourceFolder() + "Tools\\discstart\\medium\\discstart.exe"};
    EXPECT_EQ(shipped.ExpandPlaceholders("$VQUPWD$ $VQAPWD$ $SAPWD$"), "tarnel kimtul 5DoReplace#");
}

TEST_F(Settings, SqlFoldersComeFromTheInstanceOrElseFromTheChoice)
{
    const std::string all = "$SQLInstall$ $SQLInstancePath$ $SQLTools$ $SQLSharedTools$ $DBDataPath$";
    const std::string server = "Microsoft\\Microsoft SQL Server\\";
    Configure("[Config]\nSQLServerInstance=PRACTICE");
    Set(server + "Instance Names\\SQL", "OTHER", "MSSQL.1");
    SetSQLInstallPath("D:\\Microsoft SQL Server");
    const std::string chosen = "D:\\Microsoft SQL Server\\";
    EXPECT_EQ(Expand(all), chosen + ' ' + chosen + "MSSQL.1\\MSSQL\\ " + chosen + "90\\Tools\\binn\\ " + chosen +
                               "90\\Shared\\ " + chosen + "MSSQL.1\\MSSQL\\Data\\");

    Set(server + "Instance Names\\SQL", "PRACTICE", "MSSQL.2");
    Set(server + "MSSQL.2\\Setup", "SQLPath", "E:\\Instance");
    Set(server + "90\\Tools\\ClientSetup", "Path", "E:\\Tools");
    Set(server + "90\\Tools\\ClientSetup", "SQLBinRoot", "E:\\Shared\\");
    EXPECT_EQ(Expand(all), " E:\\Instance\\ E:\\Tools\\ E:\\Shared\\ E:\\Instance\\Data\\");
}

TEST_F(Settings, VantirosFolderComesFromItsRegistrationWithoutTheQuote)
{
    const std::string key = "Classes\\CLSID\\" + GuidText(kVantiroClassId) + "\\LocalServer32";
    Set(key, "", "\"D:\\Dental Imaging\\vantiro.exe\" /Automation");
    EXPECT_EQ(Expand("$VANTIROPath$"), "D:\\Dental Imaging\\");

    SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\" + key).c_str());
    CreateFolders("C:\\VANTIRO");
    WriteTextFile("C:\\VANTIRO\\vantiro.exe.new", "");
    MoveFileExA("C:\\VANTIRO\\vantiro.exe.new", "C:\\VANTIRO\\vantiro.exe", MOVEFILE_REPLACE_EXISTING);
    EXPECT_EQ(Expand("$VANTIROPath$"), "C:\\VANTIRO\\");
    DeleteFileA("C:\\VANTIRO\\vantiro.exe");
    EXPECT_EQ(Expand("$VANTIROPath$"), "");
}

TEST_F(Settings, TheLanguageIsThatOfTheNearestFolder)
{
    CreateFolders(root + "Media\\1034");
    CreateFolders(root + "Media\\131084");
    Medium medium{root + "discstart.exe"};
    for (const auto& [wanted, chosen] : {std::pair{1031, 1031}, {3082, 1034}, {1036, 131084}, {2055, 2055}})
    {
        medium.SelectLanguage(wanted);
        EXPECT_EQ(medium.Language(), chosen);
    }
    EXPECT_EQ(medium.GetPagePath("none.htm"), root + "Media\\1033\\none.htm");
}

} // namespace
} // namespace omvi::discstart
