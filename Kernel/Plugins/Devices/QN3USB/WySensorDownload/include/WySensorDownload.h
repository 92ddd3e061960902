#pragma once

#include "FtpLogon.h"

#include <string>

#ifdef WySensorDownload_EXPORTS
#define WYSENSORDOWNLOAD_API __declspec(dllexport)
#else
#define WYSENSORDOWNLOAD_API __declspec(dllimport)
#endif

namespace omvi
{

/// Fetches the calibration file of a first-generation USB sensor from the update server.
class WYSENSORDOWNLOAD_API CSensorDownload
{
public:
    /// A quiet download shows no message box.
    explicit CSensorDownload(int quiet = 0);
    CSensorDownload(const CSensorDownload&);
    CSensorDownload& operator=(const CSensorDownload&);
    ~CSensorDownload();

    /// 1 when the sensor's file has been downloaded; else 0, after one message box. It blocks, at most 10 s for each
    /// step of the server.
    int Process(const std::string& serial);

    /// Where the last `Process` that got as far as the transfer put the file, or would have put it.
    const std::string& GetSensorFile() const;

    /// The download folder, at first the temporary one. It is a plain prefix, so it must end with a backslash.
    const std::string& GetPath() const;
    void SetPath(const std::string& folder);

    static std::string GetTempPathA();

    /// The settings file of the whole library, at first WyQN3Update.ini beside it.
    std::string GetIniFile() const;
    void SetIniFile(const std::string& path);

    ftp::CFtpLogon GetFTPLogonInfo() const;

private:
    std::string m_sensorFile;
    std::string m_folder;
    int m_quiet;
};

} // namespace omvi
