#include "WySensorDownload.h"

#include "Edition.h"
#include "Ftp/FtpClient.h"
#include "Platform/Boundary.h"
#include "Platform/Text.h"
#include "Resource.h"
#include "SensorDownloadApp.h"
#include "WyCryptFunc.h"

#include <algorithm>
#include <array>

namespace omvi
{
namespace
{

constexpr std::chrono::seconds kTimeout{10};
constexpr size_t kBlockSize = 2048;
constexpr char kSection[] = "FTP";
constexpr char kDefaultUser[] = "tarnel/qbvfek";

/// The text id of what went wrong.
using Failure = std::optional<UINT>;

/// A serial becomes part of commands and of a local path.
bool IsLettersAndDigits(const std::string& serial)
{
    return std::ranges::all_of(ToLower(serial),
                               [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

bool StartNetwork()
{
    return ExportBoundary(false, [] {
        StartWinsock();
        return true;
    });
}

std::string RemoteFolder(const std::string& serial)
{
    return Format("VTR/Sensor_files/KGF_IO_0%c/", serial.size() < 2 ? '0' : serial[1]);
}

/// The name as the server spells it, or nothing when the server lacks the file.
std::optional<std::string> FindFile(ftp::CFtpSession& session, const std::string& folder, const std::string& name)
{
    std::vector<ftp::CListingEntry> entries;
    // A server that lists nothing may hand out the file all the same.
    if (!session.List(folder, entries, ftp::DataMode::Active))
        return name;
    for (const ftp::CListingEntry& entry : entries)
        if (EqualsIgnoreCase(entry.name, name))
            return entry.name;
    return {};
}

Failure Download(const std::string& serial, const ftp::CFtpLogon& logon, const std::string& localFolder,
                 std::string& localPath)
{
    if (!IsLettersAndDigits(serial))
        return IDS_FILE_NOT_FOUND;
    if (!StartNetwork())
        return IDS_NO_NETWORK;

    ftp::CFtpSession session{kTimeout, kBlockSize, true};
    if (!session.Logon(logon))
        return IDS_LOGON_FAILED;
    if (!session.IsConnected())
        return IDS_NOT_CONNECTED;

    const std::string folder = RemoteFolder(serial);
    const std::optional<std::string> name = FindFile(session, folder, "1" + serial + ".kgf");
    if (!name)
        return IDS_FILE_NOT_FOUND;

    localPath = localFolder + *name;
    session.SetResume(false);
    session.SetKeepPartialFiles(kEdition.keepsPartialFiles);
    if (!session.DownloadFile(folder + *name, localPath, {ftp::CTransferType::Image}, ftp::DataMode::Active))
        return IDS_TRANSFER_FAILED;
    return {};
}

std::string ReadPassword(const IniFile& settings)
{
    std::array<char, MAX_PATH> password{};
    if (const std::string stored = settings.ReadText(kSection, "Pwd"); !stored.empty())
        CWyCryptFunc{settings.ReadText(kSection, "PassPhrase")}.DeCryptString(stored.c_str(), password.data(),
                                                                              password.size());
    return std::string{FieldText(password)};
}

} // namespace

CSensorDownload::CSensorDownload(int quiet) : m_folder{GetTempPathA()}, m_quiet{quiet} {}

CSensorDownload::CSensorDownload(const CSensorDownload&) = default;
CSensorDownload& CSensorDownload::operator=(const CSensorDownload&) = default;
CSensorDownload::~CSensorDownload() = default;

int CSensorDownload::Process(const std::string& serial)
{
    const Failure failure = ExportBoundary(Failure{IDS_TRANSFER_FAILED},
                                           [&] { return Download(serial, GetFTPLogonInfo(), m_folder, m_sensorFile); });
    if (failure && !m_quiet)
        CWySensorDownloadApp::Instance().ShowMessage(*failure, MB_OK | MB_ICONERROR);
    return !failure;
}

const std::string& CSensorDownload::GetSensorFile() const
{
    return m_sensorFile;
}

const std::string& CSensorDownload::GetPath() const
{
    return m_folder;
}

void CSensorDownload::SetPath(const std::string& folder)
{
    m_folder = folder;
}

std::string CSensorDownload::GetTempPathA()
{
    return TempFolder();
}

std::string CSensorDownload::GetIniFile() const
{
    return CWySensorDownloadApp::Instance().Settings().Path();
}

void CSensorDownload::SetIniFile(const std::string& path)
{
    CWySensorDownloadApp::Instance().SetIniFile(path);
}

ftp::CFtpLogon CSensorDownload::GetFTPLogonInfo() const
{
    const IniFile& settings = CWySensorDownloadApp::Instance().Settings();
    const std::string user = settings.ReadText(kSection, "User", kDefaultUser);
    ftp::CFtpLogon logon;
    logon.SetHost(settings.ReadText(kSection, "Host", kEdition.defaultHost),
                  settings.ReadInt(kSection, "Port", ftp::kControlPort), user.empty() ? ftp::kAnonymousUser : user,
                  ReadPassword(settings), "");
    return logon;
}

} // namespace omvi
