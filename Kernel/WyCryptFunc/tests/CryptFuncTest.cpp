#include "Platform/IniFile.h"
#include "Platform/Module.h"
#include "Platform/Process.h"
#include "Tests/Support/Waiting.h"
#include "Tests/Support/Workstation.h"
#include "WyCryptFunc.h"

#include <gtest/gtest.h>

#include <optional>

namespace omvi
{
namespace
{

/// "secret" under the pass phrase "phrase", as `openssl enc -aes-256-cbc` makes it.
constexpr char kStored[] = "000102030405060708090a0b0c0d0e0f18cf4754063ccff6c25ebbc31ab27c3d";

std::optional<std::string> Deciphered(const std::string& passPhrase, const char* stored, long size = 260)
{
    std::string output(size, 'x');
    if (CWyCryptFunc{passPhrase}.DeCryptString(stored, output.data(), size))
        return output.c_str();
    EXPECT_EQ(output[0], '\0');
    return {};
}

TEST(CryptFunc, ReadsTheDocumentedForm)
{
    EXPECT_EQ(Deciphered("phrase", kStored), "secret");
    EXPECT_EQ(Deciphered("phrase", kStored, 7), "secret");
}

TEST(CryptFunc, GivesAnEmptyTextForWhatItCannotRead)
{
    EXPECT_FALSE(Deciphered("another phrase", kStored));
    EXPECT_FALSE(Deciphered("phrase", kStored, 6));
    for (const char* stored : {"", "secret", kStored + 1, kStored + 2, kStored + 32, static_cast<const char*>(nullptr)})
        EXPECT_FALSE(Deciphered("phrase", stored));
}

TEST(CryptFunc, ReadsWhatThePasswordProgramMakes)
{
    const std::string folder = ScratchFolder();
    WriteTextFile(folder + "password", "sixteen letters!\r\n");
    WriteTextFile(folder + "made.ini", "[FTP]\r\n");
    const std::string program = ProgramFolder() + "WyCryptPwd.exe";
    ASSERT_EQ(WaitForExit(StartProcess("cmd /c " + program + " {phrase} <password >>made.ini", folder)), 0u);
    EXPECT_EQ(Deciphered("{phrase}", IniFile{folder + "made.ini"}.ReadText("FTP", "Pwd").c_str()), "sixteen letters!");
}

} // namespace
} // namespace omvi
